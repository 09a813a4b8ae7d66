#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <utility>

#include "engine/base/lifetime.h"

namespace engine {

/// What a suspended routine waits for.
struct Wait {
  enum class Kind { NextFrame, EndOfFrame, Seconds, UnscaledSeconds };

  Wait() = default;
  explicit Wait(Kind what, float how_long = 0) : kind(what), seconds(how_long) {}

  Kind kind = Kind::NextFrame;
  float seconds = 0;
};

inline Wait NextFrame() { return Wait(Wait::Kind::NextFrame); }
inline Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
inline Wait Seconds(float seconds) { return Wait(Wait::Kind::Seconds, seconds); }
inline Wait UnscaledSeconds(float seconds) { return Wait(Wait::Kind::UnscaledSeconds, seconds); }

class RoutineRunner;

/// Names a started routine. An empty or stale handle is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const { return life_.IsAlive(); }
  /// Also from inside the routine, which then ends at its next wait.
  void Stop() { life_.End(); }

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(Life life) : life_(life) {}

  Life life_;
};

/// Work spread over frames: a coroutine that may `co_await` a `Wait`, another `Routine` (which then runs
/// as part of it) or a `RoutineHandle`.
///
/// Pass arguments by value, and never make one from a capturing lambda. g++ 12 frees lambda and aggregate
/// temporaries inside a `co_await` expression twice: make them named locals first.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(Wait what);
    std::suspend_always await_transform(Routine&& other);
    std::suspend_always await_transform(RoutineHandle other);

    Wait wait;
    std::unique_ptr<Routine> inner;
    std::exception_ptr error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// Runs up to the next wait. False once it has ended. Rethrows what the routine threw.
  bool Advance();
  /// What it waits for, after `Advance` gave true.
  Wait Waiting() const;

 private:
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  std::coroutine_handle<promise_type> frame_;
};

/// Runs routines on the frame clock. Routines may be started and stopped from inside routines.
class RoutineRunner {
 public:
  static RoutineRunner& Instance() { return Immortal<RoutineRunner>(); }

  /// Runs it at once, up to its first wait.
  RoutineHandle Start(Owner owner, Routine routine);
  void StopAll();

  void Update();
  void UpdateEndOfFrame();

 private:
  struct Entry {
    Owner owner;
    Life life;
    Routine routine;
    Wait wait;
    int64_t suspended_in_pass = 0;
    int64_t suspended_in_frame = 0;
  };

  void Resume(Entry& entry);
  void RunPass(bool end_of_frame);

  std::list<Entry> entries_;
  int64_t pass_ = 0;
};

}  // namespace engine

/*
 * Drives coroutines over frames. `Start` runs a routine to its first wait, and each later pass
 * counts that wait down and resumes the routine when it is over. A routine awaited by another is
 * kept in the outer one's promise and advanced through it, so the runner sees one entry for the
 * whole chain.
 */
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace engine {
namespace {

// Lets a wait of a whole number of frames end on time, whatever the rounding.
constexpr float kTolerance = 1e-4f;

Routine Follow(RoutineHandle other) {
  while (other.IsRunning()) co_await NextFrame();
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(Wait what) {
  wait = what;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& other) {
  inner = std::make_unique<Routine>(std::move(other));
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle other) {
  return await_transform(Follow(other));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  // The old frame goes to `other` and is destroyed with it.
  std::swap(frame_, other.frame_);
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

bool Routine::Advance() {
  // The routine may move this object, by growing the list that holds it.
  const auto frame = frame_;
  if (!frame || frame.done()) return false;
  promise_type& promise = frame.promise();
  do {
    // While the inner routine waits, the outer one stays suspended. Once it ends, the outer one
    // resumes in the same call.
    if (promise.inner && promise.inner->Advance()) return true;
    promise.inner.reset();
    frame.resume();
    if (promise.error) std::rethrow_exception(promise.error);
  } while (promise.inner);
  return !frame.done();
}

Wait Routine::Waiting() const {
  const promise_type& promise = frame_.promise();
  return promise.inner ? promise.inner->Waiting() : promise.wait;
}

RoutineHandle RoutineRunner::Start(Owner owner, Routine routine) {
  if (!owner.IsAlive()) return {};
  Entry& entry = entries_.emplace_back(Entry{owner, Life::Begin(), std::move(routine)});
  Resume(entry);
  return RoutineHandle(entry.life);
}

void RoutineRunner::StopAll() {
  // Only marks them; the next pass frees the entries.
  for (Entry& entry : entries_) entry.life.End();
}

void RoutineRunner::Update() { RunPass(false); }

void RoutineRunner::UpdateEndOfFrame() { RunPass(true); }

void RoutineRunner::Resume(Entry& entry) {
  bool waiting = false;
  Guarded([&] { waiting = entry.routine.Advance(); });
  // An exception leaves `waiting` false, so it ends the routine as well.
  if (!waiting) return entry.life.End();
  entry.wait = entry.routine.Waiting();
  entry.suspended_in_pass = pass_;
  entry.suspended_in_frame = Time::Frame();
}

void RoutineRunner::RunPass(bool end_of_frame) {
  ++pass_;
  for (Entry& entry : entries_) {
    if (!entry.owner.IsAlive()) entry.life.End();
    // A routine started during this pass is appended to the list and reached by the same loop, and
    // must not run on at once.
    if (!entry.life.IsAlive() || entry.suspended_in_pass == pass_) continue;
    if (end_of_frame != (entry.wait.kind == Wait::Kind::EndOfFrame)) continue;
    if (!end_of_frame && entry.suspended_in_frame == Time::Frame()) continue;
    // With a delta of 0.25, `Seconds(0.5)` resumes on the second pass that counts. A frame wait
    // starts at 0 and is over at once.
    entry.wait.seconds -= entry.wait.kind == Wait::Kind::Seconds ? Time::Delta() : Time::UnscaledDelta();
    if (entry.wait.seconds <= kTolerance) Resume(entry);
  }
  entries_.remove_if([](const Entry& entry) { return !entry.life.IsAlive(); });
}

}  // namespace engine

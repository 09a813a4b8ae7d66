#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/prelude.h"
#include "foundation/singleton.h"

/// Never the id of a timer.
inline constexpr int kNoTimer = std::numeric_limits<int>::max();

/// Calls back in order of time, and then of starting. Starts and stops take effect at the next update, so a
/// callback may do either; it may also clear or destroy the worker.
class StageTimerWorker {
 public:
  using Action = std::function<void()>;

  ~StageTimerWorker() { ClearAll(); }

  int StartTimer(Owner owner, float current, float seconds, Action action);
  void StopTimer(int id) { state_->_queueingStopTimerActions.insert(id); }
  void ClearAll();
  void Update(float current);

 private:
  struct PendingAction {
    int id;
    float triggerTime;
    Owner owner;
    Action action;
  };
  struct State {
    void ApplyRequests();

    std::vector<PendingAction> _queueingTimerActions;
    std::set<int> _queueingStopTimerActions;
    std::map<float, std::vector<PendingAction>> _actions;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Delayed callbacks on one clock.
class TimerFront {
 public:
  using Action = StageTimerWorker::Action;

  /// Gives an id for `StopTimer`. Even without a delay, it waits for the next update.
  int StartTimer(Owner owner, float seconds, Action action) {
    return _worker.StartTimer(owner, now_(), seconds, std::move(action));
  }
  void StartTimer(Owner owner, float seconds, bool executeNowWithZeroDelay, Action action);
  /// Too late for a timer that is due in the running update.
  void StopTimer(int id) { _worker.StopTimer(id); }
  void ClearALL() { _worker.ClearAll(); }

 protected:
  explicit TimerFront(float (*now)()) : now_(now) {}

  StageTimerWorker _worker;

 private:
  float (*now_)();
};

namespace OrvaneFramework {

/// On the frame clock. Leaving a level clears it, for the whole application.
class StageTimer final : public Singleton<StageTimer>, public TimerFront {
 public:
  StageTimer();

  static int Start(Owner owner, float seconds, Action action) {
    return Instance()->StartTimer(owner, seconds, std::move(action));
  }

  void OnUpdate() override;
};

}  // namespace OrvaneFramework

/// On the puzzle clock. It goes with the level.
class StageLogicTimer final : public SimpleSingleton<StageLogicTimer>, public TimerFront {
 public:
  StageLogicTimer();

  void Update(float /*deltaTime*/, float current) { _worker.Update(current); }
  void Destroy() override;
};

/*
 * Runs delayed callbacks, kept in a map from trigger time to the timers due then. Starts and stops
 * are queued as requests; an update first merges them into the map, then takes out and runs the
 * lists that are due. The fronts differ in the clock they pass in.
 */
#include "foundation/time/timers.h"

#include "foundation/time/puzzle_clock.h"

int StageTimerWorker::StartTimer(Owner owner, float current, float seconds, Action action) {
  // One count for all workers, so that an id kept from the last level stops nothing in this one.
  static int last_id = 0;
  // The ids run from 1 to `kNoTimer - 1` and then begin again at 1, so none equals `kNoTimer`.
  last_id = last_id % (kNoTimer - 1) + 1;
  state_->_queueingTimerActions.push_back({last_id, current + seconds, owner, std::move(action)});
  return last_id;
}

void StageTimerWorker::ClearAll() { *state_ = {}; }

void StageTimerWorker::Update(float current) {
  // This copy keeps the schedule alive if a callback destroys the worker.
  const std::shared_ptr<State> state = state_;
  state->ApplyRequests();
  auto& schedule = state->_actions;
  while (!schedule.empty() && schedule.begin()->first <= current) {
    // The extracted node owns its list, so a `ClearAll` in a callback cannot free the timers being
    // walked.
    const auto due = schedule.extract(schedule.begin());
    for (const PendingAction& timer : due.mapped()) {
      if (timer.owner.IsAlive()) Guarded(timer.action);
    }
  }
}

void StageTimerWorker::State::ApplyRequests() {
  // Starts go in before stops, so a timer started and stopped between two updates does not run.
  for (PendingAction& timer : _queueingTimerActions) _actions[timer.triggerTime].push_back(std::move(timer));
  _queueingTimerActions.clear();
  if (_queueingStopTimerActions.empty()) return;
  for (auto& [time, timers] : _actions) {
    std::erase_if(
        timers, [this](const PendingAction& timer) { return _queueingStopTimerActions.contains(timer.id); });
  }
  _queueingStopTimerActions.clear();
}

void TimerFront::StartTimer(Owner owner, float seconds, bool executeNowWithZeroDelay, Action action) {
  if (seconds > 0 || !executeNowWithZeroDelay) {
    StartTimer(owner, seconds, std::move(action));
  } else if (owner.IsAlive()) {
    action();
  }
}

OrvaneFramework::StageTimer::StageTimer() : TimerFront(Time::Now) {}

void OrvaneFramework::StageTimer::OnUpdate() { _worker.Update(Time::Now()); }

StageLogicTimer::StageLogicTimer() : TimerFront(MK_PuzzleTimer::time) {}

void StageLogicTimer::Destroy() {
  ClearALL();
  SimpleSingleton::Destroy();
}

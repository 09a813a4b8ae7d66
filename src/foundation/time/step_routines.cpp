#include "foundation/time/step_routines.h"

#include <algorithm>

#include "foundation/time/puzzle_clock.h"

struct StepRoutine {
  bool IsOver() const { return finished || stopped || !owner.IsAlive(); }

  void Step(float now) {
    if (IsOver() || now < executeTime) return;
    // It stays finished if the step throws.
    finished = true;
    if (!routine.Advance()) return;
    finished = false;
    const Wait wait = routine.Waiting();
    executeTime = wait.kind == Wait::Kind::Seconds ? now + wait.seconds : 0;
  }

  Owner owner;
  Routine routine;
  float executeTime = 0;
  bool finished = false;
  bool stopped = false;
};

TorvikCoroutineIndex TorvikCoroutine::StartCoroutine(Owner owner, Routine routine) {
  const auto started = std::make_shared<StepRoutine>(owner, std::move(routine));
  _pendingAddList.push_back(started);
  started->Step(MK_PuzzleTimer::time());
  return started;
}

void TorvikCoroutine::StopCoroutine(const TorvikCoroutineIndex& index) {
  const auto routine = index.lock();
  if (!routine) return;
  routine->stopped = true;
  if (std::ranges::find(_pendingAddList, routine) == _pendingAddList.end()) _pendingStopList.push_back(index);
}

void TorvikCoroutine::Update(float now) {
  // Newcomers join before the stopped leave, so a stopped routine's place goes to the next newcomer.
  for (const auto& routine : std::exchange(_pendingAddList, {})) {
    if (!routine->IsOver()) _list.Add(routine);
  }
  // The stopped leave in the order of their stopping, so the place freed last is that of the last stopped.
  for (const auto& index : std::exchange(_pendingStopList, {})) {
    if (const auto routine = index.lock()) _list.Remove(routine.get());
  }
  _list.RemoveIf(std::mem_fn(&StepRoutine::IsOver));
  for (const auto& routine : _list.Items()) routine->Step(now);
  // One stopped during the steps leaves at the next update, after that update's newcomers have joined.
  _list.RemoveIf([](const StepRoutine& routine) { return routine.finished; });
}

void TorvikCoroutine::Destroy() {
  for (const auto& routines : {_pendingAddList, _list.Items()}) {
    for (const auto& routine : routines) routine->stopped = true;
  }
  SimpleSingleton::Destroy();
}

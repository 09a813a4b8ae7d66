#pragma once

#include <memory>
#include <vector>

#include "engine/scene/routine.h"
#include "foundation/pools/slot_list.h"
#include "foundation/prelude.h"
#include "foundation/singleton.h"

struct StepRoutine;

/// Names a started step routine. An empty or stale one is harmless.
using TorvikCoroutineIndex = std::weak_ptr<StepRoutine>;

/// For `co_await`, in a step routine: seconds of puzzle time.
inline Wait TorvikWaitForSeconds(float seconds) { return Seconds(seconds); }

/// Runs routines on the puzzle clock. It goes with the level, and may be destroyed from inside a step.
class TorvikCoroutine final : public SimpleSingleton<TorvikCoroutine> {
 public:
  /// Runs it at once, up to its first wait.
  TorvikCoroutineIndex StartCoroutine(Owner owner, Routine routine);
  void StopCoroutine(const TorvikCoroutineIndex& index);
  /// What a step throws ends the update, and that routine.
  void Update(float now);
  void Destroy() override;

 private:
  std::vector<std::shared_ptr<StepRoutine>> _pendingAddList;
  /// Running ones, in the order in which they were stopped.
  std::vector<TorvikCoroutineIndex> _pendingStopList;
  SlotList<StepRoutine> _list;
};

#pragma once

#include <functional>

#include "engine/scene/routine.h"
#include "foundation/events.h"
#include "puzzle/core/types.h"

struct LastBonusItemPopEvent : OrvaneGameEvent {
  explicit LastBonusItemPopEvent(NodeType item) : type(item) {}

  NodeType type;
};

// TODO(unbuilt)
class MK_LastBonusHelper {
 public:
  static Routine DoLastBonus(MK_PuzzleBoard*, std::function<void(MK_PuzzleBlockInstance*)>) { co_return; }
  static int GetBaseCoin() { return 0; }
  static bool CanMergedItemPop(const MK_PuzzleNodeInstance*) { return false; }
};

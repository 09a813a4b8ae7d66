#pragma once

#include <functional>
#include <vector>

#include "engine/scene/routine.h"
#include "puzzle/match/items/item_node.h"

class MK_GamePuzzleNodeItemAll;
class RayBolt;

/// The colour clear. Its group decides what it hits; the item winds up and sends the rays.
class MK_PuzzleItemNodeAll : public MK_PuzzleItemNodeInstance {
 public:
  enum class ItemAllState { IDLE, POPING };

  /// One ray to one node.
  struct RayTracing {
    enum class RayState { WAIT_TO_START, RAYING, FADING_TO_TARGET, FINISH };

    /// Becomes the new item when the ray changes its target.
    MK_PuzzleNodeInstance* Target = nullptr;
    Ref<RayBolt> ThunderHead;
    /// On the puzzle clock.
    float StartTime = 0;
    RayState State = RayState::WAIT_TO_START;
  };

  using Done = std::function<void()>;

  using MK_PuzzleItemNodeInstance::CanPop;
  using MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance;

  /// Any hit but that of a colour clear's group sets it off instead of removing it.
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
  bool CanDoubleClickPop() const override { return false; }
  bool IsBlockIdle() const override;

  /// From here on its cell never counts as idle.
  void ChangeToPopingState() { state = ItemAllState::POPING; }
  /// Calls back when it has wound up.
  void StartPrepare(Done prepareFinishCB);
  /// Calls back when every ray has hit and faded.
  void StartRaying(Done prepareFinishCB, const BlockList& cells);

  /// The item that each ray turns its target into. With None, the targets stay what they are.
  void SetChangeTo(NodeType type) { changingTo = type; }
  bool NeedChange() const { return changingTo != NodeType::None; }
  /// Returns the new item, locked.
  MK_PuzzleNodeInstance* ReplaceTargetWithChangeToItem(MK_PuzzleNodeInstance* target);

 private:
  void TriggerItemPop() override {}
  /// Null once the view has gone.
  MK_GamePuzzleNodeItemAll* View() const;
  Routine WindUp(Done done);
  Routine SendRays(Done done);
  void DoStopWaitPrepare(const BlockList& cells);
  /// True when every ray has finished.
  bool DoRaying();

  ItemAllState state = ItemAllState::IDLE;
  /// Not changed once the rays fly, so the view may point into it.
  std::vector<RayTracing> rayList;
  NodeType changingTo = NodeType::None;
};

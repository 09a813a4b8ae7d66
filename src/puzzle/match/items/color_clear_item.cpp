/*
 * Turns a hit on the colour clear into a MK_PuzzlePopGroupAllColor and plays the item's part in
 * the clear. PopSelf starts the group, StartPrepare winds up, and StartRaying sends a ray to each
 * target. Both waits are routines that poll the view once a frame. When the view vanishes, the
 * wait ends and the callback is still made, so the pop can go on.
 */
#include "puzzle/match/items/color_clear_item.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/match/groups/combination_groups.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/nodes/color_clear_view.h"

MK_GamePuzzleNodeItemAll* MK_PuzzleItemNodeAll::View() const {
  return dynamic_cast<MK_GamePuzzleNodeItemAll*>(SceneNode.Get());
}

PopedResult MK_PuzzleItemNodeAll::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                                          bool forcePop) {
  const MK_PuzzlePopGroupType by = popMethod->PoppingGroup->GroupType();
  // The hit of a colour clear's group has to reach the base class, or the item would start another
  // group instead of being removed.
  if (by == MK_PuzzlePopGroupType::ItemAllChanger || by == MK_PuzzlePopGroupType::ItemAllColor) {
    return MK_PuzzleItemNodeInstance::PopSelf(popMethod, source, forcePop);
  }
  if (!forcePop && !CanPop(popMethod, false)) return {PopResult::NotPop};

  auto* clear = MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupAllColor>(this, nullptr);
  clear->CopyPopMethodStatuses(popMethod);
  clear->Pop();
  return {PopResult::NotDestroy};
}

bool MK_PuzzleItemNodeAll::CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const {
  // A hit without a swap has no partner and passes this test. A partner that is neither a normal
  // node nor an item blocks the pop.
  const MK_PuzzleNodeInstance* partner = popMethod->switchFromNode;
  return MK_PuzzleItemNodeInstance::CanPop(popMethod, bSkipInfoCheck) &&
         (!partner || partner->IsNormalNode() || partner->IsItemNode());
}

bool MK_PuzzleItemNodeAll::IsBlockIdle() const {
  return state == ItemAllState::IDLE && MK_PuzzleItemNodeInstance::IsBlockIdle();
}

void MK_PuzzleItemNodeAll::StartPrepare(Done prepareFinishCB) {
  ChangeToPopingState();
  if (View()) View()->StartWaitAnim(Value);
  StartPuzzleRoutine(WindUp(std::move(prepareFinishCB)));
}

Routine MK_PuzzleItemNodeAll::WindUp(Done done) {
  do {
    // The check comes after the frame, so the callback is made no sooner than the next frame, even
    // without a view.
    co_await NextFrame();
  } while (View() && View()->IsPlayWaitAnim());
  done();
}

void MK_PuzzleItemNodeAll::StartRaying(Done prepareFinishCB, const BlockList& cells) {
  DoStopWaitPrepare(cells);
  StartPuzzleRoutine(SendRays(std::move(prepareFinishCB)));
}

void MK_PuzzleItemNodeAll::DoStopWaitPrepare(const BlockList& cells) {
  if (!View()) return;
  for (int i = 0; i < std::ssize(cells); ++i) {
    MK_PuzzleNodeInstance* target = cells[i]->StayingNode;
    // The index counts cells, not rays: with the cells A, this item and B, the rays get 0 and 2.
    if (target && target != this) rayList.push_back(View()->AddRayTarget(target, i));
  }
}

Routine MK_PuzzleItemNodeAll::SendRays(Done done) {
  while (View() && !DoRaying()) co_await NextFrame();
  if (View()) {
    View()->OnStartRealPop(rayList, done);
  } else {
    done();
  }
}

bool MK_PuzzleItemNodeAll::DoRaying() {
  bool finished = true;
  // The &= does not stop early, so all rays move on in this frame even when the first is
  // unfinished.
  for (RayTracing& ray : rayList) finished &= View()->UpdateRay(ray);
  return finished;
}

MK_PuzzleNodeInstance* MK_PuzzleItemNodeAll::ReplaceTargetWithChangeToItem(MK_PuzzleNodeInstance* target) {
  target->UnLock();
  target->DoIdle();

  auto* key =
      LevelArena::New<MK_NodeKey>(MK_NodeTypeUtils::GetNodeChangeType(changingTo, true), NodeValue::None);
  key->Force = true;
  key->GeneratingEff = "FX_LastBouns_Target";
  MK_PuzzleNodeInstance* item = target->StayingBlock->ExecuteKey(key, false);
  // The lock released above was the old node's, so the new item needs one of its own to stay held.
  item->Lock();
  if (NodeTypeHelper::NodeTypeEqual(item->Type, NodeType::HV1)) {
    ++MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.RocketTotalPopCount;
  }
  return item;
}

/*
 * Sends a plane to a target cell and pops that cell on arrival. StartPop creates the view and
 * registers three stages, which StartPopProcess then runs: the flight, the pop of the single
 * target, and the release of the cargo. The target is registered with MK_PlaneUtility from the
 * start of the flight until after the pop. Without a view the flight is skipped, but the pop and
 * the cargo still follow.
 */
#include "puzzle/match/groups/plane_group.h"

#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/items/item_node.h"
#include "puzzle/match/plane_targeting.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/effects/plane_view.h"
#include "puzzle/view/nodes/item_views.h"

MK_PuzzlePopGroupPlane::MK_PuzzlePopGroupPlane(MK_PuzzleItemNodeInstance* triggerNode,
                                               MK_PuzzleBlockInstance* target,
                                               const MK_PuzzlePoppingMethod* originPopMethod)
    : MK_PuzzlePopGroup(triggerNode->PopBlock()), targetBlock(target), origin_method_(originPopMethod) {
  mTrigger = triggerNode;
  mInfo = MK_PopBlockListInfo::OneStep({target});
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupPlane::CreatePoppingMethod() {
  MK_PuzzlePoppingMethod* method = MakeMethod(EliminateType::Item);
  method->TriggerBlock = mTriggerBlock;
  // The plane's hit carries on the statuses of the pop that set off its item, so the origin method
  // must still exist when this runs.
  method->AddStatuses(origin_method_->PuzzleStatuses());
  return method;
}

void MK_PuzzlePopGroupPlane::SetDirectionIndex(int planeIndex, int count) {
  index = planeIndex;
  directionCount = count;
}

void MK_PuzzlePopGroupPlane::StartPop() {
  gamePlane = MK_GamePlane::CreatePlane(mTriggerBlock->SceneBlock->Object()->Position());
  if (gamePlane) gamePlane->Setup(index, directionCount);
  RegisterPreparePopFunc(std::bind_front(&MK_PuzzlePopGroupPlane::PreparePop, this));
  RegisterPopFunc(std::bind_front(&MK_PuzzlePopGroupPlane::PopPlane, this));
  RegisterPostPopFunc([this](const Done&) { PostPop(); });
  StartPopProcess();
}

void MK_PuzzlePopGroupPlane::PreparePop(const Done& finishCallBack) {
  // Registered even when there is no view, because PostPop removes the target in either case.
  MK_PlaneUtility::AddTargetingBlock(targetBlock);
  if (!gamePlane) return finishCallBack();
  gamePlane->MarkTargetHint(targetBlock);
  // Holds the target cell for the whole flight. The callback unlocks it before it reports the end,
  // so the lock is gone when the pop stage begins.
  targetBlock->Lock(true);
  gamePlane->StartFly(targetBlock, [this, finishCallBack] {
    targetBlock->Lock(false);
    finishCallBack();
  });
}

void MK_PuzzlePopGroupPlane::PopPlane(const MK_PopBlockList& list, const Done& finishCallBack) {
  PopBlockList(list, {.popNodeScene = true});
  finishCallBack();
}

void MK_PuzzlePopGroupPlane::PostPop() {
  if (gamePlane) gamePlane->PlayPopEffect();
  MK_PlaneUtility::RemoveTargetingBlock(targetBlock);
  for (MK_PuzzlePopGroup* cargo : carryingPopGroups) {
    // The ID and the triggering method go in before CanPop and Pop, so the cargo starts as part of
    // this plane's pop and can filter statuses by its method.
    cargo->SetID(ID());
    cargo->SetTriggerPopingMethod(mPoppingMethod);
    if (cargo->CanPop()) cargo->Pop();
  }
  PlayCargoEffects();
}

/// No item stands on the target cell to play these.
void MK_PuzzlePopGroupPlane::PlayCargoEffects() const {
  using Pattern = MK_PuzzlePatternGroup::Pattern;
  constexpr float kGlowSeconds = 3;
  for (const MK_PuzzlePopGroup* cargo : carryingPopGroups) {
    // Pattern groups write Pat in their Setup. Line pairs are made as down with up and right with
    // left, so testing for up and left matches each pair once.
    const Pattern pattern = cargo->PopMethod()->Pat;
    if (pattern == Pattern::Area) {
      MK_AudioManager::PostEvent(FWEvent::RangeCube_Clear_Play);
      MK_GamePuzzleNodeItemArea::ShowPopEffect(targetBlock);
    } else if (pattern == Pattern::LineUp || pattern == Pattern::LineLeft) {
      // One half of a pair of lines speaks for both.
      MK_AudioManager::PostEvent(FWEvent::RowCube_Clear_Play);
      MK_GamePuzzleEffect::PlayEffect(
          pattern == Pattern::LineUp ? "Fendl_FX_LinePop_guangV" : "Fendl_FX_LinePop_guangH",
          targetBlock->SceneBlock->Object()->Position(), kGlowSeconds, 1);
    }
  }
}

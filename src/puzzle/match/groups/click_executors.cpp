/*
 * Carries out a click match in one of three ways: an item goes off, a shape pops, or a shape
 * merges into an item. Setup collects the cells into mInfo, and StartPop then registers the
 * callbacks of each phase and starts the process. Each callback reports its end through the Done
 * it receives, at once or when its animation is over. The merge's phases share _popedNodeList: the
 * pop step fills it, and the twist, the flight and the scene pop read it, so their order of
 * registration matters.
 */
#include "puzzle/match/groups/click_executors.h"

#include "foundation/random.h"
#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/anim_sequences.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/nodes/node_view.h"

namespace {

/// Counts one more match in this cascade, of these cells, and returns the count.
int RaiseCombo(const BlockList& cells) {
  return MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.CountMatch(cells);
}

MK_PopBlockListInfo StepWithNeighbours(const BlockList& cells) {
  auto info = MK_PopBlockListInfo::OneStep(cells);
  info.ExtraBlockList = MK_ExtraPopListFinder::InitExtraPopList(cells);
  return info;
}

}  // namespace

PuzzlePopGroupClickTorvikExecutor::PuzzlePopGroupClickTorvikExecutor(MK_PuzzleBlockInstance* triggerBlock,
                                                                     MK_PuzzleBlockInstance* dstBlock)
    : MK_PuzzlePopGroup(triggerBlock), mDstBlock(dstBlock) {}

// The list of the partner cell's statuses is copied here, so PutSourceStateInPopMethod later adds
// the list as it was at setup. This applies only when the trigger is an item. The collecting step
// is pure virtual, so it could not run from this class's constructor.
void PuzzlePopGroupClickTorvikExecutor::Setup() {
  if (mDstBlock) {
    mPoppingMethod->switchFromNode = mDstBlock->StayingNode;
    if (mTrigger->IsItemNode()) dstPopingStatus = mDstBlock->PuzzleStatuses;
  }
  CollectPopBlockListInfo();
}

void PuzzlePopGroupClickTorvikExecutor::PutSourceStateInPopMethod() {
  MK_PuzzlePopGroup::PutSourceStateInPopMethod();
  if (!mDstBlock || !mTrigger->IsItemNode()) return;
  mPoppingMethod->AddStatuses(dstPopingStatus);
  mPoppingMethod->switchFromNode = mDstBlock->StayingNode;
}

void MK_PuzzlePopGroupClickTorvikItem::CollectPopBlockListInfo() {
  mInfo = StepWithNeighbours({mTriggerBlock});
}

void MK_PuzzlePopGroupClickTorvikItem::StartPop() {
  RegisterPopFunc([this](const MK_PopBlockList& list, const Done& done) {
    PopBlockList(list, {.unlockNode = true, .popNodeScene = true});
    done();
  });
  StartPopProcess();
}

void MK_PuzzlePopGroupClickTorvikNormal::CollectPopBlockListInfo() {
  mInfo = StepWithNeighbours(_popBlockList);
}

void MK_PuzzlePopGroupClickTorvikNormal::StartPop() {
  RegisterPopFunc([this](const MK_PopBlockList& list, const Done& done) {
    // The combo is raised with the whole shape, so one shape counts as one match whatever its
    // size.
    MK_AudioManager::PostEvent(FWEvent::ElementMatch_Play, RaiseCombo(_popBlockList));
    PopBlockList(list, {.unlockNode = true, .popNodeScene = true});
    done();
  });
  StartPopProcess();
}

void MK_PuzzlePopGroupClickTorvikMerge::CollectPopBlockListInfo() {
  mInfo = StepWithNeighbours(_popBlockList);
  // The neighbours above come from the whole shape. The trigger cell then leaves the main list,
  // because the change key handles it: a shape of four cells gives three cells to pop and one key.
  // _popBlockList itself stays whole for the key and the combo.
  BlockList others = _popBlockList;
  std::erase(others, mTriggerBlock);
  mInfo.AssignMainPopList(0, std::move(others));
  mInfo.NodeChangeList.push_back(MK_PopListFinderUtils::GenerateNodeChangeKey(
      mTriggerBlock, _popBlockList, _mergeType, mTrigger->Value, true, true));
}

void MK_PuzzlePopGroupClickTorvikMerge::StartPop() {
  using Self = MK_PuzzlePopGroupClickTorvikMerge;
  RegisterPreparePopFunc(std::bind_front(&Self::PreparePop, this));
  RegisterPopFunc(std::bind_front(&Self::PopOnStepForMerge, this));
  for (auto post :
       {&Self::PlayMergeTwist, &Self::PlayMergeAnimation, &Self::OnMergeAnimDone, &Self::OnPopFinish}) {
    RegisterPostPopFunc(std::bind_front(post, this));
  }
  StartPopProcess();
}

void MK_PuzzlePopGroupClickTorvikMerge::PreparePop(const Done& postFinishCB) {
  mInfo.SetMainPopListLock(true);
  // The trigger cell is not in the main list, so it needs its own lock through the change list.
  // OnPopFinish releases both.
  PopBlockListHelper::SetLock(mInfo.NodeChangeList, true);
  PopBlockListHelper::LockNode(mInfo.NodeChangeList, false);
  postFinishCB();
}

void MK_PuzzlePopGroupClickTorvikMerge::PopOnStepForMerge(const MK_PopBlockList& list,
                                                          const Done& postFinishCB) {
  // Without popNodeScene the views stay alive for the twist and the flight; OnMergeAnimDone pops
  // them afterwards.
  for (const MK_PuzzleBlockInstance* cell : PopBlockList(list, {.unlockNode = true})) {
    if (cell->StayingNode) _popedNodeList.push_back(cell->StayingNode);
  }
  for (const MK_NodeKey* key : mInfo.NodeChangeList) PopOneBlock(key->ExecuteBlock, {.unlockNode = true});
  postFinishCB();
}

void MK_PuzzlePopGroupClickTorvikMerge::PlayMergeTwist(const Done& finishCallback) {
  // With no nodes, no twist would ever report its end, so the phase finishes here.
  if (_popedNodeList.empty()) return finishCallback();
  // The list comes from the arena because the twists' callbacks still use it after this method has
  // returned.
  auto* twists = LevelArena::New<MK_AnimList>();
  for (const MK_PuzzleNodeInstance* node : _popedNodeList) {
    twists->StartAction(
        [&] { node->SceneNode->DoTwist(mTriggerBlock->Coord, [twists] { twists->FinishOneAction(); }); });
  }
  twists->SetAllFinishCallBack(finishCallback);
}

void MK_PuzzlePopGroupClickTorvikMerge::PlayMergeAnimation(const Done& finishCallback) {
  // Raised before the check for a view, so the match counts even when nothing can be animated. A
  // combo of 1 plays only the creation sound; a combo of 3 plays both and passes 3 to the second.
  const int combo = RaiseCombo(_popBlockList);
  MK_AudioManager::PostEvent(FWEvent::BonusCreate_Play);
  if (combo > 1) MK_AudioManager::PostEvent(FWEvent::ElementMatch_Play, combo);
  if (!mTrigger->SceneNode) return finishCallback();

  std::vector<MK_GamePuzzleNode*> flying;
  for (const MK_PuzzleNodeInstance* node : _popedNodeList) {
    // A jigsaw piece does not fly, but it stays in _popedNodeList and still gets its scene pop.
    if (node->SceneNode && node->Type != NodeType::JigsawPiece) flying.push_back(node->SceneNode);
  }
  MK_GamePuzzleEffect::PlayMergeEffect(mTrigger->SceneNode, flying, finishCallback);
}

void MK_PuzzlePopGroupClickTorvikMerge::OnMergeAnimDone(const Done& finishCallback) {
  for (MK_PuzzleNodeInstance* node : _popedNodeList) node->PopScene(mPoppingMethod);
  for (MK_NodeKey* key : mInfo.NodeChangeList) CreateItem(key);
  finishCallback();
}

void MK_PuzzlePopGroupClickTorvikMerge::CreateItem(MK_NodeKey* key) {
  // Fetched before ExecuteKey, which changes what stands in the cell.
  const MK_PuzzleNodeInstance* replaced = key->ExecuteBlock->StayingNode;
  MK_PuzzleNodeInstance* item = key->ExecuteBlock->ExecuteKey(key, false);
  // A node that was hit does not die until it has played its pop, and this one never plays it.
  if (replaced && replaced->SceneNode) replaced->SceneNode->Kill();
  if (!item) return;

  MK_PuzzleGameMain::GameStatistics()->OnNodeMerged(item->Type);
  MK_PuzzleGameMain::GameStatistics()->OnNodeMergedShowUIEffect(item->Type);
  const float birth = item->SceneNode->ShowAsMerge();
  if (!MK_LastBonusHelper::CanMergedItemPop(item)) return;
  const auto* powers = MK_PowerConfiguration::Instance();
  // The pause is added to the time that ShowAsMerge returns, so the item is shown before it goes
  // off: a birth of 0.4 and a draw of 0.3 pass 0.7.
  const float pause = OrvaneFramework::TorvikRandom::Range(powers->AutoPopDelayMin, powers->AutoPopDelayMax);
  MK_PuzzlePopGroupSelf::CreateAndPop(item, true, nullptr, birth + pause);
}

// Undoes the cell locks of PreparePop. It is registered last, so the cells stay locked until the
// item has been created.
void MK_PuzzlePopGroupClickTorvikMerge::OnPopFinish(const Done& postFinishCB) {
  mInfo.SetMainPopListLock(false);
  PopBlockListHelper::SetLock(mInfo.NodeChangeList, false);
  postFinishCB();
}

/*
 * Runs four small pops: a node popping itself, the closing hit on a region, the removal of a layer
 * and the making of a merged item. Except for the layer removal, the constructor fills mInfo with
 * the cells or node changes concerned. CreatePoppingMethod sets the kind and damage of the hit,
 * and StartPop carries it out. The self and final pops must register their steps before
 * StartPopProcess, while the other two do their work directly in StartPop.
 */
#include "puzzle/match/groups/small_groups.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/layer.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/nodes/node_view.h"

MK_PuzzlePopGroupSelf::MK_PuzzlePopGroupSelf(MK_PuzzleNodeInstance* trigger, bool forcePop,
                                             MK_PuzzlePopGroup* triggerSource, float delay)
    : MK_PuzzlePopGroup(trigger->StayingBlock),
      _triggerSouce(triggerSource),
      _forcePop(forcePop),
      _popDelay(delay) {
  // Kept apart from the cell, because the node may stand on none. Then mTriggerBlock is null and
  // mInfo stays empty, yet CanPop and the statuses still read the node.
  mTrigger = trigger;
  if (triggerSource && triggerSource->TriggerBlock()) SourceCoord = triggerSource->TriggerBlock()->Coord;
  if (mTriggerBlock) mInfo = MK_PopBlockListInfo::OneStep({mTriggerBlock});
}

MK_PuzzlePopGroupSelf* MK_PuzzlePopGroupSelf::CreateAndPop(MK_PuzzleNodeInstance* trigger, bool forcePop,
                                                           MK_PuzzlePopGroup* triggerSource, float delay) {
  auto* group = Create<MK_PuzzlePopGroupSelf>(trigger, forcePop, triggerSource, delay);
  if (group->CanPop()) group->Pop();
  return group;
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupSelf::CreateCustomizedPoppingMethod() {
  // A chained pop hits as hard as its source, so the source must already have its popping method
  // here. Without a source the damage is NORMAL_DAMAGE.
  return MakeTriggerMethod(EliminateType::SelfPop,
                           _triggerSouce ? _triggerSouce->PopMethod()->Damage() : NORMAL_DAMAGE);
}

bool MK_PuzzlePopGroupSelf::CanPop() { return _forcePop || mTrigger->CanPop(EliminateType::SelfPop); }

NodeType MK_PuzzlePopGroupSelf::GetSourceTriggerType() const {
  return _triggerSouce && _triggerSouce->Trigger() ? _triggerSouce->Trigger()->Type : NodeType::None;
}

// Statuses are gathered from up to three places: the node, its cell and the hit of the source. In
// a chain, this group thus carries on what the source carried.
void MK_PuzzlePopGroupSelf::PutSourceStateInPopMethod() {
  mPoppingMethod->AddStatuses(mTrigger->PuzzleStatuses);
  if (mTriggerBlock) mPoppingMethod->AddStatuses(mTriggerBlock->PuzzleStatuses);
  if (_triggerSouce) CopyPopMethodStatuses(_triggerSouce->PopMethod());
}

void MK_PuzzlePopGroupSelf::StartPop() {
  using Self = MK_PuzzlePopGroupSelf;
  // The two steps swap places. With a delay of 0.5, a forced pop locks at 0 and pops at 0.5; an
  // unforced one leaves the cell as it is until 0.5, then locks and pops.
  RegisterPreparePopFunc(std::bind_front(_forcePop ? &Self::Lock : &Self::WaitPopDelay, this));
  RegisterPreparePopFunc(std::bind_front(_forcePop ? &Self::WaitPopDelay : &Self::Lock, this));
  RegisterPopFunc(std::bind_front(&Self::PopInternal, this));
  StartPopProcess();
}

void MK_PuzzlePopGroupSelf::WaitPopDelay(const Done& finishCallBack) {
  AfterPuzzleTime(_popDelay, finishCallBack);
}

void MK_PuzzlePopGroupSelf::Lock(const Done& finishCallBack) {
  mInfo.SetMainPopListLock(true);
  mInfo.LockNodeInPopList(false);
  finishCallBack();
}

void MK_PuzzlePopGroupSelf::PopInternal(const MK_PopBlockList& list, const Done& finishCallBack) {
  list.SetLock(false);
  PopBlockList(list, {.unlockNode = true, .popNodeScene = true});
  finishCallBack();
}

MK_PuzzlePopGroupFinal::MK_PuzzlePopGroupFinal(MK_PuzzleBoard* board)
    : MK_PuzzlePopGroup(board->GetBlock(0)) {
  BlockList cells = board->ActiveBlocks();
  // Cells that are active but not current are dropped; left in, they would take the MAX_DAMAGE hit
  // as well.
  std::erase_if(cells, [](const MK_PuzzleBlockInstance* cell) { return !cell->IsCurrentBlock(); });
  mInfo = MK_PopBlockListInfo::OneStep(std::move(cells));
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupFinal::CreatePoppingMethod() {
  MK_PuzzlePoppingMethod* method = MakeMethod(EliminateType::FinalPop, MAX_DAMAGE);
  method->TriggerBlock = mTriggerBlock;
  return method;
}

void MK_PuzzlePopGroupFinal::StartPop() {
  RegisterPopFunc([this](const MK_PopBlockList& list, const Done& done) {
    PopBlockList(list, {.unlockNode = true, .popNodeScene = true, .forceIter = true});
    done();
  });
  StartPopProcess();
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupNodeStateKiller::CreatePoppingMethod() {
  return MakeMethod(_isSilencely ? EliminateType::SilencePop : EliminateType::SelfPop);
}

void MK_PuzzlePopGroupNodeStateKiller::StartPop() {
  _puzzleState->PopSelf(mPoppingMethod, _puzzleNode, true);
}

MK_PuzzlePopGroupFakeMerge::MK_PuzzlePopGroupFakeMerge(MK_PuzzleBlockInstance* triggerBlock,
                                                       const BlockList& mergeList, NodeType mergeType)
    : MK_PuzzlePopGroup(triggerBlock) {
  mInfo = MK_PopBlockListInfo(1);
  mInfo.ExtraBlockList = MK_ExtraPopListFinder::InitExtraPopList(mergeList);
  // Reads mTrigger, so the trigger cell must hold a node, whose Value goes into the key.
  mInfo.NodeChangeList.push_back(MK_PopListFinderUtils::GenerateNodeChangeKey(
      triggerBlock, mergeList, mergeType, mTrigger->Value, true, true));
}

void MK_PuzzlePopGroupFakeMerge::StartPop() {
  for (MK_NodeKey* key : mInfo.NodeChangeList) {
    // The clear has popped the node in the way. It only steps aside: removed, it would count a second time.
    MK_PuzzleNodeInstance* popped = key->ExecuteBlock->StayingNode;
    // A node with hit points left is not moved. One at zero or below must leave its cell before
    // ExecuteKey runs there.
    if (popped && popped->HitPoint() <= 0) popped->QuitBlock();
    if (MK_PuzzleNodeInstance* item = key->ExecuteBlock->ExecuteKey(key, false))
      item->SceneNode->ShowAsMerge();
  }
}

/*
 * Decides what a moved, tapped or resting node sets off, and hands the work to an executor. Setup
 * looks for a shape at the trigger cell, and Init picks the executor from it. When nothing fits,
 * the executor stays null: the queries then answer false and StartPop does nothing. The resting
 * variant overrides Init to choose another trigger cell first.
 */
#include "puzzle/match/groups/click_groups.h"

#include <algorithm>

#include "puzzle/core/board/block.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/groups/click_executors.h"
#include "puzzle/match/shapes/pop_group_changer.h"

namespace {

// The cell and its node must both allow the change; an empty cell does not qualify.
bool CanBecomeItem(const MK_PuzzleBlockInstance* cell) {
  return cell->CanAllStatusChangeKey() && cell->StayingNode && cell->StayingNode->CanAllStatusChangeKey();
}

}  // namespace

MK_PuzzlePopGroupClickTorvik::MK_PuzzlePopGroupClickTorvik(MK_PuzzleNodeInstance* trigger,
                                                           MK_PuzzleBlockInstance* dstBlock)
    : MK_PuzzlePopGroup(trigger->StayingBlock), partner_(dstBlock) {}

void MK_PuzzlePopGroupClickTorvik::Setup() {
  const ShapeMatch shape = MK_PuzzlePopGroupChanger::Instance()->MakeGroup(mTriggerBlock, true);
  Init(mTrigger, partner_, shape.blocks, shape.itemType);
}

void MK_PuzzlePopGroupClickTorvik::Init(MK_PuzzleNodeInstance* trigger, MK_PuzzleBlockInstance* dstBlock,
                                        const BlockList& blockList, NodeType mergeItemType) {
  MK_PuzzleBlockInstance* cell = trigger->StayingBlock;
  // The order sets the priority: an item goes off even inside a shape. A shape worth an item whose
  // trigger cell cannot change falls through to the plain pop.
  if (trigger->IsItemNode()) {
    _popGroupInternal = Create<MK_PuzzlePopGroupClickTorvikItem>(cell, dstBlock);
  } else if (mergeItemType != NodeType::None && CanBecomeItem(cell)) {
    _popGroupInternal = Create<MK_PuzzlePopGroupClickTorvikMerge>(cell, dstBlock, blockList, mergeItemType);
  } else if (!blockList.empty()) {
    _popGroupInternal = Create<MK_PuzzlePopGroupClickTorvikNormal>(cell, dstBlock, blockList);
  }
}

bool MK_PuzzlePopGroupClickTorvik::CanPop() { return _popGroupInternal && _popGroupInternal->CanPop(); }

bool MK_PuzzlePopGroupClickTorvik::CanPopLater() const {
  return _popGroupInternal && _popGroupInternal->CanPopLater();
}

bool MK_PuzzlePopGroupClickTorvik::IsMergeToItem() const {
  return _popGroupInternal && _popGroupInternal->IsMergeToItem();
}

void MK_PuzzlePopGroupClickTorvik::PutSourceStateInPopMethod() {
  if (_popGroupInternal) _popGroupInternal->PutSourceStateInPopMethod();
}

void MK_PuzzlePopGroupClickTorvik::StartPop() {
  if (_popGroupInternal) _popGroupInternal->Pop();
}

MK_PuzzlePopGroupAutoCheck::MK_PuzzlePopGroupAutoCheck(MK_PuzzleNodeInstance* trigger)
    : MK_PuzzlePopGroupClickTorvik(trigger, trigger->StayingBlock) {}

void MK_PuzzlePopGroupAutoCheck::Init(MK_PuzzleNodeInstance* trigger, MK_PuzzleBlockInstance* dstBlock,
                                      const BlockList& blockList, NodeType mergeItemType) {
  if (blockList.empty() || trigger->IsItemNode()) return;
  // The base Init takes the cell from the trigger node, so the trigger moves to the key cell
  // first. If no cell can become an item, the front cell is used, and the base then chooses the
  // plain pop.
  mTriggerBlock = GetChangeBlock(blockList);
  mTrigger = mTriggerBlock->StayingNode;
  MK_PuzzlePopGroupClickTorvik::Init(mTrigger, dstBlock, blockList, mergeItemType);
}

MK_PuzzleBlockInstance* MK_PuzzlePopGroupAutoCheck::GetChangeBlock(const BlockList& blockList) {
  const auto found = std::ranges::find_if(blockList, CanBecomeItem);
  return found != blockList.end() ? *found : blockList.front();
}

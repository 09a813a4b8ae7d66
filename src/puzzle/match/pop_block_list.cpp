/*
 * Keeps the books of a pop before it runs: which cells belong to which step, which cells around
 * them may be hit as neighbours, and which nodes are created. The finder helpers order cells,
 * collect neighbours and build the keys; the list types then answer whether the nodes would take
 * the hit, and lock cells or nodes. Keys are first turned into their cells, so both kinds of list
 * share one check and one locking path.
 */
#include "puzzle/match/pop_block_list.h"

#include <algorithm>

#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/groups/combination_groups.h"

namespace {

bool Has(const BlockList& cells, const MK_PuzzleBlockInstance* cell) {
  return std::ranges::find(cells, cell) != cells.end();
}

BlockList CellsOf(const std::vector<MK_NodeKey*>& keys) {
  BlockList cells;
  for (const MK_NodeKey* key : keys) cells.push_back(key->ExecuteBlock);
  return cells;
}

}  // namespace

void MK_PopBlockList::SetLock(bool isLock) const { PopBlockListHelper::SetLock(DirectPopList, isLock); }

// An empty list passes, since all_of over nothing is true; a caller that needs at least one cell
// has to check for it.
bool MK_PopBlockList::CanPop(MK_PuzzlePoppingMethod* popMethod, bool acceptEmptyBlock) const {
  return std::ranges::all_of(DirectPopList, [&](const MK_PuzzleBlockInstance* cell) {
    return cell->StayingNode ? cell->StayingNode->CanPop(popMethod, false) : acceptEmptyBlock;
  });
}

MK_PopBlockListInfo MK_PopBlockListInfo::OneStep(BlockList blocks) {
  MK_PopBlockListInfo info(1);
  info.AssignMainPopList(0, std::move(blocks));
  return info;
}

// With one step and i = 2, the list grows to three steps and step 1 stays empty. HasElement looks
// at step 0 alone, so a group with cells only in later steps counts as empty.
void MK_PopBlockListInfo::AddMainPopListItem(int i, MK_PuzzleBlockInstance* block) {
  if (i >= std::ssize(_blockList)) _blockList.resize(i + 1);
  _blockList[i].DirectPopList.push_back(block);
}

bool MK_PopBlockListInfo::IsExtraBlock(const MK_PuzzleBlockInstance* block) const {
  return Has(ExtraBlockList, block);
}

bool MK_PopBlockListInfo::CanPop(MK_PuzzlePoppingMethod* popMethod) const {
  const auto step_can_pop = [&](const MK_PopBlockList& step) { return step.CanPop(popMethod, false); };
  // HasElement turns down an empty group, which the step check would let through. An empty cell
  // fails a step, but is accepted where a new node is to appear.
  return HasElement() && std::ranges::all_of(_blockList, step_can_pop) &&
         MK_PopBlockList{CellsOf(NodeChangeList)}.CanPop(popMethod, true);
}

void MK_PopBlockListInfo::SetMainPopListLock(bool isLock) const {
  for (const MK_PopBlockList& step : _blockList) step.SetLock(isLock);
}

void MK_PopBlockListInfo::LockNodeInPopList(bool force) const {
  for (const MK_PopBlockList& step : _blockList) PopBlockListHelper::LockNode(step.DirectPopList, force);
}

void PopBlockListHelper::SetLock(const BlockList& cells, bool isLock) {
  for (MK_PuzzleBlockInstance* cell : cells) cell->Lock(isLock);
}

void PopBlockListHelper::SetLock(const std::vector<MK_NodeKey*>& keys, bool isLock) {
  SetLock(CellsOf(keys), isLock);
}

void PopBlockListHelper::LockNode(const BlockList& cells, bool force) {
  for (const MK_PuzzleBlockInstance* cell : cells) {
    MK_PuzzleNodeInstance* node = cell->StayingNode;
    if (node && (force || node->CanLockInPop())) node->Lock();
  }
}

void PopBlockListHelper::LockNode(const std::vector<MK_NodeKey*>& keys, bool force) {
  LockNode(CellsOf(keys), force);
}

BlockList MK_ExtraPopListFinder::InitExtraPopList(const BlockList& popList) {
  BlockList extras;
  for (const MK_PuzzleBlockInstance* cell : popList) {
    for (MK_PuzzleBlockInstance* neighbour : cell->GetActiveNeighbours(false)) {
      // Two popped cells can share a neighbour, so the second test keeps it from being listed
      // twice.
      if (!Has(popList, neighbour) && !Has(extras, neighbour)) extras.push_back(neighbour);
    }
  }
  return extras;
}

MK_NodeKey* MK_PopListFinderUtils::GenerateNodeChangeKey(MK_PuzzleBlockInstance* changeNode,
                                                         const BlockList& mergeList, NodeType changeType,
                                                         NodeValue changeValue, bool force, bool randomHV) {
  auto* key =
      LevelArena::New<MK_NodeKey>(MK_NodeTypeUtils::GetNodeChangeType(changeType, randomHV), changeValue);
  key->Force = force;
  key->ExecuteBlock = changeNode;
  key->GeneratingEff = MK_NodeKey::LocalEffName;
  key->SourceNodes.push_back(changeNode->StayingNode);
  for (const MK_PuzzleBlockInstance* cell : mergeList) {
    // The changed cell's node is already first in the list, so it is skipped here even when
    // mergeList contains it.
    if (cell != changeNode && cell->StayingNode) key->SourceNodes.push_back(cell->StayingNode);
  }
  return key;
}

void MK_PopListFinderUtils::AddNodeToList(MK_PuzzleBlockInstance* cell, BlockList& list) {
  if (!cell->Coord.Valid()) return;
  const auto comes_after = [&](const MK_PuzzleBlockInstance* other) {
    return other->Coord.y < cell->Coord.y || other->Coord.x > cell->Coord.x;
  };
  // With cells at x = 1 and x = 3 in one row, a cell at x = 2 goes between them. If no cell comes
  // after it, find_if returns the end and the cell is appended.
  list.insert(std::ranges::find_if(list, comes_after), cell);
}

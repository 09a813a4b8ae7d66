/*
 * Narrows lists of cells by asking yes-or-no questions about them. GetBlocks puts a cell to the
 * given filters and keeps it when none refuses; the other list functions are fixed combinations
 * handed to it. The named filters are constants with nothing to update between calls, while a
 * NeighbourBlockFilter carries a set of indices that its constructor works out.
 */
#include "puzzle/core/board/block_filters.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/nodes/node.h"

namespace MK_BlockListHelper {

using Cell = MK_PuzzleBlockInstance*;

constexpr SimpleBlockFilter FilterActiveSceneBlock([](Cell c) { return c->IsActiveSceneBlock(); });
constexpr SimpleBlockFilter FilterCurrentSceneBlock([](Cell c) { return c->IsCurrentBlock(); });
// An empty cell has no node that could be busy, so it passes. A caller that needs a node has to
// add a filter that refuses empty cells.
constexpr SimpleBlockFilter FilterIdleNodeBlock([](Cell c) {
  return !c->StayingNode || c->StayingNode->IsInState(NodeStateId::Idle);
});
constexpr SimpleBlockFilter FilterMovableNodeBlock([](Cell c) {
  return !c->StayingNode || c->StayingNode->CanMove();
});
constexpr SimpleBlockFilter FilterItemBlock([](Cell c) {
  return c->StayingNode && c->StayingNode->IsItemNode();
});
constexpr SimpleBlockFilter FilterBareBlock([](Cell c) { return c->CanAllStatuesSwitch(); });
constexpr SimpleBlockFilter FilterNoWaterDropBlock([](Cell c) { return !c->IsWaterDropStayingBlock(); });
constexpr SimpleBlockFilter FilterNoFoodBagBlock([](Cell c) { return !c->IsFoodBagStayingBlock(); });
constexpr SimpleBlockFilter FilterCanPopLockNode([](Cell c) {
  return c->StayingNode && c->StayingNode->CanLockInPop();
});
constexpr SimpleBlockFilter FilterCanMatchBlock([](Cell c) { return c->CanAllStatusCanMatch(); });
constexpr SimpleBlockFilter FilterJellyBlock([](Cell c) { return c->IsJellyStayingBlock(); });
constexpr SimpleBlockFilter FilterNoJellyBlock([](Cell c) { return !c->IsJellyStayingBlock(); });
constexpr SimpleBlockFilter FilterNoWallPaperBlock([](Cell c) { return !c->IsWallPaperStayingBlock(); });
constexpr SimpleBlockFilter FilterNoJigsawBoardBlock([](Cell c) { return !c->IsJigsawBoardBlock(); });
constexpr SimpleBlockFilter FilterNoBoosterSkip([](Cell c) { return !c->IsBoosterSkip; });
constexpr SimpleBlockFilter FilterSpreadingIce([](Cell c) { return c->IsSpreadingIceBlock(); });
constexpr SimpleBlockFilter FilterNoSpreadingIce([](Cell c) { return !c->IsSpreadingIceBlock(); });
constexpr SimpleBlockFilter FilterFoam([](Cell c) { return c->CanSpreadFoam(); });
// Value None leaves the colour open, and false turns empty cells away.
constexpr SpecificTypeNodeTypeBlockFilter FilterNormalBlock(NodeType::Normal, NodeValue::None, false);

// The flag alone decides about an empty cell; type and value count only when there is a node. With
// both set to None any node passes, yet an empty cell still needs AcceptEmptyBlock.
bool SpecificTypeNodeTypeBlockFilter::Accept(MK_PuzzleBlockInstance* block) const {
  const MK_PuzzleNodeInstance* node = block->StayingNode;
  if (!node) return AcceptEmptyBlock;
  const bool type_fits = NodeType == ::NodeType::None || NodeTypeHelper::NodeTypeEqual(NodeType, node->Type);
  return type_fits && (NodeValue == ::NodeValue::None || NodeValue == node->Value);
}

// Gathers the indices once, so that Accept is a plain set lookup. A given cell is in the set only
// if it is itself a neighbour of a given cell.
NeighbourBlockFilter::NeighbourBlockFilter(const BlockList& blocks) {
  for (const Cell block : blocks) {
    for (const Cell neighbour : block->GetActiveNeighbours(true)) _neighbours.insert(neighbour->Index);
  }
}

// Compares positions, not pointers, so the cell has to come from the same board as the
// constructor's list.
bool NeighbourBlockFilter::Accept(MK_PuzzleBlockInstance* block) const {
  return _neighbours.contains(block->Index);
}

BlockList GetBlocks(const BlockList& blocks, std::initializer_list<FilterRef> filters) {
  BlockList accepted;
  for (const Cell block : blocks) {
    // The first refusal ends the questions for this cell. With no filters nothing refuses, and the
    // result is a copy of the list.
    if (std::ranges::all_of(filters, [block](FilterRef each) { return each.filter->Accept(block); }))
      accepted.push_back(block);
  }
  return accepted;
}

BlockList GetActiveBlocks(const BlockList& blocks, NodeType type, NodeValue value, bool acceptEmpty) {
  // FilterRef keeps only a pointer. The temporary type filter lives until this full expression
  // ends, which is long enough for GetBlocks but not for storing the reference.
  return GetBlocks(blocks, {FilterActiveSceneBlock, GetSpecificTypeNodeTypeBlock(type, value, acceptEmpty)});
}

BlockList GetActiveItemBlocks(const BlockList& blocks, NodeType type) {
  // The first pass has already dropped the empty cells that the idle filter would let through.
  return GetBlocks(GetActiveBlocks(blocks, type, NodeValue::None, false),
                   {FilterItemBlock, FilterIdleNodeBlock});
}

BlockList GetActiveNormalBlocks(const BlockList& blocks) {
  return GetBlocks(blocks, {FilterActiveSceneBlock, FilterNormalBlock});
}
BlockList GetBareBlocks(const BlockList& blocks) { return GetBlocks(blocks, {FilterBareBlock}); }
BlockList GetNoWaterDropBlocks(const BlockList& blocks) {
  return GetBlocks(blocks, {FilterNoWaterDropBlock});
}
BlockList GetNoBoosterSkipBlocks(const BlockList& blocks) { return GetBlocks(blocks, {FilterNoBoosterSkip}); }

}  // namespace MK_BlockListHelper

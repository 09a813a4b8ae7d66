#pragma once

#include <initializer_list>
#include <set>

#include "puzzle/core/types.h"

/// Picks cells by combining simple questions: `GetBlocks(cells, {FilterBareBlock, FilterNormalBlock})`.
namespace MK_BlockListHelper {

class BlockFilter {
 public:
  virtual bool Accept(MK_PuzzleBlockInstance* block) const = 0;

 protected:
  ~BlockFilter() = default;
};

/// A filter that is just a question.
class SimpleBlockFilter final : public BlockFilter {
 public:
  using Question = bool (*)(MK_PuzzleBlockInstance*);
  constexpr explicit SimpleBlockFilter(Question question) : question_(question) {}
  bool Accept(MK_PuzzleBlockInstance* block) const override { return question_(block); }

 private:
  Question question_;
};

/// By the node's type and colour. None accepts any; `HV1` accepts both line items.
class SpecificTypeNodeTypeBlockFilter final : public BlockFilter {
 public:
  constexpr SpecificTypeNodeTypeBlockFilter(::NodeType type, ::NodeValue value, bool acceptEmpty)
      : AcceptEmptyBlock(acceptEmpty), NodeType(type), NodeValue(value) {}
  bool Accept(MK_PuzzleBlockInstance* block) const override;

  bool AcceptEmptyBlock;
  ::NodeType NodeType;
  ::NodeValue NodeValue;
};

/// The cells that could be reached from some of the given ones, when the filter was made.
class NeighbourBlockFilter final : public BlockFilter {
 public:
  explicit NeighbourBlockFilter(const BlockList& blocks);
  bool Accept(MK_PuzzleBlockInstance* block) const override;

 private:
  std::set<int> _neighbours;
};

// The idle and movable filters also accept an empty cell.
extern const SimpleBlockFilter FilterActiveSceneBlock, FilterCurrentSceneBlock, FilterIdleNodeBlock,
    FilterMovableNodeBlock, FilterItemBlock, FilterBareBlock, FilterNoWaterDropBlock, FilterNoFoodBagBlock,
    FilterCanPopLockNode, FilterCanMatchBlock, FilterJellyBlock, FilterNoJellyBlock, FilterNoWallPaperBlock,
    FilterNoJigsawBoardBlock, FilterNoBoosterSkip, FilterSpreadingIce, FilterNoSpreadingIce, FilterFoam;
extern const SpecificTypeNodeTypeBlockFilter FilterNormalBlock;

/// Lets named and temporary filters stand in one list.
struct FilterRef {
  FilterRef(const BlockFilter& any) : filter(&any) {}
  FilterRef(const BlockFilter* any) : filter(any) {}
  const BlockFilter* filter;
};

/// The cells that every filter accepts, in their order.
BlockList GetBlocks(const BlockList& blocks, std::initializer_list<FilterRef> filters);

inline SpecificTypeNodeTypeBlockFilter GetSpecificTypeNodeTypeBlock(NodeType type, NodeValue value,
                                                                    bool acceptEmpty) {
  return {type, value, acceptEmpty};
}
inline NeighbourBlockFilter GetNeighbourBlockFilter(const BlockList& blocks) {
  return NeighbourBlockFilter(blocks);
}

BlockList GetActiveBlocks(const BlockList& blocks, NodeType type, NodeValue value, bool acceptEmpty);
BlockList GetActiveNormalBlocks(const BlockList& blocks);
/// Idle items only.
BlockList GetActiveItemBlocks(const BlockList& blocks, NodeType type);
BlockList GetBareBlocks(const BlockList& blocks);
BlockList GetNoWaterDropBlocks(const BlockList& blocks);
BlockList GetNoBoosterSkipBlocks(const BlockList& blocks);

}  // namespace MK_BlockListHelper

#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "foundation/prelude.h"
#include "puzzle/match/pop_block_list.h"

/// One test of a pattern: whether it hits a cell, and in which step.
class MK_PatternFunc {
 public:
  virtual ~MK_PatternFunc() = default;
  virtual bool Compare(const MK_PuzzleBlockInstance* baseBlock,
                       const MK_PuzzleBlockInstance* compareNode) const = 0;
  virtual int GetIndex(const MK_PuzzleBlockInstance*, const MK_PuzzleBlockInstance*) const { return 0; }
};

/// The cells that an effect hits around its trigger, filed in steps by their distance from it.
class MK_PuzzlePatternGroup {
 public:
  enum class Pattern {
    None = -1,
    LineUp,
    LineDown,
    LineLeft,
    LineRight,
    Cross,
    Area,
    NodeColor,
    All,
    PresetGroupID,
    Count
  };
  /// One of the tables below, or empty for none.
  using Table = std::span<const int>;
  using Patterns = std::vector<std::unique_ptr<MK_PatternFunc>>;

  // The rows of an area, or the parallel lines, counted from the trigger.
  static constexpr std::array Offset1{0};
  static constexpr std::array OffsetMinus1{-1};
  static constexpr std::array OffsetAdd1{1};
  static constexpr std::array Offset3{-1, 0, 1};
  static constexpr std::array Offset5{-2, -1, 0, 1, 2};
  static constexpr std::array Offset7{-3, -2, -1, 0, 1, 2, 3};
  // The width of each row. Lines have no end, and do not read theirs.
  static constexpr std::array RangeUnimitedLine1{0};
  static constexpr std::array RangeUnlimitedLine3{0, 0, 0};
  static constexpr std::array RangeCross1{1};
  static constexpr std::array RangeCross3{1, 3, 1};
  static constexpr std::array RangeCross5{3, 5, 5, 5, 3};
  static constexpr std::array RangeCross7{3, 5, 7, 7, 7, 5, 3};
  static constexpr std::array RangeArea3{3, 3, 3};

  static constexpr bool IsLine(Pattern pat) { return pat >= Pattern::LineUp && pat <= Pattern::LineRight; }

  /// `value` is the colour of the `NodeColor` pattern.
  MK_PuzzlePatternGroup(MK_PuzzleBlockInstance* trigger, Pattern pat, Table offset, Table range,
                        NodeValue value, bool includeSelf);

  MK_PopBlockListInfo BlockInfo;
  /// Every hit cell once, in the order found.
  ::BlockList BlockList;

 private:
  static Patterns SetupPatterns(Pattern pat, Table offset, Table range, NodeValue value);
  void CollectBlockInfo(MK_PuzzleBlockInstance* triggerBlock, const Patterns& patterns, bool includeSelf);
  void AddBlock(MK_PuzzleBlockInstance* blockInstance, int index);
};

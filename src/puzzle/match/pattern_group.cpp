/*
 * Works out which cells an effect hits and in which step. The constructor turns the pattern into a
 * list of tests, runs the active cells of the trigger's board past them and files the hits in
 * BlockInfo and BlockList. The tests are gone when the constructor ends, so the tables they view
 * need to last no longer than that call.
 */
#include "puzzle/match/pattern_group.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/game_debug.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/board/directions.h"
#include "puzzle/core/nodes/node.h"

namespace {

using Block = MK_PuzzleBlockInstance;
using Table = MK_PuzzlePatternGroup::Table;

/// Half a row or a column, from a start cell beside or on the trigger.
class PatternFunLineDir : public MK_PatternFunc {
 public:
  PatternFunLineDir(PuzzleDir direction, int shift)
      : isVer(direction == PuzzleDir::Up || direction == PuzzleDir::Down), dir(direction), offset(shift) {}

  // The start cell is the trigger moved sideways by `offset`, and is itself a hit. Directions are
  // taken from the start, not the trigger, so shifted lines run parallel.
  bool Compare(const Block* baseBlock, const Block* compareNode) const override {
    const FastVector2Int start =
        baseBlock->Coord + (isVer ? FastVector2Int(offset, 0) : FastVector2Int(0, offset));
    const FastVector2Int cell = compareNode->Coord;
    if (cell == start) return true;
    return (isVer ? cell.x == start.x : cell.y == start.y) && MK_PuzzleDirUtility::GetDir(start, cell) == dir;
  }

  // Counts along the line only, which keeps parallel lines in step. With the trigger at (4,4), a
  // vertical line shifted by 1 starts at (5,4) in step 0, and (5,6) on it gets step 2.
  int GetIndex(const Block* baseBlock, const Block* compareNode) const override {
    const FastVector2Int gap = compareNode->Coord - baseBlock->Coord;
    return std::abs(isVer ? gap.y : gap.x);
  }

 private:
  bool isVer;
  PuzzleDir dir;
  int offset;
};

/// Every cell, in square rings around the trigger.
class PatternFuncAll : public MK_PatternFunc {
 public:
  bool Compare(const Block*, const Block*) const override { return true; }

  int GetIndex(const Block* baseBlock, const Block* compareNode) const override {
    const FastVector2Int gap = compareNode->Coord - baseBlock->Coord;
    return std::max(std::abs(gap.x), std::abs(gap.y));
  }
};

/// Rows of given widths, centred on the trigger's column.
class PatternFunArea : public PatternFuncAll {
 public:
  PatternFunArea(Table offset, Table range) : rows_(offset), widths_(range) {}

  // Half the width, rounded down, is the reach to either side: width 5 allows gaps from -2 to 2,
  // width 1 just the trigger's column. The index found in `rows_` is used for `widths_`, so both
  // must be equally long, which SetupPatterns checks.
  bool Compare(const Block* baseBlock, const Block* compareNode) const override {
    const FastVector2Int gap = compareNode->Coord - baseBlock->Coord;
    const auto row = std::ranges::find(rows_, gap.y);
    return row != rows_.end() && std::abs(gap.x) <= widths_[row - rows_.begin()] / 2;
  }

 private:
  Table rows_;
  Table widths_;
};

// Cells that share the trigger's preset group and hold a node, in the ring steps of the base
// class.
class PatternFuncSamePresetGroup : public PatternFuncAll {
 public:
  bool Compare(const Block* baseBlock, const Block* compareNode) const override {
    return compareNode->StayingNode && compareNode->PresetGroupID == baseBlock->PresetGroupID;
  }
};

// Normal nodes of one colour. GetIndex is not overridden, so they all fall in step 0 however far
// away they are. The colour None hits nothing.
class PatternFuncColor : public MK_PatternFunc {
 public:
  explicit PatternFuncColor(NodeValue value) : mValue(value) {}

  bool Compare(const Block*, const Block* compareNode) const override {
    const MK_PuzzleNodeInstance* node = compareNode->StayingNode;
    return mValue != NodeValue::None && node && node->IsNormalNode() && node->Value == mValue;
  }

 private:
  NodeValue mValue;
};

}  // namespace

MK_PuzzlePatternGroup::MK_PuzzlePatternGroup(Block* trigger, Pattern pat, Table offset, Table range,
                                             NodeValue value, bool includeSelf) {
  CollectBlockInfo(trigger, SetupPatterns(pat, offset, range, value), includeSelf);
}

MK_PuzzlePatternGroup::Patterns MK_PuzzlePatternGroup::SetupPatterns(Pattern pat, Table offset, Table range,
                                                                     NodeValue value) {
  Patterns patterns;
  // A mismatch leaves no tests, so at most the trigger is hit. Lines need a range table of the
  // right length too, though they do not read it.
  if (offset.size() != range.size()) {
    GameDebug::LogError("Offset not matching range when setting up Pattern");
  } else if (IsLine(pat)) {
    const PuzzleDir dir = MK_PuzzleDirUtility::PatternToOrientation(pat);
    for (int shift : offset) patterns.push_back(std::make_unique<PatternFunLineDir>(dir, shift));
  } else if (pat == Pattern::Cross || pat == Pattern::Area) {
    patterns.push_back(std::make_unique<PatternFunArea>(offset, range));
  } else if (pat == Pattern::NodeColor) {
    patterns.push_back(std::make_unique<PatternFuncColor>(value));
  } else if (pat == Pattern::All) {
    patterns.push_back(std::make_unique<PatternFuncAll>());
  } else if (pat == Pattern::PresetGroupID) {
    patterns.push_back(std::make_unique<PatternFuncSamePresetGroup>());
  }
  return patterns;
}

void MK_PuzzlePatternGroup::CollectBlockInfo(Block* triggerBlock, const Patterns& patterns,
                                             bool includeSelf) {
  for (Block* cell : triggerBlock->ParentBoard->ActiveBlocks()) {
    if (cell == triggerBlock) {
      if (includeSelf) AddBlock(cell, 0);
      continue;
    }
    // The first matching test decides, so a cell that several tests match is still added once.
    const auto hit =
        std::ranges::find_if(patterns, [&](const auto& test) { return test->Compare(triggerBlock, cell); });
    if (hit != patterns.end()) AddBlock(cell, (*hit)->GetIndex(triggerBlock, cell));
  }
  // Reads the finished BlockList, so it must follow the loop.
  BlockInfo.ExtraBlockList = MK_ExtraPopListFinder::InitExtraPopList(BlockList);
}

void MK_PuzzlePatternGroup::AddBlock(Block* blockInstance, int index) {
  BlockInfo.AddMainPopListItem(index, blockInstance);
  BlockList.push_back(blockInstance);
}

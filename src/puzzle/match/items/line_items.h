#pragma once

#include <array>
#include <limits>

#include "puzzle/match/items/item_node.h"

/// Clears its row (`H1`) or its column (`V1`).
class MK_PuzzleItemNodeLine : public MK_PuzzleItemNodeInstance {
 public:
  using MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance;

 private:
  void TriggerItemPop() override;
};

/// Two line items together: its row and its column.
class MK_PuzzleItemNodeMergeLineLine : public MK_PuzzleItemNodeInstance {
 public:
  using MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance;

 private:
  void TriggerItemPop() override;
};

/// A line item with an area item: three rows, then three columns.
class MK_PuzzleItemNodeMergedLineArea : public MK_PuzzleItemNodeInstance {
 public:
  /// One of three parallel lines.
  struct Lane {
    /// From the item to where the line starts.
    FastVector2Int shift;
    MK_PuzzlePatternGroup::Table offset;
  };
  using Lanes = std::array<Lane, 3>;

  MK_PuzzleItemNodeMergedLineArea(MK_PuzzlePatternGroup::Pattern pattern, MK_NodeKey* key,
                                  const MK_ItemKey& itemKey, MK_PuzzleBlockInstance* block)
      : MK_PuzzleItemNodeInstance(pattern, key, itemKey, block), startPopBlock(block) {}

  /// The lanes of a line pattern, the middle one first.
  static const Lanes& PatternDictionary(MK_PuzzlePatternGroup::Pattern pattern);
  /// The way that a line pattern runs.
  static FastVector2Int PatternDirDic(MK_PuzzlePatternGroup::Pattern pattern);

 private:
  void TriggerItemPop() override;
  void PopHorizontal();
  void PopVertical();
  void GenerateDirPopGroup(MK_PuzzlePatternGroup::Pattern pattern);

  /// Shared by all twelve lines; negative until the first has one.
  int groupID = std::numeric_limits<int>::min();
  /// Where it was made. All its lines start here.
  MK_PuzzleBlockInstance* const startPopBlock;
};

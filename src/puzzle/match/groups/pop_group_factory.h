#pragma once

#include <vector>

#include "puzzle/match/pop_group.h"

/// Decides what a swap sets off.
class MK_PuzzlePopGroupFactory {
 public:
  using Groups = std::vector<MK_PuzzlePopGroup*>;

  /// Call it with the nodes already exchanged, unless a colour clear met another item. The list may be empty.
  static Groups GetPopGroupForSwitchPair(MK_PuzzleBlockInstance* srcBlock, MK_PuzzleBlockInstance* dstBlock);
  /// For the exchange glove, under which items do not go off.
  static Groups GetPopGroupForFreeSwitchPair(MK_PuzzleBlockInstance* srcBlock,
                                             MK_PuzzleBlockInstance* dstBlock);
  /// The blast of an area item on that cell. Null for any other pattern.
  static MK_PuzzlePopGroup* CreatPuzzlePopGroup(MK_PuzzlePatternGroup::Pattern pattern,
                                                MK_PuzzleBlockInstance* blockInstance);
};

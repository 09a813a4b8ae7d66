#pragma once

#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

/// The cell tests that all searches for matches share. A point outside the board fails them all.
class MK_MatchHelper {
 public:
  /// Both cells hold normal nodes of one colour, and nothing keeps them from matching.
  static bool IsCanMatch(FastVector2Int point1, FastVector2Int point2, MK_PuzzleBoard* board,
                         bool needActive);
  /// The cell, empty or not, can take part in a swap.
  static bool IsCanMoveBlock(FastVector2Int point, MK_PuzzleBoard* board);
  /// A shape may be laid over the cell.
  static bool IsLegalBlock(FastVector2Int point, MK_PuzzleBoard* board);
  static bool IsNormalNode(FastVector2Int point, MK_PuzzleBoard* board);
};

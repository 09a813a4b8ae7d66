#pragma once

#include <vector>

#include "puzzle/core/types.h"

/// Fills a new board so that it has no ready match and at least one move.
class MK_InitNodes {
 public:
  /// Places the level's fixed nodes, plants a move that makes each of `itemTypes` (None is a plain move), and
  /// fills the rest. False when it had to give up on either promise.
  static bool GenerateNodes(MK_PuzzleBoard* board, const std::vector<NodeType>& itemTypes);
  static bool HasPopableItemOnBoard(MK_PuzzleBoard* board);
};

#pragma once

#include "puzzle/core/types.h"

/// The reshuffle of a board without a move.
class MK_RePlaceNode {
 public:
  /// Rearranges the current region's nodes, in the model alone, so that there is a move. Only as a last
  /// resort does it leave a ready match. False, with every node back in its cell, when no move can be made
  /// from them.
  static bool GetLegalReplace(MK_PuzzleBoard* board);
  /// Whether a reshuffle could make a move, with every node left in its cell.
  static bool CanPlantAMove(MK_PuzzleBoard* board);
};

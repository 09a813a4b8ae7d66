#pragma once

#include "puzzle/core/types.h"

/// Cells that belong together, such as the two that a popcorn bar lands on.
struct PuzzleBlockGroup {
  /// The mean of the cells' places in the world.
  Vec3 MiddlePosition() const;

  BlockList Members;
  int Score = 0;
  PuzzleDir Dir = PuzzleDir::Right;
};

/*
 * Holds a placeholder whose Pop takes a block and a direction and does nothing.
 */
#pragma once

#include "puzzle/core/types.h"

// TODO(unbuilt)
class MK_WallPaperManager {
 public:
  void Pop(MK_PuzzleBlockInstance*, PuzzleDir) {}
};

#pragma once

#include "puzzle/core/types.h"

class MK_BlockPuzzleState;
class MK_GamePuzzleState;
class MK_NodePuzzleState;

/// Makes layers and their views, from one table with a row for each kind.
/// Each operation gives null for a kind that it does not handle. The caller adds the layer to its list.
class PopableStatusFactory {
 public:
  static MK_BlockPuzzleState* CreatePopable(const MK_PopableElementConfig& config,
                                            MK_PuzzleBlockInstance* block);
  static MK_NodePuzzleState* CreatePopable(const MK_PopableElementConfig& config,
                                           MK_PuzzleNodeInstance* node);
  /// A drop that a launcher throws.
  static MK_NodePuzzleState* CreatePopable(PopableElementType type, MK_PuzzleNodeInstance* node);
  /// Spawns the view from its pool. Only a paint drop's depends on the colour.
  static MK_GamePuzzleState* CreateGamePopable(PopableElementType type, NodeValue value);
};

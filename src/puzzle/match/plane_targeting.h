#pragma once

#include <vector>

#include "puzzle/core/types.h"

/// A score for each cell of the current region, in the region's order.
class ScorePanel {
 public:
  struct Entry {
    MK_PuzzleBlockInstance* block;
    int score;
  };

  /// Null for a cell outside the region.
  Entry* Find(const MK_PuzzleBlockInstance* block);
  /// 0 for a cell outside the region.
  int ScoreOf(const MK_PuzzleBlockInstance* block) const;

  std::vector<Entry> Entries;
};

/// Chooses where planes fly, and remembers where the flying ones are heading.
class MK_PlaneUtility {
 public:
  static constexpr int INVALID_BLOCK_SCORE = -1000000;
  static constexpr int TARGETING_BLOCK_SCORE = -10;

  /// The best `count` cells for planes that start on `trigger`, drawn at random among equals.
  static BlockList GetTargetBlock(MK_PuzzleBoard* board, const MK_PuzzleBlockInstance* trigger, int count);
  /// How much each cell would help with the targets that are left.
  static ScorePanel GetScorePanel(MK_PuzzleBoard* board, const MK_PuzzleBlockInstance* trigger);

  /// A node that spans several cells is targeted as a whole.
  static void AddTargetingBlock(MK_PuzzleBlockInstance* block);
  static void RemoveTargetingBlock(MK_PuzzleBlockInstance* block);
  static const BlockList& GetAllTargetingBlock();
  static bool IsPlaneFlying() { return !GetAllTargetingBlock().empty(); }
};

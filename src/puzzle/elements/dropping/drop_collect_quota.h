#pragma once

#include <deque>
#include <limits>
#include <vector>

#include "puzzle/core/level/level_data.h"

class MK_PuzzleTargetHandler;

/// Rations a region's drop-collect pieces: a cap on the board, no more than the target needs, one a move, and
/// the drop sets in turn.
class MK_PuzzleBlockDropGenerator {
 public:
  /// Moves between two pieces.
  static constexpr int DropCollectGap = 1;

  /// Once the start-up nodes stand.
  void Init(const BlockList& blocks, const MK_PuzzleTargetHandler& targets,
            const std::vector<MK_LevelData::DropSetConfig>& dropSets);

  bool CanDropCollect(int setId, int leftStep) const;
  /// A piece was created.
  void UseDrop(int setId, int leftStep);
  /// A piece leaves. The first to leave a full board is not replaced in the same move.
  void DropCollectDropOut(int leftStep);

 private:
  /// The moves left when a piece was last created.
  int LastGeneratorDropStep = std::numeric_limits<int>::max();
  int _needDropCollectCount = -1;
  /// The pieces on the board.
  int _preDropCollect = 0;
  int _canDropCount = 3;
  /// The sets of the latest pieces, oldest first.
  std::deque<int> _dropCollectQueue;
  int _canDropCollectSetCount = -1;
  /// A piece has left since the board was last full.
  bool _startDrop = false;
};

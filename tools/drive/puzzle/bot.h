#pragma once

#include <optional>

#include "engine/base/random.h"
#include "puzzle/core/types.h"

/// Chooses moves as a sensible beginner does: it likes what the level asks for, larger shapes and items,
/// looks no further than one move, and now and then overlooks the best one. It only reads the board.
class Bot {
 public:
  /// A swap, or a double tap when both cells are the same.
  struct Move {
    MK_PuzzleBlockInstance* from = nullptr;
    MK_PuzzleBlockInstance* to = nullptr;
  };

  explicit Bot(uint64_t seed) : random_(seed) {}

  /// Among the nodes that are at rest. None when they offer no move.
  std::optional<Move> Choose(MK_PuzzleBoard* board);

 private:
  Random random_;
};

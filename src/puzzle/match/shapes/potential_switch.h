#pragma once

#include <array>
#include <optional>
#include <vector>

#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

/// A move that the player could make. For a tap on an item, both positions are its cell.
struct PotentialSwitch {
  /// None for a move that completes a shape, Normal for a move with an item.
  NodeType ItemType = NodeType::Normal;
  FastVector2Int MatchPositionTo;
  FastVector2Int MatchPositionFrom;
  /// The shape's cells that match already. Empty for a move with an item.
  std::vector<FastVector2Int> MatchList;
};

/// Searches the current region for moves.
class MK_PotentialPopGroup {
 public:
  using Coords = std::vector<FastVector2Int>;

  static inline const std::array<FastVector2Int, 4> DirectionList{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

  /// The hint: the best shape that one swap makes, leftmost then lowest; failing that, a move with an item.
  static std::optional<PotentialSwitch> GetPotentialSwitch(MK_PuzzleBoard* board);
  static std::optional<PotentialSwitch> GetItemSwitch(MK_PuzzleBoard* board);
  static std::optional<PotentialSwitch> GetTwoItemSwitch(MK_PuzzleBoard* board);
  /// A swap of two items if there is one, else the shape move that scores best.
  static std::optional<PotentialSwitch> GetHighScoreSwitch(MK_PuzzleBoard* board);
  static std::vector<PotentialSwitch> GetAllSwitch(MK_PuzzleBoard* board);
  static int GetScore(MK_PuzzleBoard* board, const PotentialSwitch& potentialSwitch);

  /// The swap that completes `pattern` laid at `matchPoint`, when exactly one of its cells is missing.
  static std::optional<PotentialSwitch> Match(const Coords& pattern, FastVector2Int matchPoint,
                                              MK_PuzzleBoard* board);
  /// The neighbour of the gap that can bring a node of the colour at `valuePoint`.
  static std::optional<FastVector2Int> TryMatchFromMove(const Coords& pattern, FastVector2Int matchToPoint,
                                                        FastVector2Int matchPoint, FastVector2Int valuePoint,
                                                        MK_PuzzleBoard* board);
  static bool NotInPattern(const Coords& pattern, FastVector2Int fromPoint, FastVector2Int matchPoint);
};

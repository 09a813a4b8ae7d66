#pragma once

#include <functional>
#include <vector>

#include "puzzle/match/shapes/match_pattern.h"

/// Finds where a move can be planted: a shape with one cell shifted aside, so that one swap completes it.
class MK_PlaceNodes {
 public:
  /// Tries to give the cells one colour. It undoes its work when it fails.
  using Check = std::function<bool(const BlockList&)>;

  /// Tries the shapes all over the current region, from a random start. The planted cells, or empty.
  static BlockList GetPotentialPlace(const std::vector<MatchPattern>& patternList, const Check& check,
                                     MK_PuzzleBoard* board);

 private:
  static BlockList GetPotentialPlaceIn(const MatchPattern& matchPattern, FastVector2Int matchPoint,
                                       const Check& check, MK_PuzzleBoard* board);
  static bool CanMatchFromPoint(FastVector2Int matchPoint, const std::vector<FastVector2Int>& patternList,
                                FastVector2Int matchToPoint, FastVector2Int matchFromPoint,
                                MK_PuzzleBoard* board);
};

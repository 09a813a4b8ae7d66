/*
 * Looks for a place where one swap would complete a match, trying shapes and anchors until the
 * caller's check accepts a set of cells. For each anchor it gathers the shape's cells, then
 * exchanges one of them for a neighbour outside the shape, from which a node could move in. The
 * board is only read here; giving the cells their nodes is the work of the check.
 */
#include "puzzle/core/fill/place_nodes.h"

#include <algorithm>

#include "foundation/random.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/match/shapes/match_helper.h"
#include "puzzle/match/shapes/potential_switch.h"

using OrvaneFramework::TorvikRandom;

BlockList MK_PlaceNodes::GetPotentialPlace(const std::vector<MatchPattern>& patternList, const Check& check,
                                           MK_PuzzleBoard* board) {
  const FastRectInt& rect = board->ActiveRect();
  const int count = static_cast<int>(patternList.size());
  // Only the starting points are random. The modulo wraps each index, so every shape and anchor is
  // tried once before the search gives up: with 3 shapes and a start of 2, the order is 2, 0, 1.
  const int first_shape = TorvikRandom::Range(0, count);
  const int first_column = TorvikRandom::Range(0, rect.width);
  const int first_row = TorvikRandom::Range(0, rect.height);

  for (int i = 0; i < count; ++i) {
    for (int column = 0; column < rect.width; ++column) {
      for (int row = 0; row < rect.height; ++row) {
        const FastVector2Int anchor(rect.xMin + (first_column + column) % rect.width,
                                    rect.yMin + (first_row + row) % rect.height);
        BlockList planted = GetPotentialPlaceIn(patternList[(first_shape + i) % count], anchor, check, board);
        if (!planted.empty()) return planted;
      }
    }
  }
  return {};
}

BlockList MK_PlaceNodes::GetPotentialPlaceIn(const MatchPattern& matchPattern, FastVector2Int matchPoint,
                                             const Check& check, MK_PuzzleBoard* board) {
  BlockList cells;
  for (FastVector2Int offset : matchPattern.PriorityList) {
    if (!MK_MatchHelper::IsLegalBlock(matchPoint + offset, board)) return {};
    cells.push_back(board->GetBlock(matchPoint + offset));
  }

  const int count = static_cast<int>(matchPattern.MatchPointList.size());
  const int first = TorvikRandom::Range(0, count);
  for (int k = 0; k < count; ++k) {
    const FastVector2Int to = matchPoint + matchPattern.MatchPointList[(first + k) % count];
    for (FastVector2Int step : MK_PotentialPopGroup::DirectionList) {
      if (!CanMatchFromPoint(matchPoint, matchPattern.PriorityList, to, to + step, board)) continue;
      // For a row (0,0), (1,0), (2,0) with `to` at (2,0) and a step of (0,1), the check gets
      // (0,0), (1,0), (2,1).
      std::erase(cells, board->GetBlock(to));
      cells.push_back(board->GetBlock(to + step));
      if (check(cells)) return cells;
      // Puts the shape's own cell back, so that the next step starts from the whole shape again;
      // only the order has changed.
      cells.back() = board->GetBlock(to);
    }
  }
  return {};
}

bool MK_PlaceNodes::CanMatchFromPoint(FastVector2Int matchPoint,
                                      const std::vector<FastVector2Int>& patternList,
                                      FastVector2Int matchToPoint, FastVector2Int matchFromPoint,
                                      MK_PuzzleBoard* board) {
  // A source inside the shape would leave a hole there when it moved.
  return MK_PotentialPopGroup::NotInPattern(patternList, matchFromPoint, matchPoint) &&
         board->IsCoordActive(matchFromPoint) && MK_MatchHelper::IsCanMoveBlock(matchFromPoint, board) &&
         MK_MatchHelper::IsCanMoveBlock(matchToPoint, board) &&
         board->GetBlock(matchToPoint)
             ->CanMoveInDir(board->GetBlock(matchFromPoint),
                            MK_PuzzleDirUtility::GetDir(matchToPoint, matchFromPoint));
}

/*
 * Answers yes-or-no questions about board cells, each looked up afresh by its point. One test
 * compares two cells; the others judge one cell for a swap, for laying a shape over it, or for the
 * kind of node it holds. No answer is stored, so each holds only until the board changes.
 */
#include "puzzle/match/shapes/match_helper.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"

namespace {

bool OffersMatch(const MK_PuzzleBlockInstance* cell, bool needActive) {
  return (needActive ? cell->IsActiveSceneBlock() : cell->IsSceneBlock()) &&
         cell->StayingNode->IsNormalNode() && cell->CanAllStatusCanMatch();
}

}  // namespace

bool MK_MatchHelper::IsCanMatch(FastVector2Int point1, FastVector2Int point2, MK_PuzzleBoard* board,
                                bool needActive) {
  const MK_PuzzleBlockInstance* first = board->GetBlock(point1);
  if (!first || !first->StayingNode) return false;
  const MK_PuzzleBlockInstance* second = board->GetBlock(point2);
  if (!second || !second->StayingNode) return false;
  // The checks above must come first, because the colour comparison and OffersMatch both
  // dereference StayingNode. Given the same point twice, this asks whether that one cell can match
  // at all.
  return first->StayingNode->Value == second->StayingNode->Value && OffersMatch(first, needActive) &&
         OffersMatch(second, needActive);
}

bool MK_MatchHelper::IsCanMoveBlock(FastVector2Int point, MK_PuzzleBoard* board) {
  const MK_PuzzleBlockInstance* cell = board->GetBlock(point);
  if (!cell || !cell->IsSceneBlock() || !cell->CanAllPopableSwitch()) return false;
  const MK_PuzzleNodeInstance* node = cell->StayingNode;
  return !node || (node->CanAllPopableSwitch() && node->BasicProp->CanMove);
}

bool MK_MatchHelper::IsLegalBlock(FastVector2Int point, MK_PuzzleBoard* board) {
  const MK_PuzzleBlockInstance* cell = board->GetBlock(point);
  if (!cell || !cell->IsActiveSceneBlock() || !cell->CanAllStatusCanMatch()) return false;
  // An empty cell passes, while a node that cannot move rules its cell out.
  return !cell->StayingNode || cell->StayingNode->CanMove();
}

bool MK_MatchHelper::IsNormalNode(FastVector2Int point, MK_PuzzleBoard* board) {
  const MK_PuzzleNodeInstance* node = board->GetNodeIn(point);
  return node && node->IsNormalNode();
}

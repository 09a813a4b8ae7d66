/*
 * Searches a board for moves by laying each catalogue shape at each position and looking for
 * placements where one cell is missing and a neighbour can supply it. ShapeMoves drives this
 * through Match, which finds the gap, and TryMatchFromMove, which finds the node to fill it. Moves
 * with items come from a separate search over cells that hold swappable items. The public queries
 * differ in how they combine and rank these two sources. None of them makes the move; they only
 * report positions.
 */
#include "puzzle/match/shapes/potential_switch.h"

#include <algorithm>
#include <limits>

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/plane_targeting.h"
#include "puzzle/match/shapes/match_helper.h"
#include "puzzle/match/shapes/match_pattern.h"

namespace {

using Block = MK_PuzzleBlockInstance;

PotentialSwitch ItemMove(FastVector2Int from, FastVector2Int to) {
  return {.ItemType = NodeType::Normal, .MatchPositionTo = to, .MatchPositionFrom = from, .MatchList = {}};
}

bool HoldsSwappableNode(const Block* cell) {
  return cell->StayingNode && cell->StayingNode->CanAllPopableSwitch() && cell->CanAllStatuesSwitch();
}

/// The normal node or item one `step` away that the node on `cell` may be swapped with.
const MK_PuzzleNodeInstance* PartnerOf(const Block* cell, FastVector2Int step) {
  const Block* other = cell->ParentBoard->GetBlock(cell->Coord + step);
  if (!other || !HoldsSwappableNode(other)) return nullptr;
  if (!cell->CanMoveInDir(other, MK_PuzzleSwitchHelper::ConvertPointToDir(step))) return nullptr;
  return other->StayingNode->IsNormalNode() || other->StayingNode->IsItemNode() ? other->StayingNode
                                                                                : nullptr;
}

/// Column by column, each from the bottom.
BlockList SwappableItemCells(MK_PuzzleBoard* board) {
  BlockList cells = board->ActiveBlocks();
  std::erase_if(
      cells, [](const Block* cell) { return !HoldsSwappableNode(cell) || !cell->StayingNode->IsItemNode(); });
  // The sort must be stable: it orders by column only, and the order within a column is the one
  // that ActiveBlocks gave.
  std::ranges::stable_sort(cells, {}, [](const Block* cell) { return cell->Coord.x; });
  return cells;
}

/// Best shape first, then from the left, then from the bottom.
std::vector<PotentialSwitch> ShapeMoves(MK_PuzzleBoard* board, bool firstOnly) {
  std::vector<PotentialSwitch> moves;
  for (const MatchPattern& shape : MK_MatchPatternManager::Instance()->GetShapeList()) {
    for (int x = 0; x < board->Width; ++x) {
      for (int y = 0; y < board->Height; ++y) {
        // One swap can be listed several times, because a swap that completes a line of five may
        // also complete a line of three inside it.
        std::optional<PotentialSwitch> move = MK_PotentialPopGroup::Match(shape.PriorityList, {x, y}, board);
        if (!move) continue;
        moves.push_back(std::move(*move));
        if (firstOnly) return moves;
      }
    }
  }
  return moves;
}

}  // namespace

std::optional<PotentialSwitch> MK_PotentialPopGroup::GetPotentialSwitch(MK_PuzzleBoard* board) {
  const std::vector<PotentialSwitch> moves = ShapeMoves(board, true);
  return moves.empty() ? GetItemSwitch(board) : moves.front();
}

std::optional<PotentialSwitch> MK_PotentialPopGroup::Match(const Coords& pattern, FastVector2Int matchPoint,
                                                           MK_PuzzleBoard* board) {
  if (pattern.size() < 2) return std::nullopt;
  const auto cell = [&](size_t i) { return matchPoint + pattern[i]; };

  // Cells are compared with the first one until that proves to be the odd one out. With red, blue,
  // blue, cell 1 fails against cell 0 but cell 2 agrees with cell 1, so the gap is cell 0 and blue
  // becomes the colour. With red, blue, red, the gap is cell 1 and red stays.
  FastVector2Int color_point = cell(0);
  std::optional<FastVector2Int> gap;
  for (size_t i = 1; i < pattern.size(); ++i) {
    if (MK_MatchHelper::IsCanMatch(color_point, cell(i), board, true)) continue;
    // One swap brings only one node into the pattern, so a second misfit rules the placement out.
    // Red, blue, green ends here at cell 2.
    if (gap) return std::nullopt;
    const bool key_is_gap =
        i == 1 && pattern.size() > 2 && MK_MatchHelper::IsCanMatch(cell(2), cell(1), board, true);
    gap = cell(key_is_gap ? 0 : i);
    if (key_is_gap) color_point = cell(1);
  }
  // Without a gap the shape is complete already and needs no swap. IsCanMoveBlock also proves that
  // the gap lies on the board, which TryMatchFromMove relies on when it dereferences that cell.
  if (!gap || !MK_MatchHelper::IsCanMoveBlock(*gap, board)) return std::nullopt;
  const std::optional<FastVector2Int> from = TryMatchFromMove(pattern, *gap, matchPoint, color_point, board);
  if (!from) return std::nullopt;

  PotentialSwitch move{
      .ItemType = NodeType::None, .MatchPositionTo = *gap, .MatchPositionFrom = *from, .MatchList = {}};
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (cell(i) != *gap) move.MatchList.push_back(cell(i));
  }
  return move;
}

std::optional<FastVector2Int> MK_PotentialPopGroup::TryMatchFromMove(const Coords& pattern,
                                                                     FastVector2Int matchToPoint,
                                                                     FastVector2Int matchPoint,
                                                                     FastVector2Int valuePoint,
                                                                     MK_PuzzleBoard* board) {
  const Block* gap = board->GetBlock(matchToPoint);
  std::optional<FastVector2Int> source;
  for (FastVector2Int step : DirectionList) {
    const FastVector2Int from = matchToPoint + step;
    // A node taken from inside the pattern would fill one gap and open another, so those cells are
    // left out. IsCanMoveBlock must come before CanMoveInDir, as it rejects points off the board,
    // whose block would be null.
    if (NotInPattern(pattern, from, matchPoint) && MK_MatchHelper::IsCanMoveBlock(from, board) &&
        gap->CanMoveInDir(board->GetBlock(from), MK_PuzzleSwitchHelper::ConvertPointToDir(step)) &&
        MK_MatchHelper::IsCanMatch(valuePoint, from, board, true)) {
      // The loop runs on, so the last direction that fits wins. If the nodes to the left and above
      // both fit, the one above is taken, because {0, 1} is last in DirectionList.
      source = from;
    }
  }
  return source;
}

bool MK_PotentialPopGroup::NotInPattern(const Coords& pattern, FastVector2Int fromPoint,
                                        FastVector2Int matchPoint) {
  // The pattern holds offsets, so the point is made relative first. With matchPoint (3,2), the
  // point (3,4) becomes (0,2), which is part of an upright line of three.
  return std::ranges::find(pattern, fromPoint - matchPoint) == pattern.end();
}

std::optional<PotentialSwitch> MK_PotentialPopGroup::GetItemSwitch(MK_PuzzleBoard* board) {
  for (const Block* cell : SwappableItemCells(board)) {
    // Items other than All need no partner, so the first one found is offered as a tap. An All
    // item counts only if a neighbour can be swapped with it; otherwise the search goes on to the
    // next cell.
    if (cell->StayingNode->Type != NodeType::All) return ItemMove(cell->Coord, cell->Coord);
    for (FastVector2Int step : DirectionList) {
      if (PartnerOf(cell, step)) return ItemMove(cell->Coord, cell->Coord + step);
    }
  }
  return std::nullopt;
}

std::optional<PotentialSwitch> MK_PotentialPopGroup::GetTwoItemSwitch(MK_PuzzleBoard* board) {
  for (const Block* cell : board->GetActiveItemBlocks(NodeType::None)) {
    if (!HoldsSwappableNode(cell)) continue;
    for (FastVector2Int step : DirectionList) {
      const MK_PuzzleNodeInstance* partner = PartnerOf(cell, step);
      // PartnerOf also accepts normal nodes, which are not wanted here.
      if (partner && partner->IsItemNode()) return ItemMove(cell->Coord, cell->Coord + step);
    }
  }
  return std::nullopt;
}

int MK_PotentialPopGroup::GetScore(MK_PuzzleBoard* board, const PotentialSwitch& potentialSwitch) {
  constexpr int kCostOfACell = 999;
  const Block* gap = board->GetBlock(potentialSwitch.MatchPositionTo);
  const ScorePanel panel = MK_PlaneUtility::GetScorePanel(board, gap);
  int score = panel.ScoreOf(gap);
  // Each cell that already matches adds its panel score less 999, while the gap adds its score in
  // full. A gap of 10 with cells of 1000 and 1005 gives 10 + 1 + 6 = 17. A longer shape therefore
  // gains only from cells that score above 999.
  for (FastVector2Int point : potentialSwitch.MatchList)
    score += panel.ScoreOf(board->GetBlock(point)) - kCostOfACell;
  return score;
}

std::optional<PotentialSwitch> MK_PotentialPopGroup::GetHighScoreSwitch(MK_PuzzleBoard* board) {
  // A swap of two items wins without being scored. Moves with a single item are not considered, so
  // the result can be empty while GetItemSwitch still finds one.
  std::optional<PotentialSwitch> best = GetTwoItemSwitch(board);
  if (best) return best;
  int best_score = std::numeric_limits<int>::min();
  for (const PotentialSwitch& move : ShapeMoves(board, false)) {
    const int score = GetScore(board, move);
    // On a tie the earlier move stays, and with it the better shape, since ShapeMoves lists the
    // best shapes first. Starting from the lowest int lets negative totals compete as well.
    if (score <= best_score) continue;
    best = move;
    best_score = score;
  }
  return best;
}

std::vector<PotentialSwitch> MK_PotentialPopGroup::GetAllSwitch(MK_PuzzleBoard* board) {
  std::vector<PotentialSwitch> moves = ShapeMoves(board, false);
  for (const Block* cell : SwappableItemCells(board)) {
    // An All item is listed only with a partner, whereas other items also get a tap on their own
    // cell. Two neighbouring items can each list the other, so their swap may appear once in each
    // direction.
    const bool goes_off_alone = cell->StayingNode->Type != NodeType::All;
    for (FastVector2Int step : DirectionList) {
      const FastVector2Int to = cell->Coord + step;
      if (PartnerOf(cell, step) || (goes_off_alone && !board->GetNodeIn(to)))
        moves.push_back(ItemMove(cell->Coord, to));
    }
    if (goes_off_alone) moves.push_back(ItemMove(cell->Coord, cell->Coord));
  }
  return moves;
}

/*
 * Turns the shape catalogue into bit masks at construction and then tests cells against them. Each
 * shape is shifted so that each of its cells in turn sits at the origin, the distinct offsets are
 * numbered, and each shifted shape becomes a mask of those numbers. shapeList and bitPattern share
 * their index, so a mask that fits leads straight to its cells and item.
 */
#include "puzzle/match/shapes/pop_group_changer.h"

#include <algorithm>

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/match/shapes/match_helper.h"

// Members are initialised in the order of their declaration, and each of these needs the ones
// before it. The distinct offsets must not exceed 64, the width of a mask.
MK_PuzzlePopGroupChanger::MK_PuzzlePopGroupChanger()
    : shapeList(GetShapeList(MK_MatchPatternManager::Instance()->GetShapeList())),
      matchCoord(GetMatchCoord(shapeList)),
      bitPattern(GetBitPattern(shapeList, matchCoord)) {}

ShapeMatch MK_PuzzlePopGroupChanger::MakeGroup(const MK_PuzzleBlockInstance* triggle, bool needActive) const {
  if (!triggle || !triggle->StayingNode) return {};
  MK_PuzzleBoard* board = triggle->ParentBoard;

  uint64_t matching = 0;
  for (size_t k = 0; k < matchCoord.size(); ++k) {
    if (MK_MatchHelper::IsCanMatch(triggle->Coord, triggle->Coord + matchCoord[k], board, needActive)) {
      matching |= uint64_t{1} << k;
    }
  }
  for (size_t i = 0; i < bitPattern.size(); ++i) {
    // A mask fits when none of its bits is unmatched: 0111 against 0101 leaves 0010, so that shape
    // is passed over.
    if ((bitPattern[i] & ~matching) != 0) continue;
    return {GetPopList(shapeList[i].PriorityList, triggle->Coord, board), shapeList[i].ItemType};
  }
  return {};
}

std::vector<MatchPattern> MK_PuzzlePopGroupChanger::GetShapeList(
    const std::vector<MatchPattern>& patternLists) {
  std::vector<MatchPattern> anchored;
  for (const MatchPattern& shape : patternLists) {
    // The key cell is the first anchor, so when one orientation fits in several ways, the asking
    // cell becomes the key cell if it can.
    for (FastVector2Int anchor : shape.PriorityList) {
      anchored.push_back({shape.ItemType, shape.PriorityList, {}});
      for (FastVector2Int& cell : anchored.back().PriorityList) cell = cell - anchor;
    }
  }
  return anchored;
}

MK_PuzzlePopGroupChanger::Coords MK_PuzzlePopGroupChanger::GetMatchCoord(
    const std::vector<MatchPattern>& patternLists) {
  Coords offsets;
  for (const MatchPattern& shape : patternLists) {
    for (FastVector2Int offset : shape.PriorityList) {
      if (std::ranges::find(offsets, offset) == offsets.end()) offsets.push_back(offset);
    }
  }
  return offsets;
}

std::vector<uint64_t> MK_PuzzlePopGroupChanger::GetBitPattern(const std::vector<MatchPattern>& patternLists,
                                                              const Coords& matchCoord) {
  std::vector<uint64_t> masks;
  for (const MatchPattern& shape : patternLists) {
    uint64_t& mask = masks.emplace_back();
    for (FastVector2Int offset : shape.PriorityList) {
      mask |= uint64_t{1} << (std::ranges::find(matchCoord, offset) - matchCoord.begin());
    }
  }
  return masks;
}

BlockList MK_PuzzlePopGroupChanger::GetPopList(const Coords& patterns, FastVector2Int position,
                                               MK_PuzzleBoard* board) {
  BlockList cells;
  // For MakeGroup no pointer here is null, since IsCanMatch has already passed for each of these
  // cells.
  for (FastVector2Int offset : patterns) cells.push_back(board->GetBlock(position + offset));
  return cells;
}

/*
 * Walks a loaded level from the whole down to single regions and throws at the first limit broken,
 * so a level with several faults reports one at a time. The region total over all boards comes
 * first, and then, board by board, the grid, the count of field cells, the regions and the offset.
 * `HasRoomForAMove` is asked only about a region whose size has passed, which keeps its search
 * small.
 */
#include "puzzle/core/level/level_size.h"

#include "foundation/utility/grid.h"

namespace {

/// A swap makes a match only where three cells lie in a line and a fourth touches one of them: the swap
/// brings a node in from it. The last node of a 2 by 2 square comes in the same way.
bool HasRoomForAMove(const MK_GameLevelData& board, const Rect& rect) {
  // The bounds come first, so a cell outside the region is never looked up; `max` itself is
  // already outside. The region must lie within the grid, because the index is checked against
  // nothing else.
  const auto open = [&](FastVector2Int at) {
    return at.x >= rect.min.x && at.x < rect.max.x && at.y >= rect.min.y && at.y < rect.max.y &&
           board.PuzzleBlocks[board.CoordToIndex(at.x, at.y)].IsInField();
  };
  constexpr FastVector2Int kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = static_cast<int>(rect.min.y); y < rect.max.y; ++y) {
    for (int x = static_cast<int>(rect.min.x); x < rect.max.x; ++x) {
      // Lines run only towards larger x or y, since the loops above start from every cell and so
      // find each line from its lower end.
      for (const FastVector2Int step : {FastVector2Int{1, 0}, FastVector2Int{0, 1}}) {
        const FastVector2Int line[] = {
            {x, y}, FastVector2Int{x, y} + step, FastVector2Int{x, y} + step + step};
        if (!std::ranges::all_of(line, open)) continue;
        for (const FastVector2Int at : line) {
          for (const FastVector2Int side : kSides) {
            // A cell of the line itself is no fourth cell. With (0,0), (1,0) and (2,0) open,
            // either (1,1) or (3,0) is enough, so four in a row have room too.
            if (open(at + side) && std::ranges::find(line, at + side) == std::end(line)) return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace

void CheckLevelSize(const MK_GameData& level) {
  size_t regions = 0;
  for (const MK_GameLevelData& board : level.Boards) regions += board.SubLevelDatas.size();
  if (regions > LevelSize::kMostRegions) {
    throw LevelError(
        "there are {} regions on its boards, and showing each before play would take too long; "
        "the most is {}",
        regions, LevelSize::kMostRegions);
  }
  for (size_t i = 0; i < level.Boards.size(); ++i) {
    const MK_GameLevelData& board = level.Boards[i];
    const auto fault = [&](std::string_view what) { return LevelError("board {}: {}", i + 1, what); };
    // The drawn field lies inside a ring of holes.
    const int columns = board.Width - 2, rows = board.Height - 2;
    // The limits are 11 * 16 = 176 columns and 9 * 16 = 144 rows, so a board's `Width` may reach
    // 178 with its ring.
    if (columns > LevelSize::kMostRegionColumns * LevelSize::kMostRegions ||
        rows > LevelSize::kMostRegionRows * LevelSize::kMostRegions) {
      throw fault(fmt::format("a grid of {} columns and {} rows is larger than any regions could show",
                              columns, rows));
    }
    // This is 16 * 11 * 9 = 1584 cells for one board, and only cells in the field count towards
    // it.
    constexpr int kMostCells = LevelSize::kMostCells;
    if (const auto cells = std::ranges::count_if(
            board.PuzzleBlocks, [](const MK_LevelData::BlockData& block) { return block.IsInField(); });
        cells > kMostCells) {
      throw fault(fmt::format("its {} cells are more than its regions could ever show; the most is {}", cells,
                              kMostCells));
    }
    for (const MK_SubLevelData& region : board.SubLevelDatas) {
      const int width = static_cast<int>(region.Rect.Width()),
                height = static_cast<int>(region.Rect.Height());
      if (width > LevelSize::kMostRegionColumns || height > LevelSize::kMostRegionRows) {
        throw fault(
            fmt::format("a region of {} columns and {} rows does not fit the screen, which shows {} by {}",
                        width, height, LevelSize::kMostRegionColumns, LevelSize::kMostRegionRows));
      }
      if (!HasRoomForAMove(board, region.Rect))
        throw fault("a region has no room for a move, so the level would be lost at its first frame");
    }
    // NaN is neither larger nor smaller than the limit, so the comparisons alone would let it
    // pass; `isfinite` catches it. An offset of exactly 10,000 is accepted.
    if (std::abs(board.Offset.x) > LevelSize::kFarthestOffset ||
        std::abs(board.Offset.y) > LevelSize::kFarthestOffset || !std::isfinite(board.Offset.x) ||
        !std::isfinite(board.Offset.y)) {
      throw fault(fmt::format("the offset {} {} is farther than {} from the first board", board.Offset.x,
                              board.Offset.y, LevelSize::kFarthestOffset));
    }
  }
}

#include "puzzle/core/level/level_size.h"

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
    if (columns > LevelSize::kMostRegionColumns * LevelSize::kMostRegions ||
        rows > LevelSize::kMostRegionRows * LevelSize::kMostRegions) {
      throw fault(fmt::format("a grid of {} columns and {} rows is larger than any regions could show",
                              columns, rows));
    }
    // Every cell of the field is updated and drawn each frame, in play or not.
    constexpr int kMostCells =
        LevelSize::kMostRegions * LevelSize::kMostRegionColumns * LevelSize::kMostRegionRows;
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
    }
    if (std::abs(board.Offset.x) > LevelSize::kFarthestOffset ||
        std::abs(board.Offset.y) > LevelSize::kFarthestOffset || !std::isfinite(board.Offset.x) ||
        !std::isfinite(board.Offset.y)) {
      throw fault(fmt::format("the offset {} {} is farther than {} from the first board", board.Offset.x,
                              board.Offset.y, LevelSize::kFarthestOffset));
    }
  }
}

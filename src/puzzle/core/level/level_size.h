#pragma once

#include "puzzle/core/level/level_file.h"

/// What the screen and the start of a level can hold. The board is drawn at one size: a region wider or
/// taller than this has cells under the side panels or past the screen's edge, where no one can reach them.
struct LevelSize {
  static constexpr int kMostRegionColumns = 11;
  static constexpr int kMostRegionRows = 9;
  /// Before play the view pans once across every region, 1.5 s each: more would keep the player waiting.
  static constexpr int kMostRegions = 16;
  /// Farther from the first board than this, a board's cells lose their places to rounding.
  static constexpr float kFarthestOffset = 10'000;
  /// Every cell of the field is updated and drawn each frame, in play or not.
  static constexpr int kMostCells = kMostRegions * kMostRegionColumns * kMostRegionRows;
};

/// Throws `LevelError` for a level that the board cannot show or reach: too many regions, a region larger
/// than the screen, a grid that no allowed set of regions covers, or a board placed too far away; and for a
/// region with no room for a single move.
void CheckLevelSize(const MK_GameData& level);

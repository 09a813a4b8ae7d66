#pragma once

#include <array>

#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

namespace MK_PuzzleDirUtility {

inline const Vec2 UpLeft{-1, 1};
inline const Vec2 DownLeft{-1, -1};
inline const Vec2 DownRight{1, -1};

/// The order in which a cell visits its neighbours.
inline constexpr std::array kSides = {PuzzleDir::Down, PuzzleDir::Left, PuzzleDir::Up, PuzzleDir::Right};
inline constexpr std::array sDirectionCircleClockWise = {
    PuzzleDir::Up,   PuzzleDir::UpRight,  PuzzleDir::Right, PuzzleDir::DownRight,
    PuzzleDir::Down, PuzzleDir::DownLeft, PuzzleDir::Left,  PuzzleDir::UpLeft};

inline bool IsTeleport(PuzzleDir dir) {
  return dir == PuzzleDir::TeleportFrom || dir == PuzzleDir::TeleportTo;
}

/// Zero for a direction that leads to no adjacent cell.
FastVector2Int ToOffset(PuzzleDir dir);
Vec2 ToVector2(PuzzleDir dir);
PuzzleDir GetOppositeDir(PuzzleDir dir);
PuzzleDir GetNextDirClockWise(PuzzleDir dir);
PuzzleDir GetNextDirCounterClockWise(PuzzleDir dir);

/// The side nearest to the line between two cells; horizontal on a tie.
PuzzleDir GetDir(FastVector2Int from, FastVector2Int to);
PuzzleDir GetDir(const MK_PuzzleBlockInstance* from, const MK_PuzzleBlockInstance* to);
/// The same between two positions; vertical on a tie.
PuzzleDir GetDir(Vec3 from, Vec3 to);

/// The direction of a line pattern, else none.
template <class Pattern>
PuzzleDir PatternToOrientation(Pattern pattern) {
  if (pattern == Pattern::LineUp) return PuzzleDir::Up;
  if (pattern == Pattern::LineDown) return PuzzleDir::Down;
  if (pattern == Pattern::LineLeft) return PuzzleDir::Left;
  return pattern == Pattern::LineRight ? PuzzleDir::Right : PuzzleDir::None;
}

}  // namespace MK_PuzzleDirUtility

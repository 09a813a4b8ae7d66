/*
 * Translates between directions, cell offsets and pairs of points on the board. Offsets and
 * opposites come from one table indexed by the enum's value, turns step round a ring of eight, and
 * the GetDir overloads pick a side by the longer axis. Positive y is Up.
 */
#include "puzzle/core/board/directions.h"

#include <algorithm>

#include "puzzle/core/board/block.h"

namespace MK_PuzzleDirUtility {
namespace {

using enum PuzzleDir;

struct Direction {
  int x, y;
  PuzzleDir opposite;
};

/// In the order of `PuzzleDir`.
constexpr Direction kDirections[] = {
    {0, -1, Up},      {-1, 0, Right},     {0, 1, Down},         {1, 0, Left},
    {0, 0, None},     {-1, -1, UpRight},  {1, -1, UpLeft},      {-1, 1, DownRight},
    {1, 1, DownLeft}, {0, 0, TeleportTo}, {0, 0, TeleportFrom}, {0, 0, None},
};

// One eighth is 45 degrees clockwise, so a step back is seven forward: Up at index 0 gives (0 + 7)
// % 8 = 7, UpLeft. None and the teleports are not on the ring and give None.
PuzzleDir Turned(PuzzleDir dir, size_t eighths) {
  const auto& ring = sDirectionCircleClockWise;
  const auto found = std::ranges::find(ring, dir);
  return found == ring.end() ? None : ring[(found - ring.begin() + eighths) % ring.size()];
}

}  // namespace

FastVector2Int ToOffset(PuzzleDir dir) {
  const Direction& direction = kDirections[static_cast<int>(dir)];
  return {direction.x, direction.y};
}

Vec2 ToVector2(PuzzleDir dir) {
  const FastVector2Int offset = ToOffset(dir);
  return {offset.x, offset.y};
}

PuzzleDir GetOppositeDir(PuzzleDir dir) { return kDirections[static_cast<int>(dir)].opposite; }
PuzzleDir GetNextDirClockWise(PuzzleDir dir) { return Turned(dir, 1); }
PuzzleDir GetNextDirCounterClockWise(PuzzleDir dir) { return Turned(dir, 7); }

PuzzleDir GetDir(FastVector2Int from, FastVector2Int to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (dx == 0 && dy == 0) return None;
  if (std::abs(dx) < std::abs(dy)) return dy > 0 ? Up : Down;
  return dx > 0 ? Right : Left;
}

PuzzleDir GetDir(const MK_PuzzleBlockInstance* from, const MK_PuzzleBlockInstance* to) {
  return GetDir(from->Coord, to->Coord);
}

// Equal points give Down here, not None as with cells.
PuzzleDir GetDir(Vec3 from, Vec3 to) {
  if (std::abs(to.x - from.x) > std::abs(to.y - from.y)) return from.x < to.x ? Right : Left;
  return from.y < to.y ? Up : Down;
}

}  // namespace MK_PuzzleDirUtility

#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

/// The ring of cell corners around a set of cells, for drawing a line round them.
class MK_BlockOutline {
 public:
  /// At least one cell, all of one board and bound to their views.
  explicit MK_BlockOutline(const BlockList& blocks);

  /// The corners' places in the block layer, from `start` to `end`; the closed ring when they are the same.
  /// None when either is not on the ring.
  std::optional<std::vector<Vec3>> GetPath(int start, int end, bool clockwise) const;
  static int CoordToIndex(FastVector2Int corner, const MK_PuzzleBoard* board);

  // The outermost corners.
  int UpLeft = 0, UpRight = 0, DownLeft = 0, DownRight = 0;

 private:
  struct Edge {
    int p1, p2;
    PuzzleDir Dir;

    /// Whichever way they run.
    bool operator==(const Edge& other) const {
      return (p1 == other.p1 && p2 == other.p2) || (p1 == other.p2 && p2 == other.p1);
    }
  };
  using Links = std::map<int, std::map<PuzzleDir, int>>;

  std::vector<Edge> SetupOutline(const BlockList& blocks);
  void SetupEdge(const MK_PuzzleBlockInstance* block, std::vector<Edge>& edges);
  static Links SetupPath(const std::vector<Edge>& edges);
  void InitCornerIndex(const BlockList& blocks);
  void PreparePath(const Links& links);
  std::optional<int> NextCorner(const Links& links, int corner) const;

  /// Clockwise.
  std::vector<int> _path;
  std::map<int, Vec3> _vertexPosDic;
};

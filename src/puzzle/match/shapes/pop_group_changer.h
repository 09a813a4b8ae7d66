#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/match/shapes/match_pattern.h"

/// The shape that a cell completes. Tests false when there is none.
struct ShapeMatch {
  explicit operator bool() const { return !blocks.empty(); }

  /// The key cell first.
  BlockList blocks;
  NodeType itemType = NodeType::None;
};

/// Finds the best shape through a cell. Every shape, anchored at each of its cells, is one bit mask over the
/// offsets around the anchor, so a question costs one test for each offset and one comparison for each mask.
class MK_PuzzlePopGroupChanger : public SimpleSingleton<MK_PuzzlePopGroupChanger> {
 public:
  MK_PuzzlePopGroupChanger();

  /// With `needActive`, only cells of the current region count.
  ShapeMatch MakeGroup(const MK_PuzzleBlockInstance* triggle, bool needActive) const;

 private:
  using Coords = std::vector<FastVector2Int>;

  static std::vector<MatchPattern> GetShapeList(const std::vector<MatchPattern>& patternLists);
  static Coords GetMatchCoord(const std::vector<MatchPattern>& patternLists);
  static std::vector<uint64_t> GetBitPattern(const std::vector<MatchPattern>& patternLists,
                                             const Coords& matchCoord);
  static BlockList GetPopList(const Coords& patterns, FastVector2Int position, MK_PuzzleBoard* board);

  const std::vector<MatchPattern> shapeList;
  /// Offset k is bit k of every mask.
  const Coords matchCoord;
  const std::vector<uint64_t> bitPattern;
};

#pragma once

#include <vector>

#include "foundation/singleton.h"
#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

/// One orientation of a match shape.
struct MatchPattern {
  /// The item that it creates; None for a line of three.
  NodeType ItemType = NodeType::None;
  /// Its cells. The first is the key cell, where an item is born if nothing speaks against it.
  std::vector<FastVector2Int> PriorityList;
  /// The cells where the last node of a single move can arrive on a board without matches.
  std::vector<FastVector2Int> MatchPointList;
};

/// The catalogue of match shapes in all their orientations, best first.
class MK_MatchPatternManager : public OrvaneFramework::Singleton<MK_MatchPatternManager> {
 public:
  using Shapes = std::vector<MatchPattern>;

  const Shapes& GetShapeList();
  /// The shapes that create that item. `HV1` is both line items; None is the lines of three and the square.
  Shapes NewShapeList(NodeType itemType);
  Shapes GetShapeListIn(NodeType itemType) { return NewShapeList(itemType); }
  /// The shapes of the next lesser item; empty when there is none.
  Shapes GetShapeListBelow(NodeType itemType);
  bool IsNoLessPriority(NodeType itemType1, NodeType itemType2);
  static bool IsItemSame(NodeType nodeType1, NodeType nodeType2);

 private:
  Shapes _matchPatternList;
};

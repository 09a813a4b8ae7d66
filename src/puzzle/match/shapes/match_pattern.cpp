/*
 * Builds the catalogue of match shapes on first request and answers questions about it from then
 * on. Each base shape is stored in its orientations, each with the cells that a last node can
 * fill. The order of the base table is the ranking that the item queries read, so the rows of one
 * item must stay together.
 */
#include "puzzle/match/shapes/match_pattern.h"

#include <algorithm>
#include <iterator>

namespace {

using Coords = std::vector<FastVector2Int>;

struct BaseShape {
  NodeType item;
  // How many quarter turns to store: 2 for a straight line that makes the same item either way, 1
  // for the square. H1 and V1 have 1 each, since a turn of one covers the cells of the other.
  int orientations;
  Coords cells;
};

/// Best first: every search takes the first shape that fits.
std::vector<BaseShape> BaseShapes() {
  using enum NodeType;
  return {
      // A line of five, with whatever crosses it.
      {All, 4, {{2, 2}, {0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 3}, {2, 4}, {3, 2}, {4, 2}}},
      {All, 4, {{1, 2}, {0, 2}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 2}, {3, 2}}},
      {All, 4, {{0, 2}, {0, 1}, {0, 3}, {0, 4}, {1, 2}, {2, 2}, {0, 0}, {3, 2}}},
      {All, 4, {{1, 2}, {1, 0}, {1, 1}, {1, 3}, {0, 2}, {1, 4}, {2, 2}}},
      {All, 4, {{0, 2}, {0, 1}, {0, 3}, {0, 4}, {1, 2}, {2, 2}, {0, 0}}},
      {All, 2, {{0, 2}, {0, 1}, {0, 3}, {0, 0}, {0, 4}}},
      // Two lines that meet.
      {Area3, 4, {{2, 1}, {0, 1}, {1, 1}, {2, 0}, {2, 2}, {2, 3}, {3, 1}}},
      {Area3, 4, {{2, 0}, {0, 0}, {1, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}}},
      {Area3, 4, {{1, 0}, {0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {3, 0}}},
      {Area3, 4, {{1, 0}, {1, 1}, {0, 0}, {1, 2}, {2, 0}, {1, 3}}},
      {Area3, 4, {{1, 1}, {1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 3}}},
      {Area3, 4, {{2, 0}, {1, 0}, {2, 1}, {3, 0}, {2, 2}, {0, 0}}},
      {Area3, 4, {{1, 0}, {2, 0}, {1, 1}, {3, 0}, {1, 2}, {0, 0}}},
      {Area3, 4, {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}},
      {Area3, 4, {{1, 0}, {0, 0}, {2, 0}, {1, 1}, {1, 2}}},
      {Area3, 4, {{1, 1}, {1, 0}, {2, 1}, {0, 1}, {1, 2}}},
      // A line of four makes the item that fires across it.
      {H1, 1, {{0, 1}, {0, 2}, {0, 0}, {0, 3}}},
      {V1, 1, {{1, 0}, {2, 0}, {0, 0}, {3, 0}}},
      // A square, with or without a fifth.
      {Cross, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {Cross, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}}},
      {Cross, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {None, 2, {{0, 0}, {0, 1}, {0, 2}}},
  };
}

/// A quarter turn anticlockwise, which keeps the cells' order.
Coords Rotate(Coords cells) {
  // With top 2, the column (0,0), (0,1), (0,2) becomes (2,0), (1,0), (0,0). Subtracting from the
  // highest y keeps x from going negative.
  const int top = std::ranges::max(cells, {}, &FastVector2Int::y).y;
  for (FastVector2Int& cell : cells) cell = {top - cell.y, cell.x};
  return cells;
}

bool HasLineOrSquare(const Coords& cells) {
  return std::ranges::any_of(cells, [&](FastVector2Int cell) {
    const auto has = [&](int dx, int dy) {
      return std::ranges::count(cells, cell + FastVector2Int(dx, dy)) > 0;
    };
    return (has(1, 0) && has(2, 0)) || (has(0, 1) && has(0, 2)) || (has(1, 0) && has(0, 1) && has(1, 1));
  });
}

Coords MatchPoints(const Coords& cells) {
  Coords points;
  for (FastVector2Int cell : cells) {
    Coords rest = cells;
    std::erase(rest, cell);
    // In a column of four, taking out y = 1 leaves 0, 2 and 3, which is no match, so that cell
    // counts. Taking out y = 0 leaves 1, 2 and 3, a match that would have stood before the move,
    // so that cell does not.
    if (!HasLineOrSquare(rest)) points.push_back(cell);
  }
  return points;
}

bool IsSquare(const MatchPattern& shape) {
  return shape.ItemType == NodeType::Cross && shape.PriorityList.size() == 4;
}

}  // namespace

const MK_MatchPatternManager::Shapes& MK_MatchPatternManager::GetShapeList() {
  if (!_matchPatternList.empty()) return _matchPatternList;
  for (auto& [item, orientations, cells] : BaseShapes()) {
    // The shape is stored before it is turned, so the first orientation is the one in the table.
    for (int turn = 0; turn < orientations; ++turn, cells = Rotate(cells)) {
      _matchPatternList.push_back({item, cells, MatchPoints(cells)});
    }
  }
  return _matchPatternList;
}

MK_MatchPatternManager::Shapes MK_MatchPatternManager::NewShapeList(NodeType itemType) {
  Shapes shapes;
  std::ranges::copy_if(GetShapeList(), std::back_inserter(shapes), [&](const MatchPattern& shape) {
    return IsItemSame(itemType, shape.ItemType) || (itemType == NodeType::None && IsSquare(shape));
  });
  return shapes;
}

MK_MatchPatternManager::Shapes MK_MatchPatternManager::GetShapeListBelow(NodeType itemType) {
  const Shapes& shapes = GetShapeList();
  // Finds the last shape in the item's run; the one after it begins the next item. Area3 is
  // followed by H1, so its answer is H1's shape alone, without V1.
  const auto last =
      std::ranges::adjacent_find(shapes, [&](const MatchPattern& shape, const MatchPattern& next) {
        return shape.ItemType == itemType && next.ItemType != itemType;
      });
  return last != shapes.end() ? NewShapeList(std::next(last)->ItemType) : Shapes();
}

bool MK_MatchPatternManager::IsNoLessPriority(NodeType itemType1, NodeType itemType2) {
  for (const MatchPattern& shape : GetShapeList()) {
    // Testing itemType1 first makes an item in the catalogue no less than itself.
    if (shape.ItemType == itemType1) return true;
    if (shape.ItemType == itemType2) return false;
  }
  return false;
}

bool MK_MatchPatternManager::IsItemSame(NodeType nodeType1, NodeType nodeType2) {
  // Only the first argument may stand for both: HV1 against H1 is true, H1 against HV1 is false.
  if (nodeType1 == NodeType::HV1) return nodeType2 == NodeType::H1 || nodeType2 == NodeType::V1;
  return nodeType1 == nodeType2;
}

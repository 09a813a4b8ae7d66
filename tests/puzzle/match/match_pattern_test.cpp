/*
 * Checks the catalogue of match shapes through its queries alone: by counts per item, by rank, and
 * by the cells at which one move can complete a shape.
 */
#include "puzzle/match/shapes/match_pattern.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Coords = std::vector<FastVector2Int>;

TEST(MatchPatterns, ListsEveryOrientationUnderItsItem) {
  MK_MatchPatternManager catalogue;
  const std::map<NodeType, size_t> orientations = {
      {NodeType::All, 22},  {NodeType::Area3, 40}, {NodeType::H1, 1},  {NodeType::HV1, 2},
      {NodeType::Cross, 9}, {NodeType::Nut, 0},    {NodeType::None, 3}};
  EXPECT_EQ(catalogue.GetShapeList().size(), 75u);
  for (const auto& [item, count] : orientations)
    EXPECT_EQ(catalogue.NewShapeList(item).size(), count) << EnumName(item);

  // The 40 equals Area3's own count above, which leaves no room for the shapes of items further
  // down.
  EXPECT_EQ(catalogue.GetShapeListBelow(NodeType::All).size(), 40u);
  EXPECT_EQ(catalogue.GetShapeListBelow(NodeType::Cross).size(), 3u);
  EXPECT_TRUE(catalogue.GetShapeListBelow(NodeType::None).empty());
  EXPECT_TRUE(catalogue.IsNoLessPriority(NodeType::All, NodeType::Area3));
  EXPECT_FALSE(catalogue.IsNoLessPriority(NodeType::Area3, NodeType::All));
  EXPECT_EQ(catalogue.GetShapeList().back().PriorityList, (Coords{{2, 0}, {1, 0}, {0, 0}}));
}

TEST(MatchPatterns, MatchPointsAreTheCellsThatOneMoveCanFill) {
  MK_MatchPatternManager catalogue;
  const auto points = [&](NodeType item, size_t orientation) {
    return catalogue.NewShapeList(item).at(orientation).MatchPointList;
  };
  EXPECT_EQ(points(NodeType::All, 0), (Coords{{2, 2}}));
  EXPECT_EQ(points(NodeType::All, 8), Coords{}) << "its arm of three would have popped already";
  // In a line of four, (0, 0) to (0, 3), an end is no match point: with only (0, 0) missing, the
  // other three would be a line already.
  EXPECT_EQ(points(NodeType::H1, 0), (Coords{{0, 1}, {0, 2}}));
  EXPECT_EQ(points(NodeType::Cross, 0), (Coords{{0, 0}, {1, 0}}));
  EXPECT_EQ(points(NodeType::Cross, 8).size(), 4u);
}

}  // namespace

/*
 * Completes each match shape with one move of a red node and checks three things in turn: that the
 * hint leads to the same cell, that the right item appears there, and that the collected reds
 * equal the popped cells. Further tests cover which hint wins and what is offered without a match.
 */
#include "puzzle/match/shapes/potential_switch.h"
#include "support/sketch_test.h"

namespace {

struct Shape {
  const char* name;
  Sketch before;
  Place from, to;
  Sketch after;
};

// clang-format off
const Shape kShapes[] = {
  {"Three",          {"..r..", "rr...", "....."}, {3, 1}, {3, 2}, {".....", "___..", "....."}},
  {"FourInARow",     {"..r..", "rr.r.", "....."}, {3, 1}, {3, 2}, {".....", "__V_.", "....."}},
  {"FourInAColumn",  {".r.", "r..", ".r.", ".r."}, {1, 2}, {2, 2}, {"._.", ".H.", "._.", "._."}},
  {"Square",         {"rr...", "r.r..", "....."}, {3, 2}, {2, 2}, {"__...", "_X...", "....."}},
  {"SquareWithTail", {"rr..", "r.r.", ".r.."}, {2, 3}, {2, 2}, {"__..", "_X_.", "...."}},
  {"Corner",         {".r..", ".r..", "r.rr"}, {1, 3}, {2, 3}, {"._..", "._..", ".A__"}},
  {"Tee",            {".r.", "r.r", ".r.", ".r."}, {2, 1}, {2, 2}, {"...", "_A_", "._.", "._."}},
  {"Five",           {"..r..", "rr.rr", "....."}, {3, 1}, {3, 2}, {".....", "__*__", "....."}},
  {"FiveWithStem",   {"..r..", "rr.rr", "..r..", "..r.."}, {3, 1}, {3, 2}, {".....", "__*__", ".._..", ".._.."}},
};
// clang-format on

int PoppedCells(const Sketch& sketch) {
  // A new item's letter counts too, since a red was popped on its cell: "__V_." gives 4.
  int count = 0;
  for (const std::string& row : sketch)
    count += static_cast<int>(std::ssize(row) - std::ranges::count(row, '.'));
  return count;
}

class ShapeTest : public SketchTest, public testing::WithParamInterface<Shape> {};

TEST_P(ShapeTest, IsHintedAndMakesItsItemOnTheMovedCell) {
  const Shape& shape = GetParam();
  PlaySketch(shape.before);
  // Asked before the swap, which uses up the match.
  const auto hint = MK_PotentialPopGroup::GetPotentialSwitch(Board());
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->MatchPositionTo, Cell(shape.to)->Coord);

  Swap(shape.from, shape.to);

  EXPECT_EQ(Drawn(), shape.after);
  EXPECT_EQ(RedCollected(), PoppedCells(shape.after));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, testing::ValuesIn(kShapes), NameOfCase());

using HintTest = SketchTest;

TEST_F(HintTest, PrefersTheBetterShape) {
  PlaySketch({"..r....", "rr.....", ".......", "....r..", "..rr.r."});
  const auto hint = MK_PotentialPopGroup::GetPotentialSwitch(Board());
  ASSERT_TRUE(hint);
  // The red at (3, 1) could make three in row 2, but the one at (5, 4) drops into row 5 and makes
  // four there, with the 3 that already stand in that row.
  EXPECT_EQ(hint->MatchPositionFrom, Cell({5, 4})->Coord);
  EXPECT_EQ(hint->MatchList.size(), 3u);
}

TEST_F(HintTest, FallsBackOnATapOfAnItem) {
  PlaySketch({"...", ".H.", "..."});
  const auto hint = MK_PotentialPopGroup::GetPotentialSwitch(Board());
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->MatchPositionFrom, Cell({2, 2})->Coord);
  // Equal ends stand for a tap, as nothing is moved.
  EXPECT_EQ(hint->MatchPositionTo, hint->MatchPositionFrom);
}

}  // namespace

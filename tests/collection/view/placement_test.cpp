/*
 * Settles boxes dropped on one fixed floor among others, checking where each rests or that it is
 * refused, then checks that a lower box gets a smaller depth.
 */
#include "collection/view/house/placement.h"

#include <gtest/gtest.h>

namespace {

using Tov::Decorate::Floor;
using Box = Floor::Box;

const Floor kFloor{.Ground = {{-10, -6}, {10, -2}}, .Boundary = {{-10, -6}, {10, 6}}};

// The footprint is 2 wide and 1 high, centred center_y above the position: at y -3 with 0.25 it
// spans -3.25 to -2.25.
Box At(float x, float y, float center_y = 0) { return {{x, y, 0}, {0, center_y, 0}, {2, 1}}; }

TEST(Placement, DropsComeToRest) {
  const struct {
    const char* what;
    Box dropped;
    std::vector<Box> others;
    // Empty means refused. Pushed down from -5, a box may rest at -6, the ground's lower edge;
    // from -5.5 it would need -6.5.
    std::optional<Vec2> rests;
  } cases[] = {
      {"stays where the floor is free", At(1, -3), {}, Vec2(1, -3)},
      {"falls from the wall", At(1, 4), {}, Vec2(1, -2.5f)},
      {"rises from below, inside the side", At(30, -9), {}, Vec2(9, -5.5f)},
      {"touching is no overlap", At(2, -3), {At(0, -3), At(2, -4)}, Vec2(2, -3)},
      {"is pushed past its whole column", At(0, -3), {At(1, -3), At(-1, -4.5f)}, Vec2(0, -5.5f)},
      {"may end on the very edge", At(0, -5), {At(0, -5)}, Vec2(0, -6)},
      {"is refused beyond it", At(0, -5.5f), {At(0, -5.5f)}, std::nullopt},
      {"clears the other with a raised footprint", At(0, -3, 0.25f), {At(0, -3)}, Vec2(0, -4.25f)},
  };
  for (const auto& test : cases) {
    const auto settled = kFloor.Settle(test.dropped, test.others);
    // Drops the depth, so only x and y are compared.
    EXPECT_EQ(settled ? std::optional(Vec2(settled->Postion)) : std::nullopt, test.rests) << test.what;
  }
}

TEST(Placement, NearerThingsDrawInFront) {
  EXPECT_LT(Floor::PlaceOf(At(0, -4)).z, Floor::PlaceOf(At(0, -3)).z);
}

}  // namespace

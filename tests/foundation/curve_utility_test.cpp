#include "foundation/utility/curve_utility.h"

#include "foundation/utility/math_utility.h"

#include <gtest/gtest.h>

namespace {

using namespace CurveUtility;

TEST(Curves, BezierPointsRunFromTheFirstControlPointToTheLast) {
  const Points controls{{0, 0, 0}, {2, 4, 0}, {4, 0, 0}};
  EXPECT_EQ(GetBezierPoints(controls, 3), (Points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}));
  EXPECT_EQ(GetBezierPoints(controls, 1), Points{controls.front()});
}

TEST(Curves, PointsAreSpreadByLengthEvenOverRepeatedCorners) {
  const Points line{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  const Points spread = GetPointsInCurve(line, Curve(), 3);
  ASSERT_EQ(spread.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(spread[i].x, 2 * i, 1e-5);
  EXPECT_EQ(GetPointsInCurve({line[1], line[2]}, Curve(), 2).back(), line[1]);
}

// A constant curve has its one key at time 0, so its area is an integral in no steps over no time: 0, where
// dividing the span by the steps would give no number at all.
TEST(Curves, TheAreaUnderACurveRunsToItsLastKeyAndIsNothingForAConstant) {
  EXPECT_NEAR(MathUtility::GetArea(Curve::Linear(0, 0, 2, 2)), 2, 1e-4);
  EXPECT_EQ(MathUtility::GetArea(Curve::Constant(3)), 0);
  EXPECT_EQ(MathUtility::GetArea(Curve()), 0);
}

}  // namespace

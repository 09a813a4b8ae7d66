/*
 * Checks how failed attempts turn a control's shares into colour weights: each test passes shares
 * and a failure count to one helper and compares the weights in any order.
 */
#include "puzzle/core/level/difficulty.h"

#include <gmock/gmock.h>

namespace {

using testing::UnorderedElementsAre;

std::vector<int> EasedWeights(std::vector<float> shares, int failures) {
  MK_LevelData::InitSet colours;
  colours.Reset();
  // Eases at 3 failures, then at every second one after: 5 counts, 4 does not.
  const MK_LevelData::DropControl control{{true, 3, 2}, std::move(shares)};
  std::vector<int> weights;
  for (const auto& colour : MK_DifficultyControler::GetControlInitSet(colours, control, failures).List) {
    weights.push_back(static_cast<int>(std::lround(colour.ForceWeight)));
  }
  return weights;
}

TEST(Difficulty, FavoursAColourAtEveryPeriodOfFailures) {
  for (const int failures : {0, 1, 4}) EXPECT_THAT(EasedWeights({0.5f}, failures), testing::Each(100));
  for (const int failures : {3, 5}) {
    // Weights total 10000: 0.5 gives one colour 5000, and the other five split the rest.
    EXPECT_THAT(EasedWeights({0.5f}, failures), UnorderedElementsAre(5000, 1000, 1000, 1000, 1000, 1000));
  }
}

TEST(Difficulty, SharesAboveCertaintyLeaveNoNegativeWeight) {
  // The shares sum to 1.3, so an even split of the remainder would give the other four -750 each.
  EXPECT_THAT(EasedWeights({0.7f, 0.6f}, 3), UnorderedElementsAre(7000, 6000, 0, 0, 0, 0));
}

TEST(Difficulty, SharesThatLeaveOneColourAreNotApplied) {
  EXPECT_THAT(EasedWeights({1.f}, 3), testing::Each(100));
  EXPECT_THAT(EasedWeights({0.f, 0.f, 0.f, 0.f, 0.f, 1.f}, 3), testing::Each(100));
}

}  // namespace

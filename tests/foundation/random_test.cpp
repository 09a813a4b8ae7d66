/*
 * Pins the exact numbers that LCG draws, so that a sequence can be resumed from a saved value, and
 * checks the pickers that work on random draws.
 */
#include "foundation/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using OrvaneFramework::TorvikRandom;

TEST(Random, TheSequenceIsFixedByItsLastValue) {
  std::vector<uint32_t> saved;
  // The callback receives each new value, the same one that NextUInt returns, so handing back the
  // last one saved continues the sequence.
  LCG generator([&](uint32_t value) { saved.push_back(value); });
  for (int i = 0; i < 3; ++i) generator.NextUInt();
  EXPECT_EQ(saved, (std::vector<uint32_t>{12345, 3554416254, 2802067423}));

  LCG resumed;
  resumed.InitState(0, saved[1]);
  EXPECT_EQ(resumed.NextUInt(), saved[2]);
}

TEST(Random, AnEmptyRangeStillDraws) {
  TorvikRandom::InitState(0, 0);
  EXPECT_EQ(TorvikRandom::Range(3, 3), 3);
  // The empty range used up the first draw, 12345, which would give 345 here. The second gives
  // 3554416254 - 2147483647 = 1406932607, and so 607.
  EXPECT_EQ(TorvikRandom::Range(0, 1000), 3554416254u % 2147483647u % 1000);
}

TEST(Random, PicksNeverRepeatOrLeaveTheirList) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  const std::vector<int> members = SortAlgorithm::GetRandomMembers(list, 4);
  EXPECT_EQ(std::set(members.begin(), members.end()).size(), 4u);
  EXPECT_EQ(list.at(SortAlgorithm::RandAccept(list, [](int value) { return value == 5; })), 5);
  EXPECT_EQ(SortAlgorithm::RandAccept(list, [](int value) { return value > 6; }), -1);
}

TEST(Random, ARatioRollGivesUpWhenNoListedIndexCanComeUp) {
  LCG generator;
  EXPECT_EQ(RandomUtility::RollSingleIntByRatios(generator, {1}, {0.9f, 0.1f}), 1);
  // Index 0 has a ratio of 1 and takes every roll, so the listed index 1 cannot come up.
  EXPECT_EQ(RandomUtility::RollSingleIntByRatios(generator, {1}, {1, 0.5f}), -1);
  EXPECT_EQ(RandomUtility::RollSingleIntByRatios(generator, {0, 7}, {0, 1}), -1);
}

}  // namespace

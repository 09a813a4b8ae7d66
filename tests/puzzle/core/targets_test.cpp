/*
 * Checks how a tree of target handlers, one level over two regions, passes counts down to the
 * active region and sums what is left on the way up.
 */
#include "puzzle/core/scene/targets.h"

#include <gtest/gtest.h>

namespace {

using enum MK_GameTargetType;

class TargetTree : public testing::Test, public IPuzzleTargetHandlerOwner {
 protected:
  TargetTree() {
    level_.Init({{Red, 5}}, this);
    first_.Init({{DropOut, 1}, {Red, 2}}, this);
    second_.Init({{Blue, 1}}, this);
    level_.AddSubTargetHandler(&first_);
    level_.AddSubTargetHandler(&second_);
  }
  bool ResponseFor(const MK_PuzzleBlockInstance*) const override { return false; }

  MK_PuzzleTargetHandler level_, first_, second_;
};

TEST_F(TargetTree, APieceCountsOnceAtEachHeight) {
  const int piece = 0;
  level_.AddPendingTargetCount(Red, &piece);
  level_.PushPendingTargetCount(Red, &piece);
  // The same address means the same piece, whose one pending count is already spent, so nothing
  // more comes off.
  level_.PushPendingTargetCount(Red, &piece);
  EXPECT_EQ(first_.GetTargetCounter(Red), 1);
  // The level's own 5 less 1, plus the 1 left in its first region.
  EXPECT_EQ(level_.GetTargetCounter(Red), 4 + 1);
}

TEST_F(TargetTree, OnlyTheRegionInPlayCounts) {
  level_.AddTargetCount(Blue, 3);
  // The first region is in play and lists no Blue, so the second keeps its 1.
  EXPECT_EQ(level_.GetTargetCounter(Blue), 1);
  level_.ActiveSubHandler = 1;
  level_.AddTargetCount(Blue, 3);
  // Three against a target of 1 stop at 0, not -2.
  EXPECT_EQ(level_.GetTargetCounter(Blue), 0);
}

TEST_F(TargetTree, PiecesInFlightPromiseCompletion) {
  const int piece = 0;
  EXPECT_FALSE(second_.IsTargetsWillComplete());
  second_.AddPendingTargetCount(Blue, &piece);
  EXPECT_TRUE(second_.IsTargetsWillComplete());
  EXPECT_FALSE(second_.IsTargetsComplete());
  EXPECT_FALSE(level_.IsTargetsWillComplete());
}

TEST_F(TargetTree, DropOutTakesNoPlaceOnTheScreen) {
  EXPECT_EQ(level_.GetTargetIndex(DropOut), -1);
  // Red takes place 0 and DropOut is skipped, which leaves 1 for Blue.
  EXPECT_EQ(level_.GetTargetIndex(Blue), 1);
}

}  // namespace

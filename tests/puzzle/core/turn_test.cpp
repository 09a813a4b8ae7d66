#include "data/profile/user_info_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/match/groups/click_groups.h"
#include "puzzle/match/shapes/potential_switch.h"
#include "puzzle/view/switch_configuration.h"
#include "support/puzzle_test.h"

namespace {

using enum MK_GameTargetType;
using Torvik::Construct::MK_UserInfoManager;
using Turn = PuzzleTest;

/// Two moves: the reds, by {3, 1} with {3, 2}, and the greens, by {3, 3} with {3, 4}.
std::string TwoMoves(std::string_view head) {
  return std::string(head) + R"(
  r r b
  y b r
  b y g
  g g y
)";
}

TEST_F(Turn, AMissSlidesBackAndCostsNothing) {
  PlayStill(TwoMoves("targets Red 9"));
  const int lives = MK_UserInfoManager::Instance()->GetLifeCount();
  Swap({1, 1}, {1, 2});
  EXPECT_EQ(Rows(), "rrb/ybr/byg/ggy");
  EXPECT_EQ(MovesLeft(), 20);
  EXPECT_EQ(MK_UserInfoManager::Instance()->GetLifeCount(), lives);
}

TEST_F(Turn, ADragOrTwoTapsSwapAndOnlyTheFirstMoveCostsALife) {
  PlayStill(TwoMoves("targets Red 9"));
  const int lives = MK_UserInfoManager::Instance()->GetLifeCount();
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(Rows(), "___/ybb/byg/ggy");
  EXPECT_EQ(Left(Red), 6);
  player_.Tap(Cell({3, 3}));
  player_.Tap(Cell({3, 4}));
  Settle();
  EXPECT_EQ(Rows(), "___/ybb/byy/___");
  EXPECT_EQ(MovesLeft(), 18);
  EXPECT_EQ(MK_UserInfoManager::Instance()->GetLifeCount(), lives - 1);
}

// A pop locks what it takes; a node that dies while so locked must still go, or no turn would end again.
TEST_F(Turn, ANodeThatDiesWhileLockedLeavesTheBoard) {
  PlayStill(TwoMoves("targets Red 9"));
  MK_PuzzleNodeInstance* const node = NodeAt({1, 1});
  node->Lock();
  node->Die();
  Settle();
  EXPECT_TRUE(node->IsInState(NodeStateId::Dead));
  EXPECT_EQ(Rows(), "_rb/ybr/byg/ggy");
}

// A match that its chains keep from popping sets each of its nodes idle again, and each idle node asks for
// the match to be checked. Were every ask a check of its own, the checks would multiply each frame until
// memory ran out, as on a board whose every cell is chained.
TEST_F(Turn, AMatchThatItsChainsHoldIsCheckedOnceANodeAFrame) {
  PlayStill("targets Red 9\nkey R: Red, Chain 9\n R R R y\n g b y g\n b g b y\n");
  MK_PuzzleNodeInstance* const corner = NodeAt({4, 3});
  const auto groups_made = [corner] {
    return MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupAutoCheck>(corner)->ID();
  };
  const int before = groups_made();
  for (const int column : {1, 2, 3}) {
    NodeAt({column, 1})->CheckPop();
    NodeAt({column, 1})->CheckPop();
  }
  constexpr int kFrames = 8;
  Step(kFrames);
  // A check a frame for each of the three nodes, each making a group or two and the probe's own.
  EXPECT_LE(groups_made() - before, 3 * 3 * kFrames);
}

TEST_F(Turn, SwapsReuseTheirSixPairsAndTakeMoreOnlyWhenAllAreAtWork) {
  PlayStill("targets Red 9\n r g r g\n g r g r\n r g r g\n g r g r\n");
  std::vector<std::string> growth;
  const int hook = Log::AddHook([&](LogLevel, std::string_view line) {
    if (line.find("SimplePool") != line.npos) growth.emplace_back(line);
  });
  for (int miss = 0; miss < 8; ++miss) Swap({1, 1}, {2, 1});
  EXPECT_THAT(growth, testing::IsEmpty());

  // Slow enough that all seven are under way at once.
  MK_SwitchConfiguration::Instance()->SwitchGoAniDuration = 5;
  for (int y = 1; y <= 4; ++y) {
    for (int x = 1; x <= 3; x += 2) {
      if (x + y < 8) player_.Make({Cell({x, y}), Cell({x + 1, y})});
    }
  }
  Settle();
  Log::RemoveHook(hook);
  EXPECT_THAT(growth, testing::ElementsAre(testing::HasSubstr("SimplePool extend capacity to 12")));
}

// The colour clear would have taken the cell from the red that the first swap brings, while that red waits
// for the others to come to it as it turns into a line item: left in its place, it popped for ever.
TEST_F(Turn, ASecondSwapIntoAnEmptyCellThatOneIsOnItsWayToIsRefused) {
  PlayStill("targets Red 9\n y b r y\n r r _ r\n g b * b\n");
  player_.Drag(Cell({3, 1}), Cell({3, 2}));
  player_.Drag(Cell({3, 3}), Cell({3, 2}));
  Settle();
  EXPECT_EQ(Rows(), "yb_y/__V_/gb*b");
}

TEST_F(Turn, ASelectionExpires) {
  PlayStill(TwoMoves("targets Red 9"));
  player_.Tap(Cell({3, 2}));
  Wait(MK_SwitchConfiguration::Instance()->SelectBoxDuration + 0.1f);
  player_.Tap(Cell({3, 1}));
  Settle();
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(Turn, TheLastMoveCanWin) {
  PlayLevel(TwoMoves("moves 1\ntargets Red 3"));
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(Game()->State(), GameState::Ending);
  EXPECT_TRUE(Game()->Level->TrueForWin());
}

TEST_F(Turn, APlaneThatTakesOffCountsForItsTarget) {
  PlayLevel("targets ItemCross 2\n  X r g b\n  y g r p\n  b p y X\n");
  DoubleTap({1, 1});
  EXPECT_LT(Left(MK_GameTargetType::ItemCross), 2);
}

TEST_F(Turn, TwoQuickSwapsOnTheLastMoveLoseWithNoMovesLeft) {
  PlayStill(TwoMoves("moves 1\ntargets Red 9"));
  player_.Drag(Cell({3, 2}), Cell({3, 1}));
  Swap({3, 3}, {3, 4});
  EXPECT_EQ(Rows(), "___/ybb/byy/___");
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_EQ(Game()->State(), GameState::Ending);
  EXPECT_FALSE(Game()->Level->TrueForWin());
}

TEST_F(Turn, PlayMovesOnThroughRegionsAndBoardsAndStopsAtTheLast) {
  PlayStill(TwoMoves("level-targets Blue 50\nboard\nregion rows 1 to 2\ntargets Red 3\nregion rows 3 to "
                     "4\ntargets Green 3") +
            TwoMoves("board\noffset 18 0\ntargets Red 3"));
  SwapRefused({3, 3}, {3, 4});
  EXPECT_EQ(MovesLeft(), 20) << "the lower region is not in play yet";
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(Rows(), "byg/ggy");
  Swap({3, 3}, {3, 4});
  EXPECT_EQ(SceneModel()->CurrentBoardIndex(), 1);
  EXPECT_THAT(MK_PuzzleGameMain::GameStatistics()->StepsPerSubBoard, testing::ElementsAre(19, 18));
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(Left(Red), 0);
  EXPECT_TRUE(MK_PuzzleGameMain::CanPlayerClick());
}

TEST_F(Turn, ABoardWithoutAMoveIsReshuffled) {
  PlayLevel("targets Red 99\n  r g b y p\n  b y p r g\n  p r g b y\n  g b y p r\n");
  Wait(2);
  Settle();
  EXPECT_NE(Rows(), "rgbyp/byprg/prgby/gbypr");
  EXPECT_TRUE(MK_PotentialPopGroup::GetPotentialSwitch(LevelPlayer::Board()));
  EXPECT_EQ(std::ranges::count(Rows(), 'r'), 4);
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(Turn, ACollectableFallsThroughATeleportToItsExit) {
  PlayLevel("targets DropCollect 1\nkey i: in 1\nkey o: out 1\n  @ - _o\n  Hi - _=\n");
  EXPECT_EQ(Game()->State(), GameState::Running);
  const auto rows = Rows();
  ASSERT_EQ(rows.substr(2, 1) + rows.substr(6, 1), "@H");
  DoubleTap({3, 2});
  EXPECT_TRUE(Game()->Level->TrueForWin());
}

TEST_F(Turn, ALevelLeftInMidFlightLeavesNothingBehind) {
  PlayLevel("targets Red 99\n  X . . .\n  . . . .\n  . . . .\n");
  player_.Make({Cell({1, 1}), Cell({1, 1})});
  Wait(0.5f);
  ASSERT_FALSE(SceneModel()->IsSceneIdle());
  PlayStill(TwoMoves("targets Red 9"));
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(Left(Red), 6);
}

TEST_F(Turn, AVideoBoostIsNeitherChargedNorMinted) {
  PlayStill(TwoMoves("targets Red 9"));
  constexpr int kFree = 10001, kOwned = 10002;
  auto* const profile = MK_UserInfoManager::Instance();
  profile->SetUserItemData(kFree, 0);
  profile->SetUserItemData(kOwned, 2);
  MK_PuzzleBoostManager::FreeBoost = kFree;
  for (const int boost : {kFree, kOwned}) MK_PuzzleGameStatistics::AddUsedBoostId(boost);
  Swap({3, 2}, {3, 1});
  EXPECT_EQ(profile->GetUserItemQuantity(kFree), 0);
  EXPECT_EQ(profile->GetUserItemQuantity(kOwned), 1);
}

TEST_F(Turn, TheSameSeedPlaysTheSameGame) {
  const auto digest = [this](int seed) {
    PlayLevel(
        "moves 5\ncolours Red Blue Green Yellow\ntargets Red 999\n  . . . . .\n  . . . . .\n  . . . . .\n  . "
        ". . . .\n  . . . . .\n",
        seed);
    return player_.PlayOut().digest;
  };
  const uint64_t first = digest(7);
  EXPECT_NE(digest(8), first);
  EXPECT_EQ(digest(7), first);
}

}  // namespace

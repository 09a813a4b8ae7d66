#include "app/construct_manager.h"
#include "data/key_value_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "data/sheets/economy_sheets.h"
#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "foundation/storage/game_assets.h"
#include "fx/audio.h"
#include "puzzle/extras/forms/more_moves_form.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/extras/more_moves.h"
#include "support/sketch_test.h"

namespace {

using testing::ElementsAre;

class ExtrasTest : public SketchTest {
 protected:
  static auto* Profile() { return Torvik::Construct::MK_UserInfoManager::Instance(); }
  static auto& Result() { return Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult; }

  void Arm(ItemId power) {
    Profile()->AddItem(power, 1);
    Play(fmt::format("tap {}\nwait 0.5", EnumName(power)));
  }

  void Touch(Place cell) {
    player_.Tap(Cell(cell));
    Wait(1.5f);
    Settle();
  }
};

TEST_F(ExtrasTest, TheHammersClearACellAndACrossWithoutSpendingAMove) {
  PlaySketch({".....", "..H..", ".....", "....."});
  Arm(ItemId::Hammer);
  Touch({1, 1});
  EXPECT_EQ(Drawn(), (Sketch{"_....", "..H..", ".....", "....."}));

  Arm(ItemId::BoomHammer);
  Touch({1, 1});
  EXPECT_EQ(Profile()->BoomHammer(), 1) << "an empty cell is refused, and the hammer stays armed";
  Touch({4, 3});
  EXPECT_EQ(Drawn(), (Sketch{"_.._.", "..H_.", "_____", "..._."}));
  Play("expect stock [0,0,0]\nexpect moves 20");
}

TEST_F(ExtrasTest, TheGloveSwapsDiagonallyWithoutAMatchOrAMove) {
  PlaySketch({"r....", ".....", "....H"});
  Arm(ItemId::ExchangeGlove);
  Touch({1, 1});
  Touch({2, 2});
  EXPECT_EQ(Drawn(), (Sketch{".....", ".r...", "....H"}));
  Play("expect stock [0,0,0]\nexpect moves 20");
}

// The glove is heard reaching for the node before the two cells are held for the swap.
TEST_F(ExtrasTest, TheGloveIsHeardBeforeItsCellsAreHeld) {
  struct Ear : engine::Audio {
    void Post(uint32_t event) override {
      if (event == FWEvent::ExchangeHand_Play)
        held.push_back(Cell({1, 1})->IsLocked() || Cell({2, 2})->IsLocked());
    }
    std::vector<bool> held;
  };
  PlaySketch({"r....", ".....", "....H"});
  Arm(ItemId::ExchangeGlove);
  Ear ear;
  engine::Audio* const before = Ports::audio;
  Ports::audio = &ear;
  Touch({1, 1});
  Touch({2, 2});
  Ports::audio = before;
  EXPECT_THAT(ear.held, ElementsAre(false));
  EXPECT_EQ(Drawn(), (Sketch{".....", ".r...", "....H"}));
}

TEST_F(ExtrasTest, TheGloveMovesANodeInItsBag) {
  PlayStill("targets Red 50\nkey F: FoodBag 2\n rF g b\n y  p H\n");
  Arm(ItemId::ExchangeGlove);
  Touch({1, 1});
  Touch({2, 1});
  EXPECT_EQ(NodeAt({1, 1})->Value, NodeValue::Green);
  const MK_PuzzleNodeInstance* const bagged = NodeAt({2, 1});
  EXPECT_EQ(bagged->Value, NodeValue::Red);
  EXPECT_TRUE(bagged->PuzzleStatuses.Contains(PopableElementType::FoodBag));
  EXPECT_FALSE(bagged->CanAllPopableSwitch()) << "only while the glove is in use";
  Play("expect stock [0,0,0]\nexpect moves 20");
}

TEST_F(ExtrasTest, BoostsAreChargedAtTheFirstMoveOnly) {
  Play("home\nreach 5");
  Profile()->AddItem(ItemId::Boost1, 1);
  Profile()->AddItem(ItemId::Boost2, 1);
  Profile()->AddItem(ItemId::Boost3, 1);
  const auto stock = [] {
    return Profile()->GetUserItemQuantity(ItemId::Boost1) + Profile()->GetUserItemQuantity(ItemId::Boost2) +
           Profile()->GetUserItemQuantity(ItemId::Boost3);
  };
  const char* start =
      "tap BottomRight/Play\ntap Boost1\ntap Boost2\ntap Boost3\ntap UIStartLevelForm/Play\nready";
  Play(start);
  EXPECT_THAT(Rows(), testing::AllOf(testing::ContainsRegex("[HV]"), testing::HasSubstr("A"),
                                     testing::HasSubstr("*")));
  EXPECT_TRUE(SceneModel()->PuzzleBoostMag->IsDoublePlane);
  Play("tap Options\ntap Quit\nuntil MainScene\nhome");
  EXPECT_EQ(stock(), 3);
  Play(start);
  Play("move");
  EXPECT_EQ(stock(), 1) << "the boost that is on offer for a video stays";
}

// The start form's video offer lands the boost that it shows: the pins and the yarn ball stand on the board,
// and the pinwheels double every plane of the level, changing no cell.
TEST_F(ExtrasTest, TheVideoOfferLandsTheBoostThatItShows) {
  for (const ItemId boost : {ItemId::Boost1, ItemId::Boost2, ItemId::Boost3}) {
    SCOPED_TRACE(EnumName(boost));
    Play("home\nreach 8");
    Profile()->Info.AdvertisementData.AdRewardBoost = static_cast<int>(boost);
    Play("tap BottomRight/Play\ntap UIStartLevelForm/Offer/Ad\nuntil PuzzleScene\nready");
    EXPECT_EQ(SceneModel()->PuzzleBoostMag->IsDoublePlane, boost == ItemId::Boost3);
    if (boost == ItemId::Boost1) {
      EXPECT_THAT(Rows(), testing::AllOf(testing::ContainsRegex("[HV]"), testing::HasSubstr("A")));
    }
    if (boost == ItemId::Boost2) {
      EXPECT_THAT(Rows(), testing::HasSubstr("*"));
    }
    Play("tap Options\ntap Quit\nuntil MainScene\nhome\nwait 61");
  }
}

// A node that a boost or a grant replaces was not taken by the player: the goals stand as they were.
struct Placement {
  std::string name;
  long items;
  int chosen_boosts = 0;
  std::vector<int> event_boosts;
  /// Items that come with bought moves.
  std::vector<int> granted;
  friend void PrintTo(const Placement& param, std::ostream* out) { *out << param.name; }
};

class PlacementTest : public ExtrasTest, public testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, AReplacedNodeCountsTowardNoGoal) {
  const auto left = [] {
    int sum = 0;
    for (const MK_GameTargetType colour :
         {MK_GameTargetType::Red, MK_GameTargetType::Green, MK_GameTargetType::Blue,
          MK_GameTargetType::Yellow, MK_GameTargetType::Purple, MK_GameTargetType::Cyan})
      sum += Left(colour);
    return sum;
  };
  const auto items = [] {
    return std::ranges::count_if(
        Rows(), [](char mark) { return std::string_view("HVAX*").find(mark) != std::string_view::npos; });
  };
  MK_PuzzleBoostManager::sBoost = GetParam().chosen_boosts;
  MK_PuzzleBoostManager::PrepareEventBoost(GetParam().event_boosts);
  PlayStill(
      "targets Red 50, Green 50, Blue 50, Yellow 50, Purple 50, Cyan 50\n"
      " r r b y p c\n g b r p c r\n b y p c r g\n y p c r g b\n");
  if (!GetParam().granted.empty()) {
    bool placed = false;
    MK_MoreMovePanelHelper::UseItems(GetParam().granted, [&] {
      Game()->TransitionTo(GameState::Running);
      placed = true;
    });
    ASSERT_TRUE(WaitFor([&] { return placed; }, 10));
    Settle();
  }
  EXPECT_EQ(items(), GetParam().items) << Rows();
  EXPECT_EQ(left(), 300) << Rows();
  EXPECT_EQ(Board()->GetCurrentNodeTypeCount(NodeType::Normal), 24 - items());
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOfPlacing, PlacementTest,
    testing::Values(Placement{"RocketAndBombBeforeTheLevel", 2, 1},
                    Placement{"ColourClearBeforeTheLevel", 1, 2}, Placement{"EveryBoostBeforeTheLevel", 3, 7},
                    Placement{"EventBoosts", 3, 0, {1, 1, 1}},
                    Placement{"ItemsWithBoughtMoves", 5, 0, {}, {60001, 60002, 60003, 60005}}),
    NameOfCase());

TEST_F(ExtrasTest, MovesArriveInFiveParts) {
  PlaySketch({".....", "..H..", "....."});
  std::vector<int> shown;
  Listen<Quillo::UI::StepChangedEvent>(Owner::Application(),
                                       [&](const auto& event) { shown.push_back(event.Count); });
  MK_MoreMovePanelHelper::AddMoveSteps(12, nullptr);
  Wait(2);
  EXPECT_THAT(shown, ElementsAre(22, 24, 26, 28, 32));
}

TEST_F(ExtrasTest, ASmallGrantOfMovesDoesNotLoseTheLevelAgain) {
  Play("level 6\nlose");
  Config::BuyStepsData three_moves;
  three_moves.Steps = 3;
  Scene::FindComponent<Quillo::UI::UIMoreMovesForm>()->BuyStepsData = &three_moves;
  Play("tap UIMoreMovesForm/Buy\nwait 4\nexpect game_state Running\nexpect moves 3");
}

TEST_F(ExtrasTest, TheLastBonusEndsWithASingleCellToTurnIntoAnItem) {
  PlayStill("moves 4\ntargets Red 3\n r r g r\n");
  Play("swap 3 1 4 1\nuntil UISuccessLevelForm 60");
  EXPECT_EQ(MovesLeft(), 2);
  EXPECT_GT(Result().RewardCoin, MK_LastBonusHelper::GetBaseCoin());
  EXPECT_EQ(Profile()->Coin(), 500 + Result().RewardCoin);
}

// However many coins an item is worth, a few of them fly, each an object of its own, and the whole sum is
// paid.
TEST_F(ExtrasTest, AnItemWorthManyCoinsFliesAFewAndPaysThemAll) {
  constexpr int kWorth = 5000;
  std::string tuning = Assets::LoadText(Config::KeyValueInfoSheet::CONFIG_PATH).value();
  for (const std::string_view key : {"PlaneGoldBonus", "BombGoldBonus", "RainbowGoldBonus"}) {
    const size_t at = tuning.find(fmt::format("\n{},", key)) + key.size() + 2;
    tuning.replace(at, tuning.find('\n', at) - at, std::to_string(kWorth));
  }
  Assets::MountText(Config::KeyValueInfoSheet::CONFIG_PATH, tuning);
  GameAssetManager::Instance()->Unload();
  MK_ConfManager::Instance()->RemoveCSVSheet(
      MK_ConfManager::GetStandardCachePath(typeid(Config::KeyValueInfoSheet)));
  Torvik::Construct::KeyValueManager::Instance()->Init();
  PlayStill("moves 4\ntargets Red 3\n r r g r\n");
  Play("swap 3 1 4 1\nuntil UISuccessLevelForm 60");
  // The pool keeps each coin that it ever made for the flights at one time, flown or not.
  const std::function<int(const SceneObject&)> coins = [&](const SceneObject& object) {
    int count = object.Name().starts_with(fmt::format("{} (Clone ", MK_LastBonusHelper::LASTBONUS_FLY_COIN));
    for (int i = 0; i < object.ChildCount(); ++i) count += coins(*object.Child(i));
    return count;
  };
  int flights = 0;
  for (const SceneObject* root : Scene::Roots()) flights += coins(*root);
  const int base = MK_LastBonusHelper::GetBaseCoin();
  const int items = (Result().RewardCoin - base) / kWorth;
  ASSERT_GT(items, 0);
  EXPECT_EQ(Result().RewardCoin, base + items * kWorth);
  EXPECT_GT(flights, 0);
  EXPECT_LE(flights, items * 10);
  EXPECT_EQ(Profile()->Coin(), 500 + Result().RewardCoin);
}

TEST_F(ExtrasTest, SkippingTheLastBonusPaysForTheMovesThatAreLeft) {
  Play("level 1\nautoplay");
  Play("tap Skip\nuntil UISuccessLevelForm 2");
  EXPECT_GT(MovesLeft(), 0);
  const int least =
      MK_LastBonusHelper::GetBaseCoin() + MovesLeft() * MK_LastBonusHelper::GetCoinCount(NodeType::H1);
  EXPECT_GE(Result().RewardCoin, least);
  Play("wait 3\ntap UISuccessLevelForm/Continue\nuntil MainScene");
  EXPECT_EQ(Profile()->Coin(), 500 + Result().RewardCoin);
}

// Whatever the count of moves left, a skip ends the phase at once and pays for them without a count that
// wraps.
TEST_F(ExtrasTest, SkippingWithAHugeCountOfMovesLeftEndsAtOnceAndPaysForMany) {
  Play("level 1\nautoplay");
  Game()->Level->SetLimitCounter(std::numeric_limits<int>::max());
  Play("tap Skip\nuntil UISuccessLevelForm 2");
  EXPECT_GT(Result().RewardCoin, 1000 * MK_LastBonusHelper::GetCoinCount(NodeType::H1));
}

TEST_F(ExtrasTest, AWinsPayNearTheTopOfTheCounterIsCappedNotLost) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Play("level 1\nautoplay");
  Profile()->SetCoin(kMost - 10);
  Play("tap Skip\nuntil UISuccessLevelForm 2");
  ASSERT_GT(Result().RewardCoin, 10);
  Play("wait 3\ntap UISuccessLevelForm/Continue\nuntil MainScene");
  EXPECT_EQ(Profile()->Coin(), kMost);
}

// Nodes that still move in another region, as the columns of a tall board refill far above the region in
// play, do not hold the last bonus. A node held locked in the region beside stands for them.
TEST_F(ExtrasTest, ANodeThatMovesOutOfPlayDoesNotHoldTheLastBonus) {
  PlayLevel(
      "moves 5\nregion columns 1 to 3\ntargets Red 3\nregion columns 4 to 6\ntargets Green 3\n"
      "  r r b b y g\n  y b r g g y\n");
  Swap({3, 2}, {3, 1});
  ASSERT_EQ(Left(MK_GameTargetType::Red), 0);
  Swap({6, 1}, {6, 2});
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::LastBonus; }, 10));
  ASSERT_TRUE(NodeAt({1, 1}));
  NodeAt({1, 1})->Lock();
  EXPECT_TRUE(WaitFor([] { return Game()->State() == GameState::GameOver; }, 30));
}

// In the last bonus only the region in play moves. What falls into it is new, in the colours of the last
// bonus, and the cells out of play stand still: the stock above the last region of a tall board, in the
// level's fewer colours, would otherwise fall in and match for minutes.
TEST_F(ExtrasTest, InTheLastBonusTheCellsOutOfPlayStandStill) {
  PlayLevel(
      "moves 9\nregion rows 1 to 2\ntargets Red 3\nregion rows 3 to 4\ntargets Green 3\n"
      "  r r b y\n  y b r g\n  g g b y\n  b y g r\n");
  Swap({3, 1}, {3, 2});
  ASSERT_EQ(Left(MK_GameTargetType::Red), 0);
  Swap({3, 3}, {3, 4});
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::LastBonus; }, 10));
  ASSERT_GT(MovesLeft(), 0);
  std::vector<const MK_PuzzleNodeInstance*> stock;
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 4; ++column) stock.push_back(NodeAt({column, row}));
  }
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::GameOver; }, 60));
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 4; ++column)
      EXPECT_EQ(NodeAt({column, row}), stock[(row - 1) * 4 + column - 1]) << column << ", " << row;
  }
}

// In the last bonus a node goes through one teleport at most: the exit of the second teleport of a chain
// takes a new node rather than one that has come out of the first. Each match would otherwise move every
// column of a long chain or ring of teleports on by a cell, and its cascade would go on for half a minute.
TEST_F(ExtrasTest, InTheLastBonusANodeGoesThroughOneTeleportAtMost) {
  PlayLevel(
      "moves 9\ntargets Red 4\nkey d: in 1\nkey D: out 1\nkey e: in 2\nkey E: out 2\n"
      "  y D E r\n  g b y r\n  b y r y\n  d e g r\n");
  int most_exits = 0;
  OnEachStep([&](double) {
    if (Game()->State() != GameState::LastBonus) return;
    for (int row = 1; row <= 4; ++row) {
      const MK_PuzzleNodeInstance* node = NodeAt({3, row});
      if (node && node->HasComeOutOfATeleport())
        most_exits = std::max(most_exits, static_cast<int>(node->ExitsCameOutOf.size()));
    }
  });
  Swap({3, 3}, {4, 3});
  ASSERT_EQ(Left(MK_GameTargetType::Red), 0);
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::LastBonus; }, 10));
  ASSERT_GT(MovesLeft(), 0);
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::GameOver; }, 60));
  OnEachStep({});
  EXPECT_EQ(most_exits, 1);
}

}  // namespace

#include "drive/cost.h"
#include "puzzle/core/board/sub_level.h"
#include "puzzle/core/level/arrangement.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/level/level_size.h"
#include "puzzle/core/nodes/basic_prop.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/match/groups/power_groups.h"
#include "support/puzzle_test.h"

namespace {

using Levels = PuzzleTest;

TEST_F(Levels, EveryFilePassesTheCheck) {
  const std::vector<std::string> files = Assets::List(MK_LevelArrangeData::LEVEL_FOLDER);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files)
    EXPECT_NO_THROW({
      const MK_GameData level = ParseLevel(*Assets::LoadText(file));
      CheckLevel(level);
      CheckLevelSize(level);
    }) << file;
}

TEST_F(Levels, ALevelTooLargeForTheScreenIsRefusedAsItLoadsWithALine) {
  std::string text = "moves 5\nboard\ncolours Red Blue\ntargets Red 1\n";
  std::string row;
  for (int column = 0; column < 200; ++column) row += "  .";
  for (int line = 0; line < 200; ++line) text += row + "\n";
  Assets::MountText("PuzzleLevels/huge", text);
  MK_LevelArrangeData::LevelArrangeItem item;
  item.LevelName = "huge";
  item.Init();
  EXPECT_FALSE(item.LevelAsset);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                "PuzzleLevels/huge is refused: line 5: a grid of more than 176 columns")));
}

// A colour named again counted as another colour, and every draw weighed the whole list once for each entry.
TEST_F(Levels, ALongLineOfColoursIsRefusedAsItIsReadAndALongListIsDrawnFromInItsLength) {
  const auto refuse = [this](int reds) {
    std::string colours = "colours Blue";
    for (int named = 0; named < reds; ++named) colours += " Red";
    Assets::MountText("PuzzleLevels/reds", "moves 5\n" + colours + "\ntargets Red 1\n  . . . .\n  . . . .\n");
    MK_LevelArrangeData::LevelArrangeItem item;
    item.LevelName = "reds";
    item.Init();
    EXPECT_FALSE(item.LevelAsset);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                  "PuzzleLevels/reds is refused: board 1: the colour Red is named twice")));
  };
  // A hundred times the line: about 100 in its length, thousands in its square; the bound is far from both.
  EXPECT_LT(drive::CostRatio(refuse, 2'000, 200'000), 1000);

  // The balance of colours is tuned for the level in play.
  PlayLevel("colours Red Blue\ntargets Red 1\n . . . .\n . . . .\n");
  const PlacedColours placed = {{NodeValue::Red, 3}, {NodeValue::Blue, 2}};
  const auto draw = [&](int listed) {
    const std::vector<MK_LevelData::DropProp> list(listed,
                                                   {MK_NodeInitProp(NodeType::Normal, NodeValue::Red), 1});
    for (int draw = 0; draw < 10; ++draw)
      ASSERT_NE(MK_NodeFactory::GetRandomProp(list, nullptr, &placed), nullptr);
  };
  EXPECT_LT(drive::CostRatio(draw, 200, 20'000), 1000);
}

TEST_F(Levels, EveryKindOfNodeHasItsRules) {
  ForEachEnumerator<NodeType>([](auto kind) {
    if (MK_NodeFactory::CanCreate(kind.value)) {
      EXPECT_NO_THROW(MK_NodeFactory::GetNodeBasicProp(kind.value)) << kind.name;
    }
  });
}

TEST_F(Levels, ABrokenLevelIsRefusedByNameAndTheGameGoesHome) {
  Assets::MountText("PuzzleLevels/level-02", "moves 5\ntargets Red 1\n  . z\n");
  EXPECT_THROW(player_.Enter(2), drive::Failure);
  // One line names the level and its fault; the other only marks the level given up.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("level-02 is refused: line 3"),
                                                 "[GameMain] Level Data == null !!!!!"));
  EXPECT_EQ(Scene::ActiveName(), "MainScene");
}

TEST_F(Levels, ALevelIsLookedForAgainUntilItIsThereAndItsFaultIsLoggedOnce) {
  MK_LevelArrangeData::LevelArrangeItem item;
  item.LevelName = "level-99";
  for (int call = 0; call < 2; ++call) item.Init();
  EXPECT_EQ(item.LevelAsset, nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("level-99: there is no such level")));

  Assets::MountText("PuzzleLevels/level-99", "moves 5\ncolours Red Blue\ntargets Red 1\n . . . .\n");
  item.Init();
  ASSERT_NE(item.LevelAsset, nullptr);
  EXPECT_EQ(item.LevelAsset->AssetName, "level-99");
}

// One entry that does not read would lose the whole arrangement, and the game would say that every level is
// finished.
TEST_F(Levels, AnEntryOfTheArrangementThatDoesNotReadIsRefusedAlone) {
  MK_LevelArrangeData arrangement;
  engine::Read(engine::Json::Parse(R"({"Datas": [{"LevelName": "level-01"},
      {"MoveStep": "abc", "LevelName": "level-02"}, {"LevelName": "level-03", "Seed": 3}, {"Seed": []}]})"),
               arrangement);
  ASSERT_EQ(arrangement.Datas.size(), 4u);
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(
                  testing::StartsWith("PuzzleLevels/level-02 is refused: Puzzle/Config/LevelArrangeData: "),
                  testing::StartsWith("PuzzleLevels/(a level without a name) is refused:")));
  EXPECT_EQ(arrangement.Datas[1].LevelName, "level-02");
  EXPECT_EQ(arrangement.Datas[2].Seed, 3);
  for (MK_LevelArrangeData::LevelArrangeItem& item : arrangement.Datas) item.Init();
  EXPECT_TRUE(arrangement.Datas[0].LevelAsset && arrangement.Datas[2].LevelAsset);
  EXPECT_FALSE(arrangement.Datas[1].LevelAsset || arrangement.Datas[3].LevelAsset);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Levels, MovesMayComeFromTheArrangementAlone) {
  Assets::MountText("PuzzleLevels/level-02", "colours Red Blue Green\ntargets Red 3\n . . .\n . . .\n");
  MK_LevelArrangeData::Load()->Datas.at(1).MoveStep = 12;
  player_.Enter(2);
  EXPECT_EQ(MovesLeft(), 12);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A red counts once for the level's own target and once for its region's. Passed down again as it arrives
// for the level's, three reds would clear a region that asks for six.
TEST_F(Levels, ANodeCountsOnceForTheLevelAndOnceForItsRegion) {
  PlayStill(
      "colours Red Blue Green Yellow\nlevel-targets Red 10\ntargets Red 6\n"
      " b g y b\n g y b g\n r r g r\n y b y g\n");
  Swap({3, 3}, {4, 3});
  const MK_PuzzleTargetHandler& region = *SceneModel()->CurrentBoard()->CurrentSubLevel()->TargetHandler;
  EXPECT_EQ(region.GetTargetCounter(MK_GameTargetType::Red), 6 - 3);
  EXPECT_EQ(Left(MK_GameTargetType::Red), 10 - 3 + 6 - 3);
}

// What the check refuses, played anyway.
TEST_F(Levels, AFirstRegionWithoutTargetsLosesTheLevelBeforeAMove) {
  PlayRefused(
      "colours Red Blue Green Yellow\nregion rows 1 to 2\nregion rows 3 to 4\ntargets Red 3\n"
      " r g b y\n g b y r\n b y r g\n y r g b\n");
  Wait(3);
  EXPECT_EQ(Game()->State(), GameState::GameOver);
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(Levels, ATargetListedTwiceIsNeverMet) {
  PlayRefused(
      "colours Red Blue Green Yellow\ntargets Red 3, Red 2\n r g b y\n g b y r\n b y r g\n y r g b\n");
  ASSERT_TRUE(player_.Settle());
  const auto is_red = [](const MK_PuzzleBlockInstance* cell) {
    return cell->IsActiveSceneBlock() && cell->StayingNode && cell->StayingNode->Value == NodeValue::Red;
  };
  for (int hit = 0; hit < 12 && Game()->State() == GameState::Running; ++hit) {
    const BlockList cells = SceneModel()->CurrentBoard()->Blocks();
    const auto red = std::ranges::find_if(cells, is_red);
    if (red == cells.end()) break;
    MK_PuzzlePopGroupPower::CreateNormalHammer(*red)->Pop();
    Settle();
  }
  EXPECT_EQ(Left(MK_GameTargetType::Red), 0);
  EXPECT_EQ(Game()->State(), GameState::Running);
}

TEST_F(Levels, OneColourNeverLetsTheBoardRest) {
  for (const char* colours : {"colours Red", "colours Red Red 50"}) {
    PlayRefused(std::string(colours) + "\ntargets Red 3\n . . .\n . . .\n");
    EXPECT_FALSE(player_.Settle()) << colours;
  }
}

TEST_F(Levels, APopcornBoxOfThreeCellsNeverStopsPopping) {
  AllowError("range");
  PlayRefused(
      "colours Red Blue Green Yellow\ntargets PopCorn 3\nkey a: SubPCornBox\n"
      " a1 a1 b y\n a1 b y r\n b y r g\n y r g b\n");
  ASSERT_TRUE(player_.Settle());
  for (int hit = 0; hit < 4; ++hit) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
    Wait(3);
  }
  EXPECT_FALSE(player_.Settle());
}

TEST_F(Levels, ALevelWithoutMovesIsLostBeforeAMove) {
  PlayRefused("moves 0\ncolours Red Blue Green Yellow\ntargets Red 3\n r g b y\n g b y r\n b y r g\n");
  Wait(3);
  EXPECT_EQ(Game()->State(), GameState::GameOver);
}

// The region takes the grass first, and the level's own count never moves.
TEST_F(Levels, GrassForTheWholeLevelIsNeverCounted) {
  const std::pair<const char*, int> kCases[] = {{"targets Red 50, ClearGrass 2", 0},
                                                {"targets Red 50\nlevel-targets ClearGrass 2", 2}};
  for (const auto& [targets, left] : kCases) {
    PlayRefused(fmt::format("colours Red Blue Green Yellow\n{}\n b g y b\n g y b g\n y b g y\n r\" r g r\n",
                            targets));
    Swap({3, 4}, {4, 4});
    EXPECT_EQ(Left(MK_GameTargetType::ClearGrass), left) << targets;
  }
}

// Of two cells that feed each other, the one a node fell into keeps it; but with a cell under them that
// each reaches, the nodes go round the three. A ring of four goes round by itself.
TEST_F(Levels, NodesFallingInARingNeverRest) {
  for (const char* grid : {" g < > -\n b y r g\n", " ^ > b g\n < y g r\n"}) {
    PlayRefused(std::string("colours Red Blue Green Yellow\ntargets Red 5\n") + grid);
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({2, 1}))->Pop();
    EXPECT_FALSE(player_.Settle()) << grid;
  }
}

// The check refuses it. Played all the same, each plane that goes off sets off those that fall in after it,
// until a long cascade brings the board's colours in their place: the bot plays it to its end.
TEST_F(Levels, PlanesAloneComeToRestOnceTheirCascadeRunsLong) {
  PlayRefused(
      "moves 60\ntargets Purple 999\ncolours Purple Yellow Blue\nset 1: Cross\nfeed 1 -1 1\n . . . . .\n"
      " . . . . .\n . . . . .\n . . . - .\n . . . . -\n . . . . .\n - - . . .\n");
  EXPECT_FALSE(player_.PlayOut().stalled) << LevelPlayer::DescribeBusyCells();
}

// The exit feeds the entrance slantwise, past a hole or a node that stays there. A node that has fallen out
// of the exit into the entrance stays there, and the board rests.
TEST_F(Levels, ATeleportFedFromItsOwnExitComesToRest) {
  const std::pair<const char*, const char*> kCases[] = {
      {"an entrance under a hole",
       "colours Red Purple Blue Yellow\nkey a: in 1\nkey d: out 1\n . d . .\n . . . .\n"
       " - . . .\n a . . .\n . . . .\n"},
      {"an entrance under a cherry",
       "colours Red Purple Blue Yellow\nkey a: in 1\nkey d: out 1\nkey e: EmptyCherry, Jelly 2\n . d . .\n"
       " . . . .\n e . . .\n a . . .\n . . . .\n"},
      {"an exit over its entrance",
       "colours Red Purple Blue Yellow\nkey a: in 1\nkey d: out 1\n . d . .\n"
       " . a . .\n . . . .\n"},
  };
  for (const auto& [name, level] : kCases) {
    PlayLevel(std::string("moves 60\ntargets Purple 999\n") + level);
    EXPECT_FALSE(player_.PlayOut().stalled) << name << ": " << LevelPlayer::DescribeBusyCells();
  }
}

TEST_F(Levels, TwoItemsAsTheyMeetNeverMoveThoughTheBoardWaitsForThem) {
  PlayRefused("colours Red Blue\ntargets Red 5\nkey z: Merged_Cross_Cross\n r b r b\n z z z z\n");
  EXPECT_FALSE(player_.Swap(Cell({2, 2}), Cell({2, 2})));
  EXPECT_TRUE(player_.PlayOut().stalled) << LevelPlayer::DescribeBusyCells();
}

TEST_F(Levels, AColourClearOfSeveralLivesHoldsTheBoardOnceUsed) {
  PlayRefused("colours Red Blue Green Yellow\ntargets Red 3\nkey e: All 3\n r b g y\n b e y g\n g y r b\n");
  player_.Make({Cell({2, 2}), Cell({3, 2})});
  EXPECT_FALSE(player_.Settle());
}

TEST_F(Levels, AColourlessNodeHasNoPicture) {
  for (const char* colours :
       {"colours None Red Blue Green", "colours Red Blue Green\nset 1: Normal\nfeed 1"}) {
    PlayRefused(fmt::format("{}\ntargets Red 5\n . . . .\n . . . .\n r r g r\n", colours));
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 3}))->Pop();
    Wait(3);
    EXPECT_THAT(TakeErrors(),
                testing::Contains(testing::HasSubstr("has the node view 'Fendl_PuzzleNodeNormal'")))
        << colours;
  }
}

TEST_F(Levels, ATargetThatNothingCountsIsNeverMet) {
  PlayRefused(
      "moves 3\ncolours Red Blue Green Yellow\ntargets Egg 1\n b g y b\n g y b g\n r r g r\n y b r g\n");
  player_.PlayOut();
  EXPECT_EQ(Left(MK_GameTargetType::Egg), 1);
  EXPECT_NE(Game()->State(), GameState::Running);
  EXPECT_FALSE(Game()->Level->TrueForWin());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("TargetEgg")));
}

TEST_F(Levels, AWholePiecePlacedWithoutItsPartsNeverLetsTheBoardRestOnceHit) {
  for (const char* piece : {"SnowMan", "PCornBox", "PCornBar"}) {
    PlayRefused(fmt::format("colours Red Blue Green\ntargets Red 5\nkey z: {}\n z g b\n g b r\n", piece));
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
    EXPECT_FALSE(player_.Settle()) << piece;
  }
}

// They never fall: the generator keeps the first it makes, and the column under it is never filled again.
TEST_F(Levels, SomeNodesThatAGeneratorDropsNeverLeaveIt) {
  for (const char* node : {"RazidazeBox", "Jupiter", "ColorRocket"}) {
    PlayRefused(fmt::format(
        "colours Red Blue Green Yellow\ntargets Red 5\nset 1: {}\nfeed 1\n b g y b\n g y b g\n r r g r\n",
        node));
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 3}))->Pop();
    EXPECT_TRUE(player_.Settle()) << node << ": " << LevelPlayer::DescribeBusyCells();
    EXPECT_EQ(Cell({1, 1})->StayingNode, nullptr) << node;
  }
}

using LevelsDeathTest = Levels;

// A node that reads the set of its cell where that set is missing, lone parts of pieces that are no cell's
// node, a level without a board, a region beyond the grid, and what no level file can say but a board
// could be handed: fewer cells than its grid, and no region.
TEST_F(LevelsDeathTest, SomeRefusedLevelsCrashThePuzzle) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* node :
       {"RazidazeBox, set 7", "Jupiter, set 7", "ColorRocket, set 7", "Boulder", "SubPCornBar"}) {
    EXPECT_DEATH(
        {
          PlayRefused(
              fmt::format("colours Red Blue Green\ntargets Red 5\nkey a: {}\n a g b\n g b r\n", node));
          MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
          Wait(3);
        },
        "")
        << node;
  }
  for (const char* level :
       {"level-targets Red 1\n", "colours Red Blue\nregion rows 1 to 5\ntargets Red 1\n . .\n"})
    EXPECT_DEATH(PlayRefused(level), "") << level;

  const MK_GameData whole = ParseLevel("moves 20\ncolours Red Blue Green\ntargets Red 5\n r g b\n g b r\n");
  MK_GameData short_of_cells = whole;
  short_of_cells.Boards[0].PuzzleBlocks.resize(short_of_cells.Boards[0].PuzzleBlocks.size() - 2);
  MK_GameData without_region = whole;
  without_region.Boards[0].SubLevelDatas.clear();
  for (const MK_GameData& level : {short_of_cells, without_region}) {
    EXPECT_THROW(CheckLevel(level), LevelError);
    EXPECT_DEATH(
        {
          PlayRefused(level);
          MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
          Wait(3);
        },
        "");
  }
}

/// The levels in slices, so that they can be played side by side.
class EveryLevel : public PuzzleTest, public testing::WithParamInterface<int> {
 public:
  static constexpr int kSlices = 6;
};

TEST_P(EveryLevel, PlaysToItsResult) {
  for (int level = 1 + GetParam(); level <= MK_GameLevelManager::LevelCount(); level += kSlices) {
    player_.Hasty = level % 4 == 0;
    player_.Enter(level);
    EXPECT_TRUE(!player_.PlayOut().stalled && player_.AwaitResult())
        << level << ": " << LevelPlayer::DescribeBusyCells();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "level " << level;
  }
}
INSTANTIATE_TEST_SUITE_P(Slices, EveryLevel, testing::Range(0, EveryLevel::kSlices));

}  // namespace

#include "puzzle/core/level/level_file.h"

#include <gmock/gmock.h>

#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_size.h"

namespace {

using namespace MK_LevelData;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(LevelFile, PutsTheDrawnFieldInARingOfHolesUnderGenerators) {
  MK_GameLevelData board = ParseLevel("moves 9\ntargets Red 1\nfeed 4 5\n  - r\n  b gI\n").Boards.at(0);
  ASSERT_EQ(board.Width, 4);
  ASSERT_EQ(board.Height, 4);
  EXPECT_EQ(board.GetBlock(2, 2)->InitProp.Value, NodeValue::Red);
  EXPECT_EQ(board.GetBlock(2, 1)->InitProp.Value, NodeValue::Green);
  EXPECT_TRUE(board.GetBlock(2, 1)->HasPopStatusConfig({PopableElementType::Ice, 2}));
  EXPECT_TRUE(board.GetBlock(0, 1)->InvalidBlock);

  EXPECT_EQ(std::ranges::count_if(board.PuzzleBlocks, &BlockData::Generating), 2);
  EXPECT_EQ(board.GetBlock(1, 2)->DropSetId, 4);
  EXPECT_EQ(board.GetBlock(2, 3)->DropSetId, 5);
  EXPECT_EQ(board.SubLevelDatas.at(0).Rect, (Rect{{1, 1}, {3, 3}}));
}

TEST(LevelFile, ReadsRegionsFromTheTopAndAddsUpTheirTargets) {
  const MK_GameData level = ParseLevel(R"(
board
region rows 1 to 1
targets Red 5, Blue 3
region rows 2 to 3 columns 2 to 2
targets Red 2
  . .
  . .
  . .
board
targets Red 10
  .
)");
  const auto& regions = level.Boards.at(0).SubLevelDatas;
  EXPECT_EQ(regions.at(0).Rect, (Rect{{1, 3}, {3, 4}}));
  EXPECT_EQ(regions.at(1).Rect, (Rect{{2, 1}, {3, 3}}));
  EXPECT_THAT(level.GetTargets(),
              ElementsAre(LevelTarget{MK_GameTargetType::Red, 17}, LevelTarget{MK_GameTargetType::Blue, 3}));
}

TEST(LevelFile, ReadsDropSets) {
  const auto board = ParseLevel(
                         "colours Red Blue 40\nset 3 sequence: colours, Nut 2 first 3 shown, "
                         "Red with FoodBag 2 weight 5, set 1, collectable 2, collectable 3 Nut 2 min 4 shown"
                         "\n  .\n")
                         .Boards.at(0);
  const DropSetConfig& set = *board.DropSet.Find(3);
  EXPECT_EQ(set.DropType, DropSetBaseType::Sequence);
  ASSERT_EQ(set.DropList.size(), 7u);
  EXPECT_EQ(set.DropList[1].ProbilityData.ForceWeight, 40);
  const DropProp& nut = set.DropList[2].ProbilityData;
  EXPECT_EQ(nut.Prop, MK_NodeInitProp(NodeType::Nut, NodeValue::None, 2));
  EXPECT_EQ(nut.ForceWeight, -3);
  EXPECT_TRUE(nut.ShouldHighlight);
  EXPECT_EQ(set.DropList[3].ProbilityData.ExtraConfigs.at(0).ToString(), "FoodBag_2");
  EXPECT_EQ(set.DropList[4].GroupID, 1);
  const DropCollectProp& plain = set.DropList[5].DropCollectConfig;
  EXPECT_EQ(std::tie(plain.ID, plain.Prop, plain.MinCount, plain.ShouldHighlight),
            std::tuple(2, MK_NodeInitProp(NodeType::DropCollect, NodeValue::None), 0, false));
  const DropCollectProp& shown = set.DropList[6].DropCollectConfig;
  EXPECT_EQ(std::tie(shown.ID, shown.Prop, shown.MinCount, shown.ShouldHighlight),
            std::tuple(3, MK_NodeInitProp(NodeType::Nut, NodeValue::None, 2), 4, true));
}

TEST(LevelFile, ReadsWaysInTeleportsAndPlacesOfBoards) {
  const MK_GameData level = ParseLevel(
      "key a: pull Up offset 0 0.5 UpLeft Low\nkey t: teleport In 2\nkey o: teleport Out 2\n  a t o\n"
      "board\noffset 18 -1\n  .\n");
  MK_GameLevelData first = level.Boards.at(0);
  EXPECT_EQ(first.Offset, Vec2(0)) << "the record's own default";
  EXPECT_EQ(level.Boards.at(1).Offset, Vec2(18, -1));

  const auto& ways = first.GetBlock(1, 1)->dropPrioritys;
  ASSERT_EQ(ways.size(), 2u);
  EXPECT_EQ(std::tie(ways[0]._dir, ways[0]._priority), std::tuple(PuzzleDir::Up, DropPriorityType::High));
  EXPECT_EQ(ways[0]._overrideOffset, Vec2(0, 0.5f));
  EXPECT_EQ(std::tie(ways[1]._dir, ways[1]._priority), std::tuple(PuzzleDir::UpLeft, DropPriorityType::Low));
  EXPECT_EQ(ways[1]._overrideOffset, Vec2(0));

  const BlockData& in = *first.GetBlock(2, 1);
  EXPECT_EQ(std::tie(in.TeleType, in.TeleGroup), std::tuple(TeleportType::In, 2));
  EXPECT_EQ(std::pair(in.EntranceId(), first.GetBlock(3, 1)->ExitId()), std::pair(2, 2));
}

TEST(LevelFile, RefusesWhatCannotBePlayedAndSaysWhy) {
  constexpr std::pair<const char*, const char*> kCases[] = {
      {"  . z", "line 4: no key explains the mark 'z'"},
      {"  . .\n  .", "line 5: 1 cells, where the first row has 2"},
      {"movs 3\n  .", "line 4: expected a line of a level"},
      {"key z: Nutt\n  .", "found \"Nutt\""},
      {"", "no grid"},
      {"region rows 1 to 5\ntargets Red 1\n  .", "not inside the grid"},
      {"region\n  .", "a region has no targets, so the level would end before a move"},
      {"targets Egg 1\n  .", "nothing counts for the target Egg"},
      {"level-targets ClearGrass 1\n  .", "grass counts only for a region"},
      {"colours Red\n  .", "fewer than two colours, matches would never end"},
      {"key z: SubPCornBox\n  z1 z1 z1", "needs four cells, or it never stops popping"},
      {"key z: out 1\nkey e: in 1\n  z\n  e", "in a ring"},
      {"  < >", "in a ring"},
      {"key z: RazidazeBox, set 7\n  z", "there is no set 7, which the RazidazeBox there reads"},
      {"key z: Boulder\n  z", "a Boulder cannot be placed, only its parts"},
      {"colours None Red\n  .", "no colour, and its nodes would have no picture"},
      {"set 1: Red, RazidazeBox\nfeed 1\n  .", "set 1 drops a RazidazeBox, and the board would never rest"},
      {"set 1: Red, Normal\nfeed 1\n  .", "set 1 drops a node without a colour"},
  };
  for (const auto& [text, fault] : kCases) {
    const auto load = [&] {
      CheckLevel(ParseLevel(std::string("moves 5\ncolours Red Blue\ntargets Red 1\n") + text));
    };
    EXPECT_THAT(load, testing::ThrowsMessage<LevelError>(HasSubstr(fault))) << text;
  }
  // A fourth kind of target counts unseen; a node of another colour and a second set of a number are left
  // alone, and so is what play takes in its stride: a target met from the start, an ungrouped part, a cherry
  // without jelly, a layer with no node under it or no layer at all, half a teleport, a set that runs dry,
  // sets within each other or missing, boxes beyond their sets, easing that may bring in a colour without
  // weight, and a kind that cannot be made, placed or dropped, which leaves its cell to the fill or empty.
  for (const char* playable :
       {"targets Red 1, Blue 1, Nut 1, Foam 1\n  .", "targets Red 1\n  . c",
        "targets Red 1\nset 1: Red\nset 1: Blue\n  .", "targets Red 0, Blue 2\n  .",
        "targets Red 1\nkey z: SubSnowMan\nkey e: Cherry\n  z e", "targets Red 1\nkey z: empty, FoodBag\n  z",
        "targets Red 1\nkey z: out 1\n  z", "targets Red 1\nset 1: Nut\nlimit 2 Nut in-all\nfeed 1\n  .",
        "colours Red Blue Green 0\nease colours after 1: 0.5\ntargets Red 1\n  .",
        "targets Red 1\nkey z: Red, Box\n  z",
        "targets Red 1\nset 1: set 2, set 3\nset 2: Red, set 1\nfeed 1\n  .",
        "targets Red 1\nkey z: RazidazeBox\nset 1: Red\nrandom boxes group 1: 1 4\n  z1 z1 z1",
        "targets Red 1\nkey z: HV1\nset 1: Red, HV1, same with Ice\nfeed 1\n  z"}) {
    EXPECT_NO_THROW(CheckLevel(ParseLevel(std::string("moves 5\ncolours Red Blue\n") + playable)))
        << playable;
  }
}

/// A level of `boards` boards, each a grid of so many columns and rows, one region unless `region_rows` cuts
/// it into regions of that many rows, and the later boards at `offset`.
std::string Level(int boards, int columns, int rows, int region_rows = 0, std::string offset = "18 0") {
  std::string text = "moves 5\n";
  for (int board = 0; board < boards; ++board) {
    text += "board\ncolours Red Blue\n";
    if (board > 0) text += "offset " + offset + "\n";
    for (int first = 1; region_rows > 0 && first <= rows; first += region_rows)
      text += fmt::format("region rows {} to {}\ntargets Red 1\n", first,
                          std::min(rows, first + region_rows - 1));
    if (region_rows == 0) text += "targets Red 1\n";
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) text += "  .";
      text += "\n";
    }
  }
  return text;
}

/// One board of so many columns and rows, with a single region of the screen's size in its top left corner.
std::string OneRegionIn(int columns, int rows) {
  std::string text = "moves 5\ncolours Red Blue\nregion rows 1 to 9 columns 1 to 11\ntargets Red 1\n";
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) text += "  .";
    text += "\n";
  }
  return text;
}

TEST(LevelFile, RefusesWhatTheScreenCannotShowOrThePlayerWouldWaitFor) {
  const std::pair<std::string, const char*> kRefused[] = {
      {Level(17, 7, 7), "there are 17 regions on its boards"},
      {Level(1, 7, 18, 1), "there are 18 regions on its boards"},
      {Level(1, 12, 9), "board 1: a region of 12 columns and 9 rows does not fit the screen"},
      {Level(1, 11, 10), "board 1: a region of 11 columns and 10 rows does not fit"},
      {Level(1, 200, 200), "larger than any regions could show"},
      {Level(1, 1000, 1), "a grid of 1000 columns and 1 rows is larger than any regions could show"},
      {Level(1, 1, 1000), "a grid of 1 columns and 1000 rows is larger"},
      {Level(2, 7, 7, 0, "2147483647 -2147483648"), "board 2: the offset 2147483600 -2147483600 is farther"},
      {Level(2, 7, 7, 0, "10001 0"), "is farther than 10000"},
      // Cells out of play cost each frame too: a field of 176 by 144 took over a minute to start.
      {OneRegionIn(176, 144),
       "board 1: its 25344 cells are more than its regions could ever show; the most is 1584"},
      {OneRegionIn(12, 133), "board 1: its 1596 cells are more than"},
  };
  for (const auto& [text, fault] : kRefused) {
    const MK_GameData level = ParseLevel(text);
    EXPECT_NO_THROW(CheckLevel(level)) << fault;
    EXPECT_THAT([&] { CheckLevelSize(level); }, testing::ThrowsMessage<LevelError>(HasSubstr(fault)));
  }
  for (const std::string& largest : {Level(16, 7, 7), Level(1, 11, 9), Level(1, 7, 144, 9),
                                     OneRegionIn(12, 132), Level(2, 3, 3, 0, "-10000 10000"), Level(1, 1, 1)})
    EXPECT_NO_THROW(CheckLevelSize(ParseLevel(largest))) << largest.substr(0, 80);
}

}  // namespace

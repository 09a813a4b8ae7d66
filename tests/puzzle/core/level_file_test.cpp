#include "puzzle/core/level/level_file.h"

#include <gmock/gmock.h>

#include "drive/cost.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_size.h"
#include "support/engine_test.h"

namespace {

using namespace MK_LevelData;
using testing::ElementsAre;
using testing::HasSubstr;

/// The check reads the rules of each kind of node from the game's assets.
using LevelFile = EngineTest;

TEST_F(LevelFile, PutsTheDrawnFieldInARingOfHolesUnderGenerators) {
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

TEST_F(LevelFile, ReadsRegionsFromTheTopAndAddsUpTheirTargets) {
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

TEST_F(LevelFile, ReadsDropSets) {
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

TEST_F(LevelFile, ReadsWaysInTeleportsAndPlacesOfBoards) {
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

TEST_F(LevelFile, RefusesWhatCannotBePlayedAndSaysWhy) {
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
      {"  < >", "in a ring"},
      {"set 1 sequence: Area3 first 2, Red\nfeed 1\n  .", "set 1 drops nothing but Red"},
      {"key z: RazidazeBox, set 7\n  z", "there is no set 7, which the RazidazeBox there reads"},
      {"key z: Boulder\n  z", "a Boulder cannot be placed, only its parts"},
      {"colours None Red\n  .", "no colour, and its nodes would have no picture"},
      {"set 1: Red, RazidazeBox\nfeed 1\n  .", "set 1 drops RazidazeBox, a kind that never falls"},
      {"set 1: Red, Normal\nfeed 1\n  .", "set 1 drops Normal without a colour"},
      {"set 1: Blue, set 2\nset 2: Red, LockedNone first 1\nfeed 1\n  .",
       "set 2, in set 1, drops LockedNone, a kind that never falls: it would stay in its generator"},
      {"set 2: Red, SubSnowMan\nrandom boxes group 1: 2\n  .",
       "set 2 is opened onto single nodes, and a SubSnowMan there would be a part without its whole"},
      {"set 2: Red, Preset\nrandom boxes group 1: 2\n  .", "a Preset is no node that it could leave there"},
      // Random popsicles go under ice that holds none already and is not marked `NoHidden`, all or none.
      {"random popsicles 1 1\nkey n: NoHidden, Ice\n  n n\n  n n", "a random popsicle of 1 by 1 is larger"},
      {"random popsicles 3 3\n  i i .\n  i i .\n  . . .",
       "a random popsicle of 3 by 3 is larger than any ice"},
      {"random popsicles 2 2, 2 2\n  i i i\n  i i i\n  i i i", "the 2 random popsicles do not all fit"},
      {"random popsicles 1 0\n  i i", "a random popsicle of 1 by 0 has no cells"},
      {"random popsicles 1 1, 1 1, 1 1\n  i i",
       "the 3 random popsicles cover 3 cells, more than the 2 of ice"},
      {"set 2: Red, Blue\nset 1: set 2 weight 30, Red\n  .", "line 5: a set within a set takes no weight"},
      {"set 1: collectable 2 weight 30, Red\n  .", "line 4: a collectable takes no weight"},
      // Goals that are met before a move, and colours or drops that would leave the board never resting.
      {"targets Red -5\n  .", "the target Red asks for -5, and the level would be won before it is played"},
      {"targets Blue 3, Red 0\n  .", "the target Red asks for 0"},
      {"colours Red Yellow Green Blue\nease colours after 0: -5 -5 9 1\n  .",
       "an eased colour's share is below 0"},
      {"colours Red -5 Blue 9 Green 1\n  .", "a colour's weight is below 0"},
      {"colours Red Blue 20 Red\n  .", "the colour Red is named twice"},
      {"key z: Blue Merged_Cross_Cross\n  z",
       "row 1, column 1: a Merged_Cross_Cross never moves, and the board"},
      {"set 1: Red, Merged_All_All\n  .", "in set 1, a Merged_All_All never moves"},
      {"key z: All 3\n  z", "an All of 3 hit points outlives its own blast"},
      {"key z: Jupiter 3, set 1\nset 1: Red, set 2\nset 2: Blue\n  z",
       "row 1, column 1: set 1 is opened entry by entry, and its nested set would come out as a node "
       "without"},
      {"set 2: collectable\nrandom boxes group 1: 2\n  .",
       "set 2 is opened entry by entry, and its collectable"},
      {"set 2: All 0\n  .", "in set 2, an All of 0 hit points"},
      {"set 1: Cross, Cross first 2\nfeed 1\n  .", "set 1 drops nothing but planes"},
      {"set 1: Red weight 0, Blue weight 0\nfeed 1\n  .", "set 1 drops nothing but Red"},
      {"set 1: set 2, Nut weight 0\nset 2: Red weight 0, Nut weight 0\nfeed 1\n  .",
       "set 1 drops nothing but Red"},
      {"set 1: Red, Red with Ice, same with Ice, Blue first 3\nfeed 1\n  .",
       "set 1 drops nothing but Red, and its matches would never end"},
      {"set 1: set 2, Blue weight 0\nset 2 sequence: Red\nfeed 1\n  .", "set 1 drops nothing but Red"},
      // A water drop is made only on a plain node: on another kind, it was left out as play began.
      {"key z: Blue Launcher2, WaterDrop\n  . z",
       "board 1: row 1, column 2: a water drop goes only on a plain node, not on the Launcher2"},
      {"key z: Red JigsawPiece, WaterDrop 3\n  z", "row 1, column 1: a water drop goes only on a plain node"},
      {"key z: Jelly, group 1, WaterDrop\nrandom cherries group 1: 1\n  z .",
       "row 1, column 1: random cherries may go here, and a water drop goes only on a plain node, not on the "
       "Cherry"},
      {"set 1: Red, Nut with WaterDrop\nfeed 1\n  .",
       "in set 1, a water drop goes only on a plain node, not on the Nut"},
      {"set 2: Red, HV1 with Ice with WaterDrop\nrandom boxes group 1: 2\n  .", "not on the HV1"},
      // What a collectable drops as falls from its generator, and must come to rest, as any node it drops.
      {"set 2: Red, Blue, collectable Jupiter shown\nfeed 2\n  .",
       "set 2 drops a collectable as Jupiter, a kind that never falls"},
      {"set 3: collectable 2 Blue Merged_All_All 0\nset 2: Red, Blue, set 3\nfeed 2\n  .",
       "set 3, in set 2, drops a collectable as Merged_All_All, which never moves, and the board would wait"},
      {"set 1: Red, Blue, collectable All 2\nfeed 1\n  .",
       "set 1 drops a collectable as All of 2 hit points, which outlives its own blast"},
      {"set 1: Red, Blue, collectable Normal\nfeed 1\n  .",
       "set 1 drops a collectable as Normal without a colour"},
  };
  for (const auto& [text, fault] : kCases) {
    const auto load = [&] {
      CheckLevel(ParseLevel(std::string("moves 5\ncolours Red Blue\ntargets Red 1\n") + text));
    };
    EXPECT_THAT(load, testing::ThrowsMessage<LevelError>(HasSubstr(fault))) << text;
  }
  // A fourth kind of target counts unseen; a node of another colour and a second set of a number are left
  // alone, and so is what play takes in its stride: a target met from the start, an ungrouped part, a cherry
  // without jelly, a layer with no node under it or no layer at all, half a teleport or one in a ring (a node
  // that has fallen out of an exit does not go into its entrance again), a set that runs dry, sets within
  // each other or missing, boxes beyond their sets, easing that may bring in a colour without weight or leave
  // one colour (which play does not apply), a set of weights 0 that drops no colour or feeds no generator,
  // and a kind that cannot be made, placed or dropped, which leaves its cell to the fill or empty.
  for (const char* playable :
       {"targets Red 1, Blue 1, Nut 1, Foam 1\n  .", "targets Red 1\n  . c",
        "targets Red 1\nset 1: Red\nset 1: Blue\n  .",
        "targets Red 1\nkey z: SubSnowMan\nkey e: Cherry\n  z e", "targets Red 1\nkey z: empty, FoodBag\n  z",
        "targets Red 1\nkey z: out 1\n  z", "targets Red 1\nset 1: Nut\nlimit 2 Nut in-all\nfeed 1\n  .",
        "colours Red Blue Green 0\nease colours after 1: 0.5\ntargets Red 1\n  .",
        "colours Red Blue Green\nease colours after 1: 0 0.2\ntargets Red 1\n  .",
        "colours Red Yellow Green Blue\nease colours after 0: 1 0 0 0\ntargets Red 1\n  .",
        "targets Red 1\nset 1: Nut weight 0, Red weight 0\nset 2: Red weight 0, Blue weight 0\nfeed 1\n  .",
        "targets Red 1\nset 1: Red weight 0, Blue first 2, Green weight 5, Nut weight 5\nset 2 sequence: Red "
        "weight 0, "
        "Blue weight 0\nfeed "
        "1 2\n  .",
        "targets Red 1\nkey z: Red, Box\n  z",
        "targets Red 1\nset 1: set 2, set 3\nset 2: Red, Blue, set 1\nfeed 1\n  .",
        "targets Red 1\nkey z: RazidazeBox\nset 1: Red\nrandom boxes group 1: 1 4\n  z1 z1 z1",
        "targets Red 1\nkey z: HV1\nset 1: Red, HV1, same with Ice\nfeed 1\n  z",
        "targets Red 1\nkey z: H1 3\nset 1: Red, Cross 2, All\n  z",
        "targets Red 1\nset 1: V1\nset 2: H1, Area3, All\nset 3: Cross, collectable\nfeed 1 2 3\n  . . .",
        "targets Red 1\nkey a: in 1\nkey d: out 1\n  . . d\n  - . .\n  a . .\n  - . .\n",
        // Rings through a teleport, which come to rest.
        "targets Red 1\nkey z: out 1\nkey e: in 1\n  z\n  e",
        "targets Red 1\nkey a: in 1\nkey d: out 1\n  . d\n  - .\n  a .\n",
        "targets Red 1\nkey a: in 1\nkey d: out 1\nkey e: EmptyCherry, Jelly 2\n  . d\n  e .\n  a .\n",
        // Only plain nodes, balls that change colour and jigsaw pieces match by their colour.
        "targets Red 1\nset 1: Red Nut\nfeed 1\n  .",
        "targets Red 1\nset 1: Red Paint, Red MusicBox\nfeed 1\n  .",
        "targets Red 1\nset 1: Red PropBlocker, Red\nfeed 1\n  .",
        "targets Red 1\nkey z: ColorRocket, set 2\nset 2: Red, SubSnowMan, Preset\n  z",
        // Water drops on plain nodes, on what the fill makes plain, and on whatever a box's drop lands on;
        // collectables that drop as a node that falls, or as a kind that no node is made of.
        "targets Red 1\nkey z: Red, WaterDrop\nkey e: Preset, WaterDrop, group 1\nkey h: WaterDrop, Jelly, "
        "group 2\nrandom cherries group 1: 1\n  z e h .",
        "targets Red 1\nset 2: Red, Red with WaterDrop, same with WaterDrop\nrandom boxes group 1: 2\n  .",
        "targets Red 1\nset 1: Red, Blue, collectable Nut 3, collectable 2 Red, collectable 3 FoodBag1\nfeed "
        "1\n  .",
        "targets FindHidden 1\nrandom popsicles 1 2, 2 1\nkey n: NoHidden, Ice\nkey h: Hidden, Ice, "
        "block-group 1\n"
        "  i i n\n  i i h\n  i . h"}) {
    EXPECT_NO_THROW(CheckLevel(ParseLevel(std::string("moves 5\ncolours Red Blue\n") + playable)))
        << playable;
  }
}

// What many editors save, and what a designer is told to change.
TEST_F(LevelFile, ReadsPastAByteOrderMarkAndTabsAndNamesWhatToChange) {
  const MK_GameData marked = ParseLevel("\xEF\xBB\xBFmoves 7\r\ntargets Red 1\r\n  . r\r\n");
  EXPECT_EQ(marked.MoveStep, 7);
  MK_GameLevelData tabbed = ParseLevel("moves 5\ntargets Red 1\n\t. r\n \tb .\n").Boards.at(0);
  EXPECT_EQ(std::pair(tabbed.Width, tabbed.Height), std::pair(4, 4));
  EXPECT_EQ(tabbed.GetBlock(2, 2)->InitProp.Value, NodeValue::Red);
  EXPECT_EQ(tabbed.GetBlock(1, 1)->InitProp.Value, NodeValue::Blue);
  EXPECT_EQ(ParseLevel("key z: Red Nut 2147483647\n  z").Boards.at(0).GetBlock(1, 1)->InitProp.HitPoint,
            2147483647);

  constexpr std::pair<const char*, const char*> kCases[] = {
      {"region rows 7 to 1\n", "line 2: rows 7 to 1 run backwards: the first comes first, as in rows 1 to 7"},
      {"region rows 1 to 2 columns 3 to 2\n", "line 2: columns 3 to 2 run backwards"},
      {"key z: Red Nut 2147483648\n",
       "line 2: 2147483648 is too large: the largest whole number is 2147483647"},
      {"moves 123456789012345678901234567890\n", "line 2: 123456789012345678901234567890 is too large"},
      {"targets Red -2147483649\n", "-2147483649 is too small: the smallest whole number is -2147483648"},
      {"colours Red 1.5 Blue\n", "line 2: 1.5 is the weight of Red, and a colour's weight is a whole number"},
      // The mark is read past only at the front of the file.
      {"moves 5\n\xEF\xBB\xBFmoves 5\n", "line 3: expected a line of a level"},
  };
  for (const auto& [text, fault] : kCases) {
    EXPECT_THAT([&] { ParseLevel(std::string("moves 5\n") + text + "targets Red 1\n  . .\n"); },
                testing::ThrowsMessage<LevelError>(HasSubstr(fault)))
        << text;
  }
}

// Forty-one popsicles of two cells on a board of 81 iced cells: a search for a way to fit them runs out long
// before it has tried them all, and the level came through though none would be hidden.
TEST_F(LevelFile, RefusesRandomPopsiclesThatCoverMoreThanTheirIce) {
  std::string text = "moves 5\ncolours Red Blue\ntargets FindHidden 41\nrandom popsicles 1 2";
  for (int more = 1; more < 41; ++more) text += ", 1 2";
  text += "\n";
  for (int row = 0; row < 9; ++row) text += "\n  i i i i i i i i i";
  EXPECT_THAT([&] { CheckLevel(ParseLevel(text + "\n")); },
              testing::ThrowsMessage<LevelError>(HasSubstr("cover 82 cells, more than the 81 of ice")));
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

/// A grid of `columns` and `rows`, without regions, as a level file draws it.
std::string Grid(int columns, int rows) {
  std::string row;
  for (int column = 0; column < columns; ++column) row += "  .";
  std::string text = "moves 5\ncolours Red Blue\ntargets Red 1\n";
  text.reserve(text.size() + (row.size() + 1) * rows);
  for (int line = 0; line < rows; ++line) text += row + "\n";
  return text;
}

TEST_F(LevelFile, RefusesWhatTheScreenCannotShowOrThePlayerWouldWaitFor) {
  const auto load = [](const std::string& text) { CheckLevelSize(ParseLevel(text)); };
  const std::pair<std::string, const char*> kRefused[] = {
      // Refused as it is read, at the line that goes past the limit.
      {Level(17, 7, 7), "line 177: more than 16 boards would take too long to show before play"},
      {Level(1, 7, 18, 1), "line 36: more than 16 regions would take too long"},
      {Level(1, 200, 200), "line 5: a grid of more than 176 columns is larger than any regions could show"},
      {Level(1, 1000, 1), "line 5: a grid of more than 176 columns"},
      {Level(1, 1, 1000), "line 149: a grid of more than 144 rows is larger"},
      // Cells out of play cost each frame too: a field of 176 by 144 took over a minute to start.
      {OneRegionIn(176, 144),
       "line 14: its cells are already more than its regions could ever show; the most is 1584"},
      {OneRegionIn(12, 133), "line 137: its cells are already more than"},
      // Refused once read whole.
      {Level(1, 12, 9), "board 1: a region of 12 columns and 9 rows does not fit the screen"},
      {Level(1, 11, 10), "board 1: a region of 11 columns and 10 rows does not fit"},
      {Level(2, 7, 7, 0, "2147483647 -2147483648"), "board 2: the offset 2147483600 -2147483600 is farther"},
      {Level(2, 7, 7, 0, "10001 0"), "is farther than 10000"},
      // No swap could make a match: the level would be out of moves at its first frame.
      {Level(1, 2, 1), "board 1: a region has no room for a move"},
      {Level(1, 3, 1), "no room for a move"},
      {Level(1, 2, 2), "no room for a move"},
      {Level(1, 1, 3), "no room for a move"},
      {"moves 5\ncolours Red Blue\nregion columns 1 to 2\ntargets Red 1\n  . . . .\n", "no room for a move"},
  };
  for (const auto& [text, fault] : kRefused)
    EXPECT_THAT([&] { load(text); }, testing::ThrowsMessage<LevelError>(HasSubstr(fault))) << fault;
  for (const std::string& largest :
       {Level(16, 7, 7), Level(1, 11, 9), Level(1, 7, 144, 9), OneRegionIn(12, 132),
        Level(2, 3, 3, 0, "-10000 10000"), Level(1, 4, 1), Level(1, 1, 4),
        std::string("moves 5\ncolours Red Blue\ntargets Red 1\n  . - -\n  . . .\n")})
    EXPECT_NO_THROW(load(largest)) << largest.substr(0, 80);
}

// A huge grid is refused at its first row too many, however much of it follows: a hundred times the rows
// cost hardly more.
TEST_F(LevelFile, RefusesAHugeGridAtOnce) {
  const std::map<int, std::string> grids = {{10, Grid(1000, 10)}, {1000, Grid(1000, 1000)}};
  const auto refuse = [&](int rows) {
    EXPECT_THAT([&] { ParseLevel(grids.at(rows)); },
                testing::ThrowsMessage<LevelError>(HasSubstr("line 4: a grid of more than 176 columns")));
  };
  EXPECT_LT(drive::CostRatio(refuse, 10, 1000), 10);
}

// Every move left at a win plays out in the last bonus, so a huge count would keep the player there for
// years.
TEST_F(LevelFile, MovesAreCountedWithoutOverflowAndKeptToWhatTheCounterShows) {
  const MK_GameData level = ParseLevel(Grid(4, 1));
  const auto refused = [](std::string_view text) {
    return testing::ThrowsMessage<LevelError>(HasSubstr(text));
  };
  EXPECT_THAT([&] { CheckLevel(level, 0, 2147483647); },
              refused("2147483652 moves are more than the 99 a level may start with"));
  EXPECT_THAT([&] { CheckLevel(level, 5, -2147483647 - 1); }, refused("there are no moves"));
  EXPECT_THAT([&] { CheckLevel(level, 1000000000); }, refused("1000000000 moves are more than the 99"));
  EXPECT_THAT([&] { CheckLevel(level, 90, 10); }, refused("100 moves are more than the 99"));
  EXPECT_THAT([] { CheckLevel(ParseLevel("moves 2147483647" + Grid(4, 1).substr(7))); },
              refused("2147483647 moves"));
  EXPECT_NO_THROW(CheckLevel(level, 0, kMostMoves - level.MoveStep));
  EXPECT_NO_THROW(CheckLevel(level, 90, 9));
}

/// Sets that each hold the next, `depth` of them, the last holding the colours; each set names the next
/// `times` times. Every generator along the top reads the first.
std::string NestedSets(int depth, int times = 1) {
  std::string text = "moves 20\ncolours Red Yellow Green Blue\ntargets Red 15\n";
  for (int set = 1; set < depth; ++set) {
    text += fmt::format("set {}: Red", set);
    for (int time = 0; time < times; ++time) text += fmt::format(", set {}", set + 1);
    text += "\n";
  }
  return text + fmt::format("set {}: colours\nfeed 1\n", depth) + Grid(7, 7).substr(Grid(7, 7).find("  ."));
}

// Each set of a chain was gone down again from each set above it: 2000 sets took half a minute to load, and
// 4000 nearly nine.
TEST_F(LevelFile, ReadsAndChecksSetsNestedInAChainInTheTimeOfTheirLines) {
  std::map<int, std::string> levels;
  for (const int depth : {400, 4000}) levels[depth] = NestedSets(depth);
  const auto load = [&](int depth) { EXPECT_NO_THROW(CheckLevel(ParseLevel(levels.at(depth)))); };
  // Ten times the sets: about ten times the cost, where a square would be a hundred.
  EXPECT_LT(drive::CostRatio(load, 400, 4000), 30);
}

TEST_F(LevelFile, RefusesSetsThatUnfoldTooDeepOrTooWide) {
  const auto refused = [](std::string_view text) {
    return testing::ThrowsMessage<LevelError>(HasSubstr(text));
  };
  EXPECT_THAT([] { CheckLevel(ParseLevel(NestedSets(kDeepestSets + 1))); },
              refused("board 1: set 1 holds sets within sets more than 4000 deep"));
  // Far past the stack: refused before a walk down them could run out of it.
  EXPECT_THAT([] { CheckLevel(ParseLevel(NestedSets(100'000))); }, refused("more than 4000 deep"));
  // Each set built twice in the one above it: 2^30 entries.
  EXPECT_THAT([] { CheckLevel(ParseLevel(NestedSets(30, 2))); },
              refused("board 1: the sets that its cells read unfold into more than 100000 entries"));
  // 14334 entries for each of the seven generators, 100338 in all; one set fewer, half as many.
  EXPECT_THAT([] { CheckLevel(ParseLevel(NestedSets(12, 2))); }, refused("more than 100000 entries"));
  EXPECT_NO_THROW(CheckLevel(ParseLevel(NestedSets(11, 2))));
  EXPECT_NO_THROW(CheckLevel(ParseLevel(NestedSets(kDeepestSets))));
  // Play skips a set that it is already in, but every cell goes through the list that names it.
  std::string ring = "moves 5\ntargets Red 1\nset 1: Red, Blue";
  for (int entry = 0; entry < 100'000; ++entry) ring += ", set 1";
  EXPECT_THAT([&] { CheckLevel(ParseLevel(ring + "\nfeed 1\n  .\n")); }, refused("more than 100000 entries"));
  // A ring is built once round, as play skips a set that it is already in.
  EXPECT_NO_THROW(
      CheckLevel(ParseLevel("moves 5\ntargets Red 1\nset 1: Red, set 2\nset 2: Blue, set 1, set 2"
                            "\nfeed 1 2\n  . .\n  . .\n")));
}

}  // namespace

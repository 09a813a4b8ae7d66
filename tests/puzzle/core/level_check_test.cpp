#include "puzzle/core/level/level_check.h"

#include <fmt/format.h>

#include "engine/base/reflect.h"
#include "puzzle/core/level/level_file.h"
#include "support/puzzle_test.h"

namespace {

using testing::HasSubstr;

/// The check reads the rules of each kind of node from the game's assets.
using LevelCheck = EngineTest;

std::string Load(std::string_view body) {
  try {
    CheckLevel(ParseLevel(fmt::format("moves 20\ncolours Red Yellow Green Blue\n{}", body)));
    return "";
  } catch (const LevelError& error) {
    return error.what();
  }
}

/// Ten rows of seven, with `node` for two rows from `row`.
std::string Board(std::string_view lines, std::string_view node, int row = 5) {
  std::string text = std::string(lines) + "\n";
  for (int at = 1; at <= 10; ++at)
    text += at == row || at == row + 1 ? fmt::format("  {}\n", node) : "  .  .  .  .  .  .  .\n";
  return text;
}

TEST_F(LevelCheck, RefusesANodeOfSeveralCellsAcrossTheBorderOfTwoRegions) {
  constexpr const char* kRows = "region rows 1 to 5\ntargets Red 3\nregion rows 6 to 10\ntargets Red 3";
  constexpr const char* kColumns =
      "region columns 1 to 3\ntargets Red 3\nregion columns 4 to 7\ntargets Red 3";
  const std::pair<std::string, const char*> kRefused[] = {
      {Board(std::string(kRows) + "\nkey S: SubSnowMan 2", ".  .  S1 S1 .  .  ."),
       "board 1: the SnowMan of group 1, on rows 5 to 6, columns 3 to 4, lies across the border of region 1 "
       "and region 2"},
      {Board(std::string(kColumns) + "\nkey S: SubBoulder 2", ".  .  S1 S1 .  .  ."),
       "the Boulder of group 1, on rows 5 to 6, columns 3 to 4, lies across the border of region 1 and "
       "region 2"},
      {Board(std::string(kColumns) + "\nkey S: SubPCornBox", ".  .  S2 S2 .  .  ."),
       "the PCornBox of group 2, on rows 5 to 6, columns 3 to 4, lies across the border of region 1"},
      // Partly out of the only region.
      {Board("region rows 1 to 5\ntargets Red 3\nkey S: SubSnowMan 2", ".  .  S1 S1 .  .  ."),
       "lies across the border of region 1 and cells of no region"},
  };
  for (const auto& [text, fault] : kRefused) EXPECT_THAT(Load(text), HasSubstr(fault)) << fault;
  for (const std::string& whole :
       {Board(std::string(kRows) + "\nkey S: SubSnowMan 2", ".  .  S1 S1 .  .  .", 6),
        Board(std::string(kColumns) + "\nkey S: SubBoulder 2", ".  .  .  S1 S1 .  ."),
        Board("targets Red 3\nkey S: SubPCornBox", ".  .  S2 S2 .  .  .")})
    EXPECT_EQ(Load(whole), "") << whole;
}

// Four slices of 2^29 hit points made a pool of 2^31, which a whole number cannot hold: the snowman started
// empty, and no hit counted.
TEST_F(LevelCheck, RefusesHitPointsAndGoalsThatWouldOverflowAsTheyAreAddedUp) {
  const std::string most = std::to_string(kMostHitPoints), past = std::to_string(kMostHitPoints + 1);
  const std::pair<std::string, std::string> kRefused[] = {
      {"targets SnowMan 8\nkey S: SubSnowMan 536870912\n  . . .\n  . S1 S1\n  . S1 S1",
       "board 1: row 3, column 2: 536870912 hit points on the SubSnowMan are too many: a node plays with "
       "at most " +
           most},
      {"targets Nut 1\nkey n: Nut " + past + "\n  . n .\n  . . .",
       past + " hit points on the Nut are too many"},
      {"targets Red 1\nset 1: colours, Nut 2147483647\nfeed 1\n  . . .",
       "board 1: in set 1, 2147483647 hit points on the Nut are too many"},
      {"targets Red 1\nset 1: colours, collectable Nut " + past + "\nfeed 1\n  . . .\n  = = =",
       "in set 1, " + past + " hit points on the Nut"},
      {"targets Red " + past + "\n  . . .",
       "board 1: the target Red asks for " + past + ", too many: a goal asks for at most " + most},
      {"level-targets Red 2147483647\nregion\n  . . .", "the target Red asks for 2147483647, too many"},
      // Each of its hit points would be one more self pop, each of which holds the board.
      {"targets Cherry 1\nkey n: Cherry 40\n  . n .\n  . . .",
       "row 1, column 2: 40 hit points on the Cherry: it pops itself once for each as it comes to rest off "
       "jelly"},
      {"targets Cherry 1\nkey n: EmptyCherry 2, Jelly\n  . n .\n  . . .",
       "2 hit points on the EmptyCherry: it pops itself"},
  };
  for (const auto& [text, fault] : kRefused) EXPECT_THAT(Load(text), HasSubstr(fault)) << text;
  EXPECT_EQ(Load("targets SnowMan 8, Red " + most + "\nkey S: SubSnowMan " + most + "\nkey n: Nut " + most +
                 "\n  n . .\n  . S1 S1\n  . S1 S1"),
            "");
}

// On a board of five by five, a launcher asked for 30 drops found room for 24 and waited for ever.
TEST_F(LevelCheck, RefusesWaterDropsThatTheLaunchersRegionHasNoRoomFor) {
  constexpr const char* kBoard =
      "targets WaterDrop 3\nkey L: Launcher\n  . . . . .\n  . . . . .\n  . . L . .\n  . . . . .\n  . . . . "
      ".\n";
  EXPECT_THAT(
      Load(fmt::format("water-drops 30\n{}", kBoard)),
      HasSubstr("board 1: row 3, column 3: the launcher throws 30 water drops at a time, but its region "
                "has room for 24 at most"));
  EXPECT_THAT(Load(fmt::format("water-drops 0\n{}", kBoard)), HasSubstr("so it would throw none"));
  EXPECT_EQ(Load(fmt::format("water-drops 24\n{}", kBoard)), "");
  // Only the cells of its own region are room, and nothing else that never leaves.
  EXPECT_THAT(Load("water-drops 9\nregion rows 1 to 2\ntargets Red 1\nregion rows 3 to 5\ntargets WaterDrop "
                   "3\nkey L: Launcher\nkey O: Launcher2\n  . . .\n  . . .\n  L O .\n  - . .\n  . . .\n"),
              HasSubstr("has room for 6 at most"));
}

TEST_F(LevelCheck, RefusesACollectableThatLeavesByItsExitBeforeTheFirstMove) {
  const std::pair<const char*, const char*> kRefused[] = {
      {"targets DropCollect 1\n  . . .\n  . . .\n  . @= .",
       "board 1: row 3, column 2: a collectable drawn on an exit"},
      {"targets DropCollect 1\n  . @ .\n  . _ .\n  . _= .",
       "row 1, column 2: a collectable falls through empty cells to the exit on row 3, column 2"},
      // A teleport's exit pulls from its entrance first.
      {"targets DropCollect 1\nkey T: in 1\nkey O: out 1, empty\n  @T . .\n  . . O\n  . . _=",
       "row 1, column 1: a collectable falls through empty cells to the exit on row 3, column 3"},
      {"targets DropCollect 1\nkey T: in 1\nkey O: out 1, empty, exit\n  . . .\n  . @T .\n  . . O",
       "row 2, column 2: a collectable falls through empty cells to the exit on row 3, column 3"},
  };
  for (const auto& [text, fault] : kRefused) EXPECT_THAT(Load(text), HasSubstr(fault)) << text;
  // A node under it holds it up, and past an exit in mid-fall it goes on to the cell it rests on.
  for (const char* text : {"targets DropCollect 1\n  . @ .\n  . . .\n  . = .",
                           "targets DropCollect 1\n  . @ .\n  . _= .\n  . _ .",
                           "targets DropCollect 1\nkey T: in 1\nkey O: Red, out 1, exit\n  @T . .\n  . . O"})
    EXPECT_EQ(Load(text), "") << text;
}

/// Every kind that takes hit points, at the most the check lets through, loses them one hit at a time: the
/// sums that hold them do not overflow.
class LargestHitPoints : public PuzzleTest {};

TEST_F(LargestHitPoints, EveryKindThatTakesThemLosesThemHitByHit) {
  struct Case {
    const char* kind;
    int cells;
  };
  constexpr Case kKinds[] = {
      {"SubSnowMan", 4}, {"SubBoulder", 4}, {"SubPCornBox", 4}, {"Nut", 1},     {"LockedNone", 1},
      {"Foam", 1},       {"HardFoam", 1},   {"PropBlocker", 1}, {"Gift", 1},    {"Red Paint", 1},
      {"MusicBox", 1},   {"DogRock", 1},    {"RazidazeBox", 1}, {"Jupiter", 1}, {"ColorRocket", 1},
      {"Launcher", 1},   {"Launcher2", 1},  {"Cracker", 1},
  };
  for (const auto& [kind, cells] : kKinds) {
    SCOPED_TRACE(kind);
    const std::string most = std::to_string(kMostHitPoints);
    // An area item beside it: a double tap sets it off, and its blast reaches the node.
    PlayStill(
        fmt::format("colours Red Yellow Green Blue\ntargets Red 500\nkey n: {} {}\n"
                    "  .  .  .  .  .\n  .  A  n1 {}\n  .  .  {}\n  .  .  .  .  .\n",
                    kind, most, cells == 4 ? "n1 ." : ".  .", cells == 4 ? "n1 n1 ." : ".  .  ."));
    const int start = NodeAt({3, 2})->HitPoint();
    EXPECT_EQ(start,
              cells == 4 && std::string_view(kind) != "SubBoulder" ? 4 * kMostHitPoints : kMostHitPoints);
    DoubleTap({2, 2});
    ASSERT_NE(NodeAt({3, 2}), nullptr);
    const int left = NodeAt({3, 2})->HitPoint();
    EXPECT_LT(left, start);
    // A snowman loses one for each cell that the blast reaches.
    EXPECT_GE(left, start - cells);
  }
}

// Hit points of 0 or below mean nothing more than 1: the node goes at its first hit.
TEST_F(LargestHitPoints, ANodeOfNoHitPointsGoesAtItsFirstHitAsOneOfOne) {
  for (const char* kind : {"Nut 1", "Nut 0", "Nut -1", "PropBlocker 0", "DogRock -5"}) {
    SCOPED_TRACE(kind);
    const std::string goal(std::string_view(kind).substr(0, std::string_view(kind).find(' ')));
    PlayStill(
        fmt::format("colours Red Yellow Green Blue\ntargets {} 2\nkey n: {}\n"
                    "  .  .  .  .\n  .  A  n  .\n  .  .  .  .\n",
                    goal, kind));
    DoubleTap({2, 2});
    EXPECT_EQ(Left(*engine::EnumFromName<MK_GameTargetType>(goal)), 1);
  }
}
}  // namespace

/*
 * Draws level texts from a run of consecutive seeds, parses them and tallies what they hold, so
 * that the tests can tell whether the generator still reaches the rare shapes as well as the
 * common ones. The tally is taken once, before the first test of the suite, into static members
 * that the tests then look up; a test fails when no seed produced what it names. The remaining
 * tests play levels through `player_` and look at how it gives up, skips the last bonus and judges
 * a stall.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "drive/puzzle/level_fuzz.h"
#include "engine/base/reflect.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_file.h"
#include "puzzle/core/level/level_size.h"
#include "support/puzzle_test.h"

using namespace MK_LevelData;

namespace {

/// What the random levels of these seeds hold, as the game reads them.
class RandomLevels : public testing::Test {
 protected:
  // Enough seeds for the rarest shapes to turn up at least once: with fewer, the `EXPECT_GT(...,
  // 0)` tests may fail though the generator is unchanged.
  static constexpr int kLevels = 20'000;

  // GoogleTest makes a new fixture object for each test, so the tallies are static and filled here
  // once; tests must not add to them.
  static void SetUpTestSuite() {
    for (int seed = 0; seed < kLevels; ++seed) {
      const std::string text = RandomLevel(seed);
      // Counted from the text before it is parsed, so a level that the parser refuses counts here
      // too. The other tallies, apart from `unread_`, see only levels that parsed.
      if (text.find("# arrangement: MoveStep ") != text.npos) ++arranged_;
      try {
        Read(ParseLevel(text));
      } catch (const LevelError&) {
        ++unread_;
      }
    }
  }

  static void Read(const MK_GameData& level) {
    most_moves_ = std::max(most_moves_, level.MoveStep);
    for (const MK_GameLevelData& board : level.Boards) ReadBoard(board);
    for (const MK_GameLevelData& board : level.Boards) ReadNesting(board);
  }

  /// Chains of sets, as deep as the check admits and past it, and sets that name the next twice.
  static void ReadNesting(const MK_GameLevelData& board) {
    // The number of sets stands in for the depth of the chain; the links themselves are not
    // followed.
    const std::vector<DropSetConfig>& sets = board.DropSet.Drops;
    if (sets.size() > kDeepestSets) ++past_deepest_;
    if (sets.size() >= kDeepestSets - 10 && sets.size() <= kDeepestSets) ++near_deepest_;
    for (const DropSetConfig& set : sets) {
      const auto named = [&](const DropSetTypeData& entry) {
        // A link counts only from a set to the one whose id is one higher, as from set 4 to set 5.
        return entry.Type == DropSetSubType::Group && entry.GroupID == set.Id + 1;
      };
      if (std::ranges::count_if(set.DropList, named) == 2) {
        ++doubled_;
        // One such set is enough: a board adds at most one to `doubled_`.
        break;
      }
    }
  }
  static inline int past_deepest_ = 0, near_deepest_ = 0, doubled_ = 0;

  // Works out who reads each set first, then crosses the readers with the way each node is drawn.
  // The order matters, since a set may be named by a cell, a dealt box or another set anywhere on
  // the board.
  static void ReadBoard(const MK_GameLevelData& board) {
    // Who reads each set.
    std::map<int, std::set<std::string>> readers;
    for (const BlockData& cell : board.PuzzleBlocks) {
      // An id of -1 means that the cell names no set.
      if (cell.DropSetId == -1) continue;
      const NodeType type = cell.InitProp.Type;
      if (cell.Generating) readers[cell.DropSetId].insert("generator");
      if (type == NodeType::RazidazeBox || type == NodeType::Jupiter || type == NodeType::ColorRocket)
        readers[cell.DropSetId].insert("held");
    }
    for (const auto& boxes : board.RandomRazidazeBoxCount) {
      for (const int id : boxes.DropSetIds) readers[id].insert("dealt");
    }
    for (const DropSetConfig& set : board.DropSet.Drops) {
      for (const DropSetTypeData& entry : set.DropList) {
        if (entry.Type == DropSetSubType::Group) readers[entry.GroupID].insert("nested");
      }
    }
    for (const DropSetConfig& set : board.DropSet.Drops) {
      for (const DropSetTypeData& entry : set.DropList) {
        if (entry.Type != DropSetSubType::Node) continue;
        // A negative weight wins over the set's own type, so such an entry is "first" even in a
        // sequence. A node of weight 5 in a set that is no sequence, read by a generator and
        // nested in another set, gives "generator weight" and "nested weight".
        const std::string draw = entry.ProbilityData.ForceWeight < 0         ? "first"
                                 : set.DropType == DropSetBaseType::Sequence ? "sequence"
                                                                             : "weight";
        // A set that nobody reads gets an empty entry here and adds no place.
        for (const std::string& reader : readers[set.Id]) {
          places_[std::string(EnumName(entry.ProbilityData.Prop.Type))].insert(reader + " " + draw);
        }
      }
    }

    int generators = 0, exits = 0, in_field = 0, chained = 0, no_hidden = 0;
    for (const BlockData& cell : board.PuzzleBlocks) {
      // Generators and exits count on cells outside the field too, so both lines stand before the
      // check that skips those cells.
      generators += cell.Generating;
      exits += cell.ExitId() != -1;
      if (!cell.IsInField()) continue;
      ++in_field;
      for (const MK_PopableElementConfig& layer : cell.BlockStatus) {
        layers_.insert(std::string(EnumName(layer.Type)));
        chained += layer.Type == PopableElementType::Chain;
        no_hidden += layer.Type == PopableElementType::NoHidden;
      }
      if (cell.InitProp.Type != NodeType::None) cell_kinds_.insert(std::string(EnumName(cell.InitProp.Type)));
    }
    // The conditional picks which counter to raise; a board without exits raises neither.
    if (exits > 0) ++(generators > 0 ? rings_fed_ : rings_unfed_);
    // Without the first condition, a board with no cell in the field would pass as all chained, 0
    // being equal to 0.
    if (in_field > 0 && chained == in_field) ++all_chained_;
    for (const Vec2& size : board.RandomPopsicleSizeList) {
      // A size of 3 by 3 is not big, 2 by 5 is.
      if (size.x * size.y > 9) ++big_popsicles_;
      if (no_hidden > 0) ++popsicles_by_no_hidden_;
    }
    if (std::ssize(board.SubLevelDatas) == LevelSize::kMostRegions) ++most_regions_;
    if (in_field == LevelSize::kMostCells) ++most_cells_;
  }

  // From the name of a node kind to its places, each written as reader, space, draw; the test's
  // list must spell them the same way.
  static inline std::map<std::string, std::set<std::string>> places_;
  static inline std::set<std::string> layers_, cell_kinds_;
  static inline int unread_ = 0, arranged_ = 0, most_moves_ = 0, rings_fed_ = 0, rings_unfed_ = 0,
                    all_chained_ = 0, big_popsicles_ = 0, popsicles_by_no_hidden_ = 0, most_regions_ = 0,
                    most_cells_ = 0;
};

TEST(RandomLevel, IsTheSameForTheSameSeed) {
  for (const uint64_t seed : {0, 1, 380003, 450001}) EXPECT_EQ(RandomLevel(seed), RandomLevel(seed));
  EXPECT_NE(RandomLevel(1), RandomLevel(2));
}

TEST_F(RandomLevels, HoldEveryKindOfNodeInEveryPlaceOfASet) {
  // Six of the twelve pairs of reader and draw are demanded; "nested first" or "dealt sequence",
  // for example, may be missing.
  const std::set<std::string> places = {"generator weight", "generator sequence", "generator first",
                                        "nested weight",    "dealt weight",       "held weight"};
  engine::ForEachEnumerator<NodeType>([&](auto kind) {
    if (kind.name == "None" || kind.name == "Count") return;
    // A kind that was never seen gets an empty set, and so fails with its name once for each
    // place.
    const std::set<std::string>& found = places_[std::string(kind.name)];
    for (const std::string& place : places) {
      EXPECT_TRUE(found.contains(place)) << kind.name << " in " << place;
    }
  });
}

TEST_F(RandomLevels, HoldEveryKindOfNodeAndLayerInACell) {
  engine::ForEachEnumerator<NodeType>([&](auto kind) {
    if (kind.name != "None" && kind.name != "Count") {
      EXPECT_TRUE(cell_kinds_.contains(std::string(kind.name))) << kind.name;
    }
  });
  // A key reads `Cracker` and `Launcher` as the nodes of those names.
  engine::ForEachEnumerator<PopableElementType>([&](auto kind) {
    if (kind.name != "None" && kind.name != "Count" && kind.name != "Node" &&
        !engine::EnumFromName<NodeType>(kind.name)) {
      EXPECT_TRUE(layers_.contains(std::string(kind.name))) << kind.name;
    }
  });
}

TEST_F(RandomLevels, HoldTheShapesThatADesignerWrites) {
  EXPECT_GT(rings_unfed_, 0) << "teleports with no generator";
  EXPECT_GT(rings_fed_, 0) << "teleports with generators";
  EXPECT_GT(all_chained_, 0) << "every cell chained";
  EXPECT_GT(big_popsicles_, 0) << "random popsicles larger than most ice";
  EXPECT_GT(popsicles_by_no_hidden_, 0) << "random popsicles beside ice where nothing may hide";
  // The largest count over all levels read, so a single level at the limit of int is enough.
  EXPECT_EQ(most_moves_, std::numeric_limits<int>::max());
  EXPECT_GT(arranged_, 0) << "moves of the arrangement";
  EXPECT_GT(most_regions_, 0) << "as many regions as a board may have";
  EXPECT_GT(most_cells_, 0) << "as many cells as a board may have";
  // Most are meant to be read.
  EXPECT_LT(unread_, kLevels / 4);
}

TEST_F(RandomLevels, HoldSetsNestedDeep) {
  EXPECT_GT(near_deepest_, 0) << "sets nested as deep as the check admits";
  // Holds only if the parser itself lets such a level through, as the tally is taken after
  // parsing.
  EXPECT_GT(past_deepest_, 0) << "sets nested deeper than the check admits";
  EXPECT_GT(doubled_, 0) << "sets that each name the next twice";
}

using FuzzPlay = PuzzleTest;

TEST_F(FuzzPlay, GivesUpALevelOfManyMovesAndSkipsItsLongLastBonus) {
  constexpr const char* kGrid = "colours Red Blue Green Yellow\n . . . .\n . . . .\n . . . .\n . . . .\n";
  // Three moves fall far short of 999 reds on sixteen cells, so the player stops by this limit and
  // leaves the rest of the moves unspent.
  player_.MostMoves = 3;
  PlayLevel(fmt::format("moves {}\ntargets Red 999\n{}", kMostMoves, kGrid));
  const LevelPlayer::Outcome given_up = player_.PlayOut();
  EXPECT_TRUE(given_up.gave_up);
  EXPECT_FALSE(given_up.stalled);
  EXPECT_EQ(MovesLeft(), kMostMoves - 3);

  // Won at once, with as many moves as a level may have for the last bonus to spend.
  player_.SkipBonusAfter = 2 * 60;
  PlayLevel(fmt::format("moves {}\ntargets Red 1\n{}", kMostMoves, kGrid));
  // Stops the test here if the level is not won, as the lines below are about the bonus that
  // follows a win.
  ASSERT_TRUE(player_.PlayOut().won);
  EXPECT_TRUE(player_.AwaitResult());
  EXPECT_TRUE(player_.TappedSkip());
  // More than half the moves are left, so the skip cut the bonus short rather than coming after it
  // had spent them.
  EXPECT_GT(MovesLeft(), kMostMoves / 2);
}

// A cascade that passes a region and goes on in the next takes longer than a stall from the move to the rest,
// though it never goes half a minute without a move spent or a region passed.
TEST_F(FuzzPlay, CountsARegionPassedWhileTheBoardCascadesAsProgress) {
  constexpr const char* kLevel = R"(moves 10
colours Red 1 Blue 300
key a: in 1
key d: out 1
set 1: H1, V1
key e: Jupiter 3, set 1
key f: generator, set 1
key h: Jupiter
region rows 1 to 3
targets Blue 40, Red 5
region rows 4 to 6

  .^  .^  .^
  e^  .^  .^
  .^  d^  .^
  .^  e^  .^
  .^  .^  .^
  a^  .^  .^
  G   G   G 

level-targets Red 24
)";
  for (const int seed : {1, 2, 3}) {
    PlayLevel(kLevel, seed);
    // Asks only that no stall is reported; a level that is lost passes too.
    EXPECT_FALSE(player_.PlayOut().stalled) << "seed " << seed;
  }
}

}  // namespace

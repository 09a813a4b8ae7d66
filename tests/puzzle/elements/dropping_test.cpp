#include <set>

#include "puzzle/core/arena.h"
#include "puzzle/core/board/sub_level.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/drop_collect_quota.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/match/groups/power_groups.h"
#include "support/sketch_test.h"

namespace {

class DroppingTest : public SketchTest {
 protected:
  /// The item in the corner keeps a small board from being reshuffled.
  void PlayColumns(const std::string& lines, const std::string& grid) {
    PlayLevel("colours Red Yellow Green Blue\ntargets Red 500\nkey s: pull\n" + lines + "\n" + grid);
  }

  void Smash(Place place) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(place))->Pop();
    Settle();
  }

  /// How many items go off after the smash until the board rests. Failing to rest within a minute fails.
  int ItemsGoneOffAfterSmashing(Place place) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(place))->Pop();
    std::set<const MK_PuzzleNodeInstance*> going_off;
    int gone_off = 0;
    int idle_frames = 0;
    for (int frame = 0; frame < 60 * 60 && idle_frames < 3; ++frame) {
      Step();
      std::set<const MK_PuzzleNodeInstance*> now;
      for (const MK_PuzzleNodeInstance* node : Board()->NodeHolder->Nodes()) {
        if (node->IsItemNode() && node->IsInState(NodeStateId::Popping)) now.insert(node);
      }
      gone_off +=
          static_cast<int>(std::ranges::count_if(now, [&](auto* node) { return !going_off.contains(node); }));
      going_off = std::move(now);
      idle_frames = SceneModel()->IsSceneIdle() ? idle_frames + 1 : 0;
    }
    EXPECT_EQ(idle_frames, 3) << "the board did not rest: " << LevelPlayer::DescribeBusyCells();
    return gone_off;
  }

  /// The most matches of one cascade after the smash, until the board rests. Failing to rest within a minute
  /// fails.
  int MatchesAfterSmashing(Place place) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(place))->Pop();
    const auto& cascade = MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo;
    int matches = 0;
    int idle_frames = 0;
    for (int frame = 0; frame < 60 * 60 && idle_frames < 3; ++frame) {
      Step();
      matches = std::max(matches, cascade.ComboCount);
      idle_frames = SceneModel()->IsSceneIdle() ? idle_frames + 1 : 0;
    }
    EXPECT_EQ(idle_frames, 3) << "the board did not rest: " << LevelPlayer::DescribeBusyCells();
    return matches;
  }

  /// The next things that the generator over the first column would drop, by their first letters.
  std::string Draws(int count) {
    // It stands in the ring of holes over the drawing, which `Cell` does not reach.
    MK_PuzzleBlockInstance* const generator = Board()->GetBlock(1, Board()->Height - 1);
    std::string drawn;
    for (int i = 0; i < count; ++i) {
      const MK_NodeKey* key = generator->NodeGenerator->GenerateNodeKey({});
      drawn += key ? EnumName(key->Prop.Value).front() : '-';
    }
    return drawn;
  }
};

TEST_F(DroppingTest, AColumnClosesUpInOrderAndIsRefilled) {
  check_levels_ = false;  // a set of one colour, which a level may not have, shows each drop
  PlayColumns("set 1: Cyan\nfeed 1", " r - Hs\n y - -\n g - -\n b - -\n");
  const MK_PuzzleNodeInstance* top = Cell({1, 1})->StayingNode;
  const MK_PuzzleNodeInstance* lowest = Cell({1, 3})->StayingNode;
  Smash({1, 4});
  EXPECT_EQ(Cell({1, 4})->StayingNode, lowest);
  EXPECT_EQ(Cell({1, 2})->StayingNode, top);
  EXPECT_EQ(Cell({1, 1})->StayingNode->Value, NodeValue::Cyan);
}

TEST_F(DroppingTest, ACellSlidesNodesInFromTheSidesInTurnOnlyWhenNothingCanFallStraight) {
  check_levels_ = false;  // a set of one colour, which a level may not have, shows each drop
  PlayColumns("set 1: Cyan\nkey G: generator, set 1", " G - G - -\n r - y - Hs\n g b g - -\n");
  const MK_PuzzleNodeInstance* left = Cell({1, 2})->StayingNode;
  const MK_PuzzleNodeInstance* right = Cell({3, 2})->StayingNode;
  Smash({2, 3});
  EXPECT_EQ(Cell({2, 3})->StayingNode, right);
  Smash({2, 3});
  EXPECT_EQ(Cell({2, 3})->StayingNode, left);
}

TEST_F(DroppingTest, ANodeComesOutOfATeleportWhole) {
  PlayColumns("key n: in 1\nkey o: out 1", " r  - bo - Hs\n yn - g  - -\n");
  const MK_PuzzleNodeInstance* traveller = Cell({1, 2})->StayingNode;
  Smash({3, 2});
  EXPECT_EQ(Cell({3, 1})->StayingNode, traveller);
}

// The chain bars the way above the second column, which fills slantwise from the exit; the entrance, under a
// hole, fills slantwise from the second column. A node that came out of the exit stays in the entrance, and
// the exit takes from the generator beside it: the smash waits for the board to rest, and fails on a stall.
TEST_F(DroppingTest, ANodeDoesNotFallRoundThroughATeleportAgain) {
  PlayColumns("key n: in 1\nkey o: out 1", " o k -\n . . -\n - . -\n n . Hs\n");
  Smash({1, 4});
  EXPECT_EQ(Rows().find('_'), std::string::npos) << Rows();
}

// The exit over its entrance is fed by the teleport alone, and stays empty once the nodes have been round. A
// swap that slides back leaves the node in the entrance as it was, and it does not go round again.
TEST_F(DroppingTest, ANodeThatASwapLeftWhereItWasDoesNotFallRoundAgain) {
  PlayColumns("key n: in 1\nkey o: out 1", " o - Hs\n . - -\n n .s -\n");
  Smash({1, 2});
  ASSERT_EQ(Drawn(), (Sketch{"_-H", ".--", "..-"}));
  const MK_PuzzleNodeInstance* traveller = NodeAt({1, 3});
  ASSERT_EQ(player_.SwapAndSee(Cell({1, 3}), Cell({2, 3})), LevelPlayer::Swapped::SlidBack);
  Settle();
  EXPECT_EQ(NodeAt({1, 3}), traveller);
  EXPECT_EQ(Drawn(), (Sketch{"_-H", ".--", "..-"}));
}

TEST_F(DroppingTest, ARingOfEmptyCellsComesToRest) {
  PlayColumns("key a: pull Right Low\nkey d: pull Left Low", " Hs - _a _d\n");
  Settle();
  EXPECT_EQ(Drawn(), Sketch{"H-__"});
}

// Nothing feeds the ring that runs down the first column and back up through the teleport: each empty cell
// waits for the one above it, which would pass the waiting round for ever.
TEST_F(DroppingTest, AnEmptyRingThroughATeleportComesToRest) {
  PlayColumns("key n: in 1\nkey o: out 1", " _o - -\n _  - -\n _n - Hs\n");
  EXPECT_EQ(Drawn(), (Sketch{"_--", "_--", "_-H"}));
}

// The red node goes once round the two columns and stays in the first entrance. The second column pulls
// slantwise from the first exit when its own has nothing, so the empty cells form a ring that only that
// node, which does not go round again, could fill.
TEST_F(DroppingTest, ARingThatANodeHasBeenRoundComesToRestEmpty) {
  PlayColumns("key a: in 1\nkey b: out 1\nkey d: in 2\nkey e: out 2",
              " _b _e - -\n _  _  - -\n rd _a - Hs\n");
  EXPECT_EQ(Drawn(), (Sketch{"__--", "__--", "r_-H"}));
}

// Each exit of the ring takes from a generator as well. The yellow node comes out of the first exit and falls
// to the entrance under it, and there it stays: the second exit takes from its own generator instead. A ring
// of such exits would turn as a whole at every match, lining its nodes up anew, and its matches would not
// end.
TEST_F(DroppingTest, AnExitThatAGeneratorFeedsTakesNoNodeThatCameThroughAnotherTeleport) {
  PlayColumns(
      "set 1 sequence: Cyan, Purple\nkey G: generator, set 1\nkey n: in 1\nkey o: out 1\nkey l: in 2\nkey m: "
      "out 2",
      " G  G  - -\n go rm - -\n r  g  - -\n bl yn - Hs\n");
  const MK_PuzzleNodeInstance* traveller = NodeAt({2, 4});
  Smash({1, 4});
  EXPECT_EQ(NodeAt({1, 4}), traveller) << Rows();
  EXPECT_EQ(Rows().find('_'), std::string::npos) << Rows();
}

// A chain of teleports that comes to an end is no ring, though a generator feeds its second exit as well: the
// yellow node that came out of the first exit and fell to the second entrance goes through the second exit,
// which pulls from its entrance before its generator, as every exit does. Kept there, it would hold the
// column for good, and a collectable on its way to the bottom would never come to it.
TEST_F(DroppingTest, ANodeGoesOnThroughEachExitOfAChainOfTeleports) {
  PlayColumns(
      "set 1 sequence: Cyan, Purple\nkey G: generator, set 1\nkey n: in 1\nkey o: out 1\nkey l: in 2\nkey m: "
      "out 2",
      " -  G  G  -\n -  gm r  -\n yo b  g  -\n bl r  yn Hs\n");
  Smash({1, 4});
  const MK_PuzzleNodeInstance* traveller = NodeAt({1, 3});
  Smash({1, 4});
  ASSERT_EQ(NodeAt({1, 4}), traveller) << Rows();
  Smash({2, 4});
  EXPECT_EQ(NodeAt({2, 2}), traveller) << Rows();
}

// Past 40 matches of one cascade a node goes through one teleport at most, as in the last bonus: the exit of
// the second teleport of the chain takes a new node rather than the one that came out of the first. Each
// match would otherwise move every column between it and the generator on by a cell, and line their nodes up
// anew.
TEST_F(DroppingTest, InALongCascadeANodeGoesThroughOneTeleportAtMost) {
  PlayColumns("key n: in 1\nkey o: out 1\nkey l: in 2\nkey m: out 2",
              " r  - bo - gm - Hs\n yn - gl - b  - -\n");
  Smash({3, 2});
  Smash({3, 2});
  const MK_PuzzleNodeInstance* traveller = NodeAt({3, 2});
  ASSERT_TRUE(traveller->HasComeOutOfATeleport()) << Rows();
  MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.ComboCount = 40;
  Smash({5, 2});
  EXPECT_EQ(NodeAt({3, 2}), traveller) << Rows();
  EXPECT_EQ(Rows().find('_'), std::string::npos) << Rows();
}

// A collectable may be of a kind that never falls. The generator that made one keeps it in its box and gives
// nothing more, and the cell under it rests empty: it waited on the generator for ever.
TEST_F(DroppingTest, AGeneratorHoldingANodeThatNeverFallsGivesNothing) {
  PlayColumns("", " r - Hs\n y - -\n");
  MK_PuzzleBlockInstance* const generator = Board()->GetBlock(1, Board()->Height - 1);
  MK_NodeKey* const foam = LevelArena::New<MK_NodeKey>(MK_NodeInitProp(NodeType::HardFoam, NodeValue::None));
  generator->NodeGenerator->PushPendingNode(generator->GenerateSpecificNode(foam));
  Smash({1, 1});
  EXPECT_EQ(Drawn(), (Sketch{"_-H", ".--"}));
}

// The empty cell pulls the red node up from its lower left, and the cell it left pulls from the upper right.
TEST_F(DroppingTest, TwoCellsThatPullFromEachOtherDoNotHandANodeBackAndForth) {
  PlayColumns("key a: pull UpRight Low\nkey d: pull DownLeft Low", " -  _d - -\n ra Hs s s\n");
  Settle();
  EXPECT_EQ(Drawn(), (Sketch{"-r--", "_H.."}));
}

// A plane that goes off sets off those around it and the one it flies to, and its column refills with planes
// from the set: a cascade of them went on for half a minute and more. Once 40 items have gone off, the set's
// items fall as plain nodes, so a cascade sets off at most those and what the board and its generators hold.
TEST_F(DroppingTest, ACascadeOfPlanesFromASetEnds) {
  constexpr int kBoardAndGenerators = 25 + 5;
  for (const int seed : {1, 4, 5}) {
    PlayLevel(
        "targets Blue 35\nset 1: Nut, Cross\nkey n: Nut\nkey a: generator, set 1\n a a a a a\n X n X n X\n"
        " n X n X n\n X n X n X\n n X n X n\n X n X n X\n",
        seed);
    EXPECT_LE(ItemsGoneOffAfterSmashing({1, 2}), 40 + kBoardAndGenerators) << "seed " << seed;
  }
}

TEST_F(DroppingTest, AGeneratorAtItsLimitRestsAndThenDropsAgain) {
  check_levels_ = false;
  PlayColumns("set 1: Nut\nfeed 1\nlimit 1 Nut", " r - Hs\n y - -\n");
  Smash({1, 2});
  Smash({1, 2});
  ASSERT_EQ(Cell({1, 1})->StayingNode, nullptr);
  const MK_PuzzleNodeInstance* nut = Cell({1, 2})->StayingNode;
  ASSERT_EQ(nut->Type, NodeType::Nut);

  Smash({1, 2});
  EXPECT_NE(Cell({1, 2})->StayingNode, nut);
  EXPECT_EQ(Drawn(), (Sketch{"_-H", ".--"}));
}

// The level check lets it through.
TEST_F(DroppingTest, AGeneratorWhoseSetIsMissingDropsNothing) {
  AllowError("drop set 9");
  PlayColumns("feed 9", " r - Hs\n y - -\n");
  EXPECT_EQ(Draws(2), "--");
  Smash({1, 2});
  EXPECT_EQ(Drawn(), (Sketch{"_-H", "r--"}));
}

TEST_F(DroppingTest, ACycleEndsAtItsFirstSpentEntry) {
  check_levels_ = false;  // a set of one colour, which a level may not have, shows each drop
  PlayColumns("set 1: Red first 2, Blue first 3, Green\nfeed 1", " H\n");
  EXPECT_EQ(Draws(7), "RBRBGGG");
}

TEST_F(DroppingTest, ASequenceSkipsWhatIsAtItsLimit) {
  PlayColumns("set 1 sequence: Red, Nut, Blue\nfeed 1\nlimit 0 Nut", " H\n");
  EXPECT_EQ(Draws(5), "RBRBR");
}

TEST_F(DroppingTest, ASetWhoseWeightsAreAll0DropsItsFirstEntry) {
  PlayColumns("set 1: Nut weight 0, Red weight 0\nfeed 1", " H\n");
  EXPECT_EQ(Draws(3), "NNN");
}

TEST_F(DroppingTest, ADrawFollowsItsWeightsThroughNestedSets) {
  PlayColumns("set 2: Blue weight 200, Green\nset 1: Red, set 2, Nut weight 900\nfeed 1\nlimit 0 Nut",
              " H\n");
  const std::string drawn = Draws(2000);
  EXPECT_NEAR(std::ranges::count(drawn, 'R'), 500, 80);
  EXPECT_NEAR(std::ranges::count(drawn, 'B'), 1000, 80);
  EXPECT_NEAR(std::ranges::count(drawn, 'G'), 500, 80);
}

struct Weights {
  std::string name;
  std::string lines;
};

class FavouredColourTest : public DroppingTest, public testing::WithParamInterface<Weights> {};

// Nearly every node that falls into the first column matches the two below it. The smash waits for the
// board to rest, and fails on a stall.
TEST_P(FavouredColourTest, ACascadeComesToRest) {
  PlayLevel("targets Red 500\nkey s: pull\n" + GetParam().lines + "\n r g Hs\n y b b\n y b b\n");
  Smash({1, 1});
  EXPECT_EQ(RedCollected(), 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, FavouredColourTest,
                         testing::Values(Weights{"OfTheBoard", "colours Red 1 Yellow 1000"},
                                         Weights{"OfASet",
                                                 "colours Red Yellow Green Blue\nset 1: Red weight 1, Yellow "
                                                 "weight 1000, Nut weight 1\nfeed 1 -1 -1"},
                                         // Once its one nut is made, the set drops yellow alone.
                                         Weights{"OfASetInOtherKinds",
                                                 "colours Red Yellow Green Blue\nset 1: Yellow DiscolorBall, "
                                                 "Yellow with WaterDrop, Nut weight 1\nfeed 1 -1 -1\n"
                                                 "limit 1 Nut in-all"}),
                         NameOfCase());

// A column of three cells, refilled with nearly nothing but yellow, matches again as each third node falls
// in: one match for each refill, so the 40 matches of a long cascade took half a minute and more. Once a cell
// has matched 10 times the cascade is long, and what falls next comes in the board's colours alike.
TEST_F(DroppingTest, AFewCellsRefilledWithAFavouredColourMatchOnlyAFewTimes) {
  // Where the red node stands, over two yellows.
  const std::tuple<const char*, const char*, Place> kColumns[] = {
      {"under its generator", " r g Hs\n y b b\n y b b\n", {1, 1}},
      {"under a hole, fed slantwise", " - y Hs\n r b b\n y b b\n y b b\n", {1, 2}},
  };
  for (const auto& [column, grid, red] : kColumns) {
    for (const int seed : {1, 2, 3}) {
      PlayLevel(std::string("colours Red 1 Yellow 1000\ntargets Red 500\nkey s: pull\n") + grid, seed);
      EXPECT_LE(MatchesAfterSmashing(red), 15) << column << ", seed " << seed;
    }
  }
}

TEST_F(DroppingTest, CollectablesAreRationed) {
  PlayLevel(
      "targets DropCollect 4\ncollectables-at-once 3\nset 1: collectable 1, collectable 2, Red\nfeed 1\n\n @ "
      "H\n r y=\n");
  MK_PuzzleBlockDropGenerator& quota = *Board()->CurrentSubLevel()->DropGenerator;
  quota.UseDrop(1, 30);
  EXPECT_FALSE(quota.CanDropCollect(2, 30)) << "one a move";
  EXPECT_FALSE(quota.CanDropCollect(1, 29)) << "the sets take turns";
  EXPECT_TRUE(quota.CanDropCollect(2, 29));
  quota.UseDrop(2, 29);
  EXPECT_FALSE(quota.CanDropCollect(1, 28)) << "the board is full";
  quota.DropCollectDropOut(28);
  EXPECT_FALSE(quota.CanDropCollect(1, 28)) << "not in the move that made room";
  EXPECT_TRUE(quota.CanDropCollect(1, 27));
  quota.UseDrop(1, 27);
  quota.DropCollectDropOut(26);
  EXPECT_FALSE(quota.CanDropCollect(2, 25)) << "the target needs no more";
}

}  // namespace

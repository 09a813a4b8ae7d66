/*
 * Plays small drawn boards to pin down how layers wear away, what they do for the node under them
 * meanwhile, and what the goals count. A test lays out a board, acts on it by a swap, a double
 * tap, a hammer or a thrown drop, and compares the letters of the board, a map of one layer, what
 * is left of a goal or the objects on show. Smashing waits for the board to rest, so a test that
 * looks at a moment in flight calls the board or a pop directly. Places are column, then row, from
 * 1 at the top left.
 */
#include "engine/scene/scene.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/nodes/node_view.h"
#include "support/puzzle_test.h"

namespace {

using Kind = PopableElementType;
using Target = MK_GameTargetType;

/// The boards have an item in a corner, which keeps them from being reshuffled.
class LayersTest : public PuzzleTest {
 protected:
  static MK_PuzzleBoard* Board() { return SceneModel()->CurrentBoard(); }

  void Smash(FastVector2Int place) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(place))->Pop();
    Finish();
  }

  /// Also what a settled board does not wait for: a bag's rest, and flights to the counters.
  void Finish() {
    Wait(2);
    Settle();
  }

  /// The board, with "x" where a cell or its node has that layer.
  static std::string Map(Kind kind) {
    // The rows serve for their shape alone: each letter is overwritten below, so the map lines up
    // with the drawing.
    std::vector<std::string> rows = LevelPlayer::BoardRows();
    for (int row = 0; row < std::ssize(rows); ++row) {
      for (int column = 0; column < std::ssize(rows[row]); ++column) {
        const MK_PuzzleBlockInstance* cell = Cell({column + 1, row + 1});
        const bool has = cell->HasLayer(kind) || (cell->StayingNode && cell->StayingNode->HasLayer(kind));
        rows[row][column] = has ? 'x' : '.';
      }
    }
    return fmt::format("{}", fmt::join(rows, "/"));
  }

  /// How many active objects have a name that begins so.
  static int Shown(std::string_view name) {
    return static_cast<int>(
        std::ranges::count_if(Scene::FindComponents<Component>(), [name](const Component* part) {
          // The search yields components, so an object with several would count once for each;
          // only its first one counts.
          return part->Object()->Name().starts_with(name) &&
                 part->Object()->Components().front().get() == part;
        }));
  }

  /// The first node throws one drop at each of the places.
  static void Throw(Kind kind, const std::vector<FastVector2Int>& places) {
    // The drops set out from the node in the top left corner, which must be there. They are still
    // in flight on return, so the caller chooses when to finish.
    NodeList nodes;
    for (const FastVector2Int place : places) nodes.push_back(NodeAt(place));
    Board()->GenerateNodePuzzleState(kind, 0, NodeAt({1, 1})->SceneNode, {}, &nodes, 0.1f, 0.1f);
  }
};

// Three smashes take a life each, so the goal goes from 20 to 17, though only two of the four
// cells are bare. The joint pan goes as the third cell loses its ice.
TEST_F(LayersTest, IceCountsEachLifeAndKeepsItsJointWhileThreeCellsHaveIt) {
  PlayStill("targets ClearIce 20\n rI gi -\n bi yi H\n");
  Smash({1, 1});
  EXPECT_EQ(Map(Kind::Ice), "xx./xx.");
  Smash({2, 1});
  EXPECT_EQ(Shown("IcePan"), 1);
  Smash({1, 2});
  EXPECT_EQ(Map(Kind::Ice), "x../.x.");
  EXPECT_EQ(Shown("IcePan"), 0);
  EXPECT_EQ(Left(Target::ClearIce), 17);
}

// The ice of five lives counts five, from 200 to 195, while the jelly and the spreading ice count
// one each.
TEST_F(LayersTest, TheFinalPopCountsOnlyTheLivesThatWereLeft) {
  PlayStill(
      "targets ClearIce 200, Jelly 200, SpreadingIce 200\nkey s: SpreadingIce\nkey T: Ice 5\n rT gJ bs H\n");
  Board()->FinalPop();
  Wait(3);
  EXPECT_EQ(Left(Target::ClearIce), 195);
  EXPECT_EQ(Left(Target::Jelly), 199);
  EXPECT_EQ(Left(Target::SpreadingIce), 199);
}

// The swap lines up three reds in the second row. That clears the jelly above them, and the freed
// blue node then matches its two neighbours. The lower left jelly stays, and the goal falls by
// only one.
TEST_F(LayersTest, JellyGivesWayToAMatchBesideItAndItsNodeThenMatches) {
  PlayStill("targets Jelly 9\n bj b b  -\n r  r g  r\n yJ - -  H\n");
  Swap({4, 2}, {3, 2});
  EXPECT_EQ(Rows(), "___-/___g/y--H");
  EXPECT_EQ(Map(Kind::Jelly), "..../..../x...");
  EXPECT_EQ(Left(Target::Jelly), 8);
}

// The match takes one life of the chain and the hammer the last, yet the red node outlives both:
// it goes only by a hit that finds no chain.
TEST_F(LayersTest, AChainTakesTheHitsOfItsNode) {
  PlayStill("targets Red 50\n rK r g r H\n");
  Swap({4, 1}, {3, 1});
  EXPECT_EQ(Map(Kind::Chain), "x....");
  Smash({1, 1});
  EXPECT_EQ(Map(Kind::Chain), ".....");
  EXPECT_EQ(Rows(), "r__gH");
}

// The wall stands on the left and the lower side of the second cell. A hammer on that cell leaves
// it whole; the blast along the row crosses the left side and opens that one alone.
TEST_F(LayersTest, AWallStopsSwapsAndFallsOnlyToAnItemThatCrossesIt) {
  PlayStill("targets Red 50\nkey B: Brick 3\n H gB b\n y r  V\n");
  EXPECT_FALSE(Cell({1, 1})->CanMoveInDir(Cell({2, 1}), PuzzleDir::Right));
  Smash({2, 1});
  EXPECT_FALSE(Cell({2, 1})->CanMoveInDir(PuzzleDir::Left));
  DoubleTap({1, 1});
  EXPECT_TRUE(Cell({2, 1})->CanMoveInDir(PuzzleDir::Left));
  EXPECT_FALSE(Cell({2, 1})->CanMoveInDir(PuzzleDir::Down));
}

// Grass is counted as it is gained: two cells from the match and two from the blast make 20 into
// 16. The blast carries it only onwards from the grass it meets, so the cells before that stay
// bare.
TEST_F(LayersTest, GrassSpreadsThroughAMatchAndOnwardsAlongALine) {
  PlayStill("targets ClearGrass 20\n r\" r g  r y\n H  b y\" g b\n -  - -  - V\n");
  Swap({4, 1}, {3, 1});
  EXPECT_EQ(Map(Kind::Grass), "xxx../..x../.....");
  DoubleTap({1, 2});
  EXPECT_EQ(Map(Kind::Grass), "xxx../..xxx/.....");
  EXPECT_EQ(Left(Target::ClearGrass), 16);
}

// The popsicle spans two cells with three lives of ice in all. The first two smashes bare one
// cell, which counts nothing; the third bares the other and counts the whole popsicle once.
TEST_F(LayersTest, APopsicleCountsOnceAllItsIceIsGone) {
  PlayStill("targets FindHidden 3\nkey P: Hidden, block-group 1\n riP gIP H\n");
  Smash({1, 1});
  Smash({2, 1});
  EXPECT_EQ(Map(Kind::Hidden), ".x.");
  EXPECT_EQ(Left(Target::FindHidden), 3);
  Smash({2, 1});
  EXPECT_EQ(Left(Target::FindHidden), 2);
  EXPECT_EQ(Shown("Popsicle") + Shown("Fendl_SubPopsicle"), 0);
}

TEST_F(LayersTest, RandomPopsiclesFindTheOnlyWayToFit) {
  for (int seed = 1; seed <= 3; ++seed) {
    // The sizes take 2 + 4 cells, just the six that are iced and not barred. The small one must
    // stand upright at one end, since anywhere else it leaves no square for the other.
    PlayStill(
        "targets FindHidden 2\nkey N: NoHidden\nrandom popsicles 1 2, 2 2\n i i i iN\n i i i iN\n . . . H\n",
        seed);
    EXPECT_EQ(Map(Kind::Hidden), "xxx./xxx./....");
    EXPECT_EQ(Shown("Popsicle"), 2);
  }
}

// The check refuses such a level; if one comes through, its board is played without them. The popsicles' own
// line stands as it is; the level is named by a warning after it.
TEST_F(LayersTest, RandomPopsiclesWithoutRoomAreLoggedAndNoneIsHidden) {
  check_levels_ = false;
  // The popsicle needs nine cells, and only six have ice.
  PlayStill("targets FindHidden 2\nrandom popsicles 3 3\n i i i\n i i i\n . . H\n");
  EXPECT_EQ(Map(Kind::Hidden), ".../.../...");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::EndsWith("额外的随机冰棒无法生成")));
}

// The column of reds touches the strip at its left end and the single paper below. The whole strip
// goes, even the cells far from the match, and the nodes under it stay.
TEST_F(LayersTest, WallpaperPeelsAwayFromAMatchAndSparesTheNodes) {
  PlayStill("targets Red 50\nkey w: WallPaper\n r gw bw yw\n r -  -  -\n g r  -  -\n bw - -  H\n");
  Swap({2, 3}, {1, 3});
  Finish();
  EXPECT_EQ(Map(Kind::WallPaper), "..../..../..../....");
  EXPECT_EQ(Rows(), "_gby/_---/_g--/b--H");
  EXPECT_EQ(Shown("Fendl_WallPaperFX"), 0);
}

// The blast runs down the second column, across the strip, and so takes the one cell it passes, as
// the hammer does.
TEST_F(LayersTest, AHammerOrACrossingLineTakesOneCellOfAStrip) {
  PlayStill("targets Red 50\nkey w: WallPaper\n rw gw bw yw rw\n -  V  -  -  H\n");
  DoubleTap({2, 2});
  Smash({4, 1});
  EXPECT_EQ(Map(Kind::WallPaper), "x.x.x/.....");
}

TEST_F(LayersTest, TheSuperHammerPeelsEveryWayAndTheFinalPopPeelsUpwards) {
  PlayStill("targets Red 50\nkey w: WallPaper\n gw - bw - gw\n -  - yw - pw\n bw rw gw pw -\n H  - cw - -\n");
  MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupSuperHammer>(Cell({3, 3}))->Pop();
  Finish();
  // What is left lies outside the row and the column of the hammered cell.
  EXPECT_EQ(Map(Kind::WallPaper), "x...x/....x/...../.....");
  EXPECT_EQ(Rows(), "g-b-g/--y-p/brgp-/H-c--") << "The paper spares what it covers";
  Board()->FinalPop();
  Wait(3);
  EXPECT_EQ(Map(Kind::WallPaper), "...../...../...../.....");
}

TEST_F(LayersTest, SpreadingIceGrowsOnlyAfterATurnThatBrokeNone) {
  PlayStill("targets SpreadingIce 9\nkey s: SpreadingIce\n rs gs bs yj\n -  -  -  -\n H  -  -  -\n");
  DoubleTap({1, 3});
  EXPECT_EQ(Left(Target::SpreadingIce), 9) << "The jelly is in its way";

  PlayStill("targets SpreadingIce 9\nkey s: SpreadingIce\n rs gs b y\n -  -  - -\n V  -  - -\n -  -  H -\n");
  // This turn breaks no ice, so it grows over the blue node, and the goal rises from 9 to 10. The
  // next blast breaks the first cell: the goal falls back to 9, and the fourth cell stays free.
  DoubleTap({3, 4});
  EXPECT_EQ(Map(Kind::SpreadingIce), "xxx./..../..../....");
  EXPECT_EQ(Left(Target::SpreadingIce), 10);
  DoubleTap({1, 3});
  EXPECT_EQ(Map(Kind::SpreadingIce), ".xx./..../..../....");
  EXPECT_EQ(Left(Target::SpreadingIce), 9);
}

// Two smashes wear out the bag and leave the node; the third takes it.
TEST_F(LayersTest, ABagKeepsItsNodeFromSwapsAndFromTwoHits) {
  PlayStill("targets Red 50\nkey F: FoodBag 2\n rF g H\n");
  EXPECT_FALSE(NodeAt({1, 1})->CanAllPopableSwitch());
  Smash({1, 1});
  EXPECT_EQ(Map(Kind::FoodBag), "x..");
  Smash({1, 1});
  EXPECT_EQ(Rows(), "rgH");
  EXPECT_EQ(Shown("Fendl_FoodBag"), 0);
  Smash({1, 1});
  EXPECT_EQ(Rows(), "_gH");
}

// The match collects one drop and the silent death none, so 9 becomes 8. Only the drop on the
// untouched node is still shown.
TEST_F(LayersTest, AWaterDropCountsWhenItsNodeIsMatchedButNotWhenItDiesSilently) {
  PlayStill("targets WaterDrop 9\nkey d: WaterDrop\n rd r  g r\n bd yd - H\n");
  Swap({4, 1}, {3, 1});
  NodeAt({1, 2})->Die();
  Finish();
  EXPECT_EQ(Left(Target::WaterDrop), 8);
  EXPECT_EQ(Shown("Fendl_WaterDrop"), 1);
}

TEST_F(LayersTest, AColourClearAsksForNoMissingEffectWhereThereIsNoColour) {
  // The first pair leaves an item on the wet cell, and no colour for the second pair.
  PlayStill(
      "targets WaterDrop2 9\nkey w: WaterDrop2\n * A - - - rw\n - - - - - -\n * A - - - -\n - - - - - H\n");
  std::vector<std::string> warnings;
  // The hook writes to a local list, so it must be removed before the test returns. It is set
  // after the board is laid out, which keeps warnings of the loading out of the list.
  const int hook = Log::AddHook([&warnings](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Swap({1, 1}, {2, 1});
  Swap({1, 3}, {2, 3});
  Finish();
  Log::RemoveHook(hook);
  EXPECT_EQ(Rows(), "__---_/------/__----/-----H");
  EXPECT_EQ(Left(Target::WaterDrop2), 8);
  EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(LayersTest, ThrownWaterDropsLandAndCanThenBeCollected) {
  PlayStill("targets WaterDrop 9, WaterDrop2 9\n c g b y H\n");
  Throw(Kind::WaterDrop, {{3, 1}});
  // This drop is aimed at a cell, the one before it at a node; a hammer on the place collects
  // either.
  Board()->GenerateBlockPuzzleState({.Type = Kind::WaterDrop2}, NodeAt({1, 1})->SceneNode, {Cell({4, 1})});
  Finish();
  Smash({3, 1});
  Smash({4, 1});
  EXPECT_EQ(Left(Target::WaterDrop), 8);
  EXPECT_EQ(Left(Target::WaterDrop2), 8);
}

TEST_F(LayersTest, PaintRecoloursItsNodeAndLetsGoOfTheTurnWhenTheNodeIsLost) {
  PlayStill("targets Red 50\n c g b y H\n");
  Throw(Kind::PaintDrop, {{3, 1}, {4, 1}});
  // The hammer is popped without waiting, since the paint must still be in flight when its node
  // goes. The other drop gives its node the cyan of the thrower.
  MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({4, 1}))->Pop();
  EXPECT_TRUE(Board()->PaintManager->HaveFlyingDrop());
  Finish();
  EXPECT_EQ(Rows(), "cgc_H");
  EXPECT_FALSE(Board()->PaintManager->HaveFlyingDrop());
}

// A drop that lands changes its node: the node it replaces was not taken, and counts toward no goal, while a
// water drop on it is collected as with any node that goes.
TEST_F(LayersTest, ANodeThatADropChangesCountsTowardNoGoal) {
  PlayStill(
      "targets Red 50, WaterDrop 9\nset 1: Area3\nkey L: Cyan, set 1\nkey w: Red, WaterDrop\n L g r w H\n");
  Throw(Kind::PaintDrop, {{3, 1}});
  Throw(Kind::RazidazeBoxDrop, {{4, 1}});
  Finish();
  EXPECT_EQ(Rows(), "cgcAH");
  EXPECT_EQ(Left(Target::Red), 50);
  EXPECT_EQ(Left(Target::WaterDrop), 8);
}

// The first drop turns its node into the item; the second keeps the yellow node and only adds the
// water drop to it.
TEST_F(LayersTest, EachMysteryDropDeliversItsOwnEntry) {
  PlayStill("targets Red 50\nset 1: Area3, same with WaterDrop\nkey L: Cyan, set 1\n L g b y H\n");
  Throw(Kind::RazidazeBoxDrop, {{2, 1}, {4, 1}});
  Finish();
  EXPECT_EQ(Rows(), "cAbyH");
  EXPECT_EQ(Map(Kind::WaterDrop), "...x.");
}

class JigsawTest : public LayersTest {
 protected:
  void PlayJigsaws() {
    // Jigsaw 5 has one cell. Jigsaw 2 has three, the last without a node, and takes a piece for
    // each.
    PlayStill("targets Red 50\nkey Y: JigsawBoard, jigsaw 5\nkey Z: JigsawBoard, jigsaw 2\n rY gZ bZ _Z H\n");
  }

  void AddPieces(int count) {
    for (int i = 0; i < count; ++i) Board()->JigsawManager->AddOnePiece(Vec3(0), false);
    Finish();
  }
};

// Two pieces leave jigsaw 2 sealed, and the smash opened nothing; the third frees its three cells
// at once. Later pieces go to jigsaw 5. The nodes stay on the board throughout.
TEST_F(JigsawTest, TheLowestIdFillsFirstAndFreesEvenItsEmptyCells) {
  PlayJigsaws();
  Smash({2, 1});
  AddPieces(2);
  EXPECT_EQ(Map(Kind::JigsawBoard), "xxxx.");
  AddPieces(1);
  EXPECT_EQ(Map(Kind::JigsawBoard), "x....");
  AddPieces(3);
  EXPECT_EQ(Map(Kind::JigsawBoard), ".....");
  EXPECT_EQ(Rows(), "rgb_H");
  EXPECT_EQ(Shown("JigsawPan") + Shown("JigsawGroup2"), 0);
}

// The board holds the turn until its nodes' pops are under way, and those pops hold it from then on.
TEST_F(JigsawTest, ACompletedBoardLetsGoOfTheTurnAsItsNodesStartToPop) {
  PlayJigsaws();
  AddPieces(2);
  // The last piece is added without finishing, which would run past the moment the test looks at.
  Board()->JigsawManager->AddOnePiece(Vec3(0), false);
  ASSERT_TRUE(Board()->JigsawManager->HavePendingPop());
  for (int frame = 0; frame < 600 && Board()->JigsawManager->HavePendingPop(); ++frame) Step(1);
  // The cell without a node is already free, while the two with nodes keep their layer until their
  // pops end.
  EXPECT_EQ(Map(Kind::JigsawBoard), "xxx..");
  EXPECT_FALSE(SceneModel()->IsSceneIdle());
  Finish();
  EXPECT_EQ(Map(Kind::JigsawBoard), "x....");
  EXPECT_EQ(Rows(), "rgb_H");
}

// With one of its three cells popped open, jigsaw 2 is complete after two pieces.
TEST_F(JigsawTest, ACellThatIsUnsealedEarlyNeedsNoPiece) {
  PlayJigsaws();
  MK_PuzzlePopGroupSelf::CreateAndPop(NodeAt({2, 1}), true, nullptr, 0);
  Finish();
  AddPieces(2);
  EXPECT_EQ(Map(Kind::JigsawBoard), "x....");
}

TEST_F(LayersTest, WindGroupsBlowInTurnAndComeAgain) {
  PlayLevel(
      "windy\ntargets Red 50\nkey S: wind Start 5\nkey T: wind Start 2\nkey O: wind Obstruct 2\n"
      " rS gT bT\n g  yO r\n b  r  H\n");
  std::vector<int> gusts;
  for (int frame = 0; frame < 14 * 60; ++frame, Step(1)) {
    const int shown = static_cast<int>(
        std::ranges::count_if(Scene::Find("NodeUpperLayer")->Children(), [](const SceneObject* child) {
          return child->IsActiveSelf() && child->Name().starts_with("Fendl_FX_Wind_Animation");
        }));
    // Only changes are noted, and frames without wind are skipped, so a gust of many frames gives
    // one number.
    if (shown > 0 && (gusts.empty() || gusts.back() != shown)) gusts.push_back(shown);
  }
  // The pair of group 2, then group 5's beside their fading trails, then that one alone; and all again.
  ASSERT_GE(gusts.size(), 4u);
  EXPECT_THAT(std::vector(gusts.begin(), gusts.begin() + 2), testing::ElementsAre(2, 3));
  // A single round gives 2, 3, 1. The run 1, 2, 3 can come only if the pair blows again after the
  // lone one.
  EXPECT_THAT(fmt::format("{}", fmt::join(gusts, "")), testing::HasSubstr("123"));
}

}  // namespace

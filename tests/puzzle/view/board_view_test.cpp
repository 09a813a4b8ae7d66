/*
 * Plays levels written as text and checks what the scene shows for them: where node views come to
 * rest, which effects are still out, and how wind, hints, shades, outlines and the header follow
 * the model. Most tests lay a level, act on it, let time pass and then look through the scene
 * tree. Two helpers carry much of this, one listing effects by the start of their names and one
 * demanding that each node's view is back in its plain state. The hint delay is often raised
 * first, because a hint moves nodes and lights effects by itself.
 */
#include <random>

#include "collection/model/cats/user_cat_info_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/view/board/block_decorations.h"
#include "puzzle/view/scene_view.h"

#include "puzzle/core/scene/scene_fsm.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/extras/hud/level_hud.h"
#include "puzzle/match/poppable_list.h"
#include "puzzle/view/board/block_outline.h"
#include "puzzle/view/tiles/tile_views.h"
#include "puzzle/view/view_support.h"
#include "services/local/local_support.h"
#include "services/service_startup.h"
#include "support/puzzle_test.h"

using namespace puzzle_view;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// The move is the red at (3, 2) going up to (3, 1), which makes three in the top row. Tests that
// need a miss swap other neighbours.
constexpr const char* kOneMove = "targets Red 99\n  r r g b y\n  y g r p b\n  b p y g c\n";

class BoardView : public PuzzleTest {
 protected:
  /// The names of the effects that are out of their pool.
  static std::vector<std::string> Showing(std::string_view prefix = "Fendl_FX") {
    std::vector<std::string> names;
    const std::function<void(const SceneObject*)> visit = [&](const SceneObject* object) {
      // Effect layers bear their effects' names too.
      if (object->Name().starts_with(prefix) && object->Name().ends_with(")"))
        names.push_back(object->Name());
      for (const SceneObject* child : object->Children()) visit(child);
    };
    // Nothing here asks whether an object is active, so a hidden effect that still hangs under the
    // canvas counts as well.
    visit(Scene::Find("PuzzleCanvas"));
    return names;
  }

  static void Gust(FastVector2Int drawn) {
    PoppableInfluenceManager::DoInfluence(
        Cell(drawn), {.InfluType = InfluenceType::Wind,
                      .InfluSourceBlock = Cell(drawn)->GetCoordNeighbour(PuzzleDir::Up)});
  }

  /// Pooled views are reused, so whatever an animation leaves behind shows up here sooner or later.
  static void ExpectNodesAtRest() {
    // Cells outside the scene and cells without a node are passed over. Object and picture are
    // measured separately, since an animation may shift one and leave the other. The angle is
    // taken as a difference from 0, so a picture at 359.5 degrees is half a degree off and passes.
    for (const MK_PuzzleBlockInstance* block : LevelPlayer::Board()->Blocks()) {
      if (!block->IsSceneBlock() || !block->StayingNode) continue;
      const MK_GamePuzzleNode* const view = block->StayingNode->SceneNode;
      SCOPED_TRACE(view->Object()->Path());
      EXPECT_EQ(view->Object()->Parent()->Name(), MK_GamePuzzleBoard::NODE_LAYER);
      EXPECT_TRUE(view->PresentationObj()->IsActiveInHierarchy());
      for (const SceneObject* part : {view->Object(), view->PresentationObj()}) {
        EXPECT_LT(glm::distance(Vec2(part->Position()), Vec2(PlaceOf(block))), 0.02f);
        EXPECT_NEAR(part->LocalScale().x, 1, 0.01f);
      }
      // A node that lands tilted is righted by turning its picture alone.
      EXPECT_NEAR(DeltaAngle(0, view->PresentationObj()->Rotation().z), 0, 1.1f);
      EXPECT_NEAR(view->ImageForAni ? view->ImageForAni->Tint.a : 1, 1, 0.01f);
    }
  }
};

TEST_F(BoardView, ACatLevelHeadsItsTitleWithTheCatsLevelThoughTheCatIsNew) {
  PlayLevel(kOneMove);
  Torvik::Construct::MK_UserCatInfoManager::Instance()->Info.CatInfoDict.erase(1);
  MK_GameLevelManager::CatIndex = 1;
  SceneModel()->InitLevelInspector();
  // The index is static, so it is put back before the check; left at 1, it would turn the levels
  // of later tests into cat levels.
  MK_GameLevelManager::CatIndex = -1;
  EXPECT_EQ(SceneModel()->SceneView->Level, "Mittens 1");
}

TEST_F(BoardView, EveryPairOfItemsLeavesATidyBoard) {
  const std::string row = "  . . . . . .\n";
  for (const char* pair :
       {"H V", "H A", "A A", "X X", "X H", "X A", "* H", "* A", "* X", "* *", "* .", "A ."}) {
    SCOPED_TRACE(pair);
    PlayLevel(fmt::format("targets Red 999\n{0}{0}  . . {1} . .\n{0}{0}", row, pair));
    // Sixty seconds outlast the 5 waited below, so no hint can wobble a node or light an effect
    // while the board is checked.
    MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
    Swap({3, 3}, {4, 3});
    Wait(5);
    EXPECT_EQ(MovesLeft(), 19);
    ExpectNodesAtRest();
    EXPECT_THAT(Showing(), IsEmpty());
  }
}

TEST_F(BoardView, AReshuffleBringsEachViewToItsNewCell) {
  // The services start before the level does, since the board has no move from the beginning and
  // the report of that is read from the analytics journal below.
  SDKInitiate::Instance()->InitAllSDK();
  PlayLevel("targets Red 99\n  r g b y\n  b y r g\n  r g b y\n  b y r g\n");
  Wait(2);
  Settle();
  Wait(1);
  EXPECT_NE(Rows(), "rgby/byrg/rgby/byrg");
  ExpectNodesAtRest();
  int reported = 0;
  for (const Json& line : Services::Journal("analytics").Read()) {
    if (line.Get("call") == Json("track") && line.Get("event") == Json("LevelNoMoves")) ++reported;
  }
  // One report for the board without moves, however long the reshuffle takes.
  EXPECT_EQ(reported, 1);
}

TEST_F(BoardView, NodesThatAreSwappedWhileTheySwayEndOnTheirCells) {
  PlayStill(kOneMove);
  MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
  for (const auto& [from, to] :
       {std::pair<FastVector2Int, FastVector2Int>{{4, 2}, {5, 2}}, {{3, 2}, {3, 1}}}) {
    Gust(from);
    Gust(to);
    // Short enough that both nodes still sway when the swap takes hold of them. The first pair is
    // a miss and swings back, the second matches, so one move is paid in all.
    Wait(0.15f);
    Swap(from, to);
    Wait(1);
    ExpectNodesAtRest();
  }
  EXPECT_EQ(MovesLeft(), 19);
}

TEST_F(BoardView, TheShufflingBannerStandsOnTheBoardsMiddleLine) {
  PlayLevel(kOneMove);
  // Off the scene view's middle, as a board of several is.
  SceneObject* const board_view = LevelPlayer::Board()->BoardView->Object();
  // The unequal shifts tell the axes apart: the banner has to follow the board sideways by its 100
  // but ignore the 50 upwards.
  board_view->SetLocalPosition(board_view->LocalPosition() + Vec3(100, 50, 0));
  LevelPlayer::Board()->MakeLegalBoard();
  std::vector<const SceneObject*> banners;
  const std::function<void(const SceneObject*)> visit = [&](const SceneObject* object) {
    if (object->Name().starts_with("shuffling (") && object->IsActiveInHierarchy()) banners.push_back(object);
    for (const SceneObject* child : object->Children()) visit(child);
  };
  // The search covers all roots, not just the canvas, so a second banner anywhere would be found.
  for (const SceneObject* root : Scene::Roots()) visit(root);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_NEAR(banners[0]->Position().x, board_view->Position().x, 0.001f);
  EXPECT_NEAR(banners[0]->Position().y, 0, 0.001f);
}

TEST_F(BoardView, GeneratorBoxesOfEveryBoardStandInTheNodeUpperLayerOfTheBoardInPlay) {
  PlayStill(
      "board\ntargets Red 99\n r g b\n b y r\nboard\noffset 5 0\ncolours Red Blue\ntargets Red 9\n"
      "set 1: colours, Nut 2 shown\nfeed 1\n r b r\n b r b\n");
  const MK_PuzzleBoard* const in_play = SceneModel()->CurrentBoard();
  ASSERT_EQ(SceneModel()->Boards.size(), 2u);
  ASSERT_NE(in_play, SceneModel()->Boards[1]);
  const auto boxes = Scene::FindComponents<MK_GameBlockGenerator>();
  // Without a box the loop below would pass having checked nothing. The feed belongs to the second
  // board, which is not the one in play.
  ASSERT_FALSE(boxes.empty());
  for (const MK_GameBlockGenerator* box : boxes)
    EXPECT_EQ(box->Object()->Parent(),
              in_play->BoardView->GetGridLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER));
}

TEST_F(BoardView, TheWindDoesNotBlowAReshuffleOffCourse) {
  PlayLevel(kOneMove);
  LevelPlayer::Board()->MakeLegalBoard();
  ASSERT_TRUE(SceneModel()->IsBusy());
  // The gust comes a quarter of a second before the panel and the move in are over, so it meets
  // nodes that are still on their way.
  Wait(Switching().ReShufflePanelTime + Switching().ReShuffleInTime - 0.25f);
  Gust({2, 2});
  Wait(2);
  ExpectNodesAtRest();
}

TEST_F(BoardView, GustsFollowTheFlowAndWaitForEachOther) {
  // Group 1 blows down the first two columns; the second column's gust waits at its obstruction until the
  // first gust has reached its own group's end, and forks at (2, 4), from which the third column pulls too.
  // Group 2 blows once all of group 1 has ended.
  PlayLevel(R"(windy
targets Red 99
key a: wind Start 1
key b: wind Start 2
key e: wind End 1
key f: wind End 2
key o: wind Obstruct 1
key l: pull Left High

  a  a  b
  .  o  .
  f  .  .
  e  .  l
  .  .  .
)");
  MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
  std::map<std::pair<int, int>, int> reached;  // The frame in which a gust first stood on each drawn cell.
  const std::function<void(const SceneObject*, int)> look = [&](const SceneObject* object, int frame) {
    if (object->Name().starts_with("Fendl_FX_Wind_Animation (") && object->IsActiveInHierarchy()) {
      for (int x = 1; x <= 3; ++x) {
        for (int y = 1; y <= 5; ++y) {
          // An entry that exists is left alone by try_emplace, so a gust that lingers or a second
          // one that passes later does not change the frame.
          if (glm::distance(Vec2(object->Position()), Vec2(PlaceOf(Cell({x, y})))) < 0.01f)
            reached.try_emplace({x, y}, frame);
        }
      }
    }
    for (const SceneObject* child : object->Children()) look(child, frame);
  };
  // This is nine seconds at sixty frames each; a look after every step is needed because a gust
  // stands on a cell's middle only briefly.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    Step();
    look(Scene::Find("PuzzleCanvas"), frame);
  }
  // A cell never reached gives -1, which is less than any frame, so a comparison with it could
  // hold by accident; the count of cells further down rules that out.
  const auto at = [&](int x, int y) { return reached.contains({x, y}) ? reached.at({x, y}) : -1; };

  // Over the other group's end, and no further than its own.
  EXPECT_GT(at(1, 4), at(1, 3));
  EXPECT_EQ(at(1, 5), -1);
  EXPECT_GT(at(2, 2), 0);
  EXPECT_GT(at(2, 3), at(1, 4)) << "held at the obstruction while another gust still blew";
  EXPECT_GT(at(2, 5), at(2, 4));
  EXPECT_GT(at(3, 5), at(3, 4));
  EXPECT_NEAR(at(3, 4), at(2, 5), 2) << "the fork blows both ways at once";
  EXPECT_GT(at(3, 1), at(3, 5)) << "the next group waits for the whole of the first";
  // Group 2 can be followed no further than this: the fork of group 1 was first at (3, 4) and (3,
  // 5), and only first arrivals are kept.
  EXPECT_GT(at(3, 3), at(3, 2));
  // Of the 3 x 5 cells only (1, 5) stays out of the wind, which leaves 14.
  EXPECT_EQ(reached.size(), 14u);
  EXPECT_THAT(Showing("Fendl_FX_Wind"), IsEmpty());
}

TEST_F(BoardView, AWindyLevelWhoseFirstBoardHasNoGustsBlowsOnALaterBoardThatHas) {
  // Had the first board's want of gusts counted as a wave, the wind would wait for it for ever.
  PlayLevel(R"(windy
board
targets Red 3
  r r g r
  b y b y
  y b y b
board
targets Red 99
key a: wind Start 1
key e: wind End 1

  a  .  .
  .  .  .
  e  .  .
)");
  MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
  const MK_DroppingConfiguration& tuning = *MK_DroppingConfiguration::Instance();
  // The first board is left standing past the time at which wind would appear, so that its lack of
  // gusts has been noticed before the swap wins it.
  Wait(tuning.WindAppearDelay + 1);
  Swap({4, 1}, {3, 1});
  ASSERT_EQ(SceneModel()->CurrentBoardIndex(), 1);
  Settle();
  bool blew = false;
  // The limit allows a full pause between waves and three seconds more; the loop ends as soon as a
  // gust is seen.
  for (int frame = 0; frame < 60 * (tuning.WindBetweenDelay + 3) && !blew; ++frame) {
    Step();
    blew = !Showing("Fendl_FX_Wind_Animation").empty();
  }
  EXPECT_TRUE(blew);
}

TEST_F(BoardView, HastyPlayLeavesATidyBoard) {
  // The holes make nodes slide and land tilted.
  const std::string full = "  . . . . . . .\n", holed = "  . - . - . - .\n";
  PlayLevel("moves 30\ntargets Red 999\n" + full + full + holed + full + full + full + full);
  MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
  player_.Hasty = true;
  EXPECT_FALSE(player_.PlayOut().stalled);
  Wait(1);
  ExpectNodesAtRest();
}

TEST_F(BoardView, RandomSwapsAmongManyItemsNeverHangTheBoard) {
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    PlayLevel(R"(moves 99
targets Red 999
  . * . H . X .
  A . . . * . .
  . - X V . - A
  * . . . . H .
  . H A . * . .
  X . . - . . *
  . . * . V X .
)",
              seed);
    MK_SwitchConfiguration::Instance()->IndicatedTime = 60;
    // This engine's sequence is fixed by the standard, and the plain remainder avoids the library
    // distributions, whose results may differ. A seed that fails therefore repeats the same rolls.
    std::minstd_rand dice(seed);
    const auto roll = [&dice](int sides) { return static_cast<int>(dice() % sides); };
    for (int move = 0; move < 60; ++move) {
      // Braces evaluate from left to right, so the column is rolled before the row on every
      // compiler.
      const MK_PuzzleBlockInstance* const from = Cell({1 + roll(7), 1 + roll(7)});
      // About one action in five is a double tap. The others drag in one of four directions, which
      // near an edge or a hole may lead nowhere.
      if (roll(5) == 0) {
        player_.Tap(from);
        player_.Tap(from);
      } else {
        player_.Drag(from, from->GetCoordNeighbour(static_cast<PuzzleDir>(roll(4))));
      }
      // Between 0 and 0.15 seconds, so many inputs fall while the board is still moving.
      Wait(0.05f * static_cast<float>(roll(4)));
    }
    Settle();
    Wait(1);
    ExpectNodesAtRest();
    // More than four of the 99 moves must be spent, or the board would have ignored nearly all the
    // input.
    EXPECT_LT(MovesLeft(), 95);
    EXPECT_THAT(TakeErrors(), IsEmpty());
  }
}

TEST_F(BoardView, TheHintLightsAMoveUntilTheBoardIsTouched) {
  PlayLevel(kOneMove);
  SceneModel()->ResetIndicates();
  // The second round shows that a miss starts the wait again instead of ending the hints.
  for (int round = 0; round < 2; ++round) {
    Wait(Switching().IndicatedTime);
    EXPECT_THAT(Showing(), IsEmpty());
    Wait(1.5f);
    // One glow for each red of the match, the one to be moved included.
    EXPECT_EQ(Showing("Fendl_FX_tuan_red").size(), 3u);
    // A miss, in the middle of the wobble.
    Swap({3, 2}, {3, 3});
    EXPECT_THAT(Showing("Fendl_FX_tuan_"), IsEmpty());
  }
  Wait(1);
  ExpectNodesAtRest();
}

// The wait starts again whenever the hint is reset: at the latest, by the last match of a move.
TEST_F(BoardView, TheHintShowsSixSecondsAfterItWasReset) {
  PlayLevel(kOneMove);
  SceneModel()->ResetIndicates();
  constexpr float kFrame = 1.f / 60;
  float waited = 0;
  // The cap of ten seconds ends the loop if no hint ever comes. The tolerance below amounts to
  // three frames.
  for (; waited < 10 && Showing("Fendl_FX_tuan_").empty(); waited += kFrame) Wait(kFrame);
  EXPECT_NEAR(waited, 6, 0.05f);
}

TEST_F(BoardView, JoinedTilesFollowTheCellsThatHaveTheLook) {
  PlayLevel(kOneMove);
  const std::string look = "Fendl_PuzzleHighLightPan";
  MK_PuzzleBlockInstance* const lone = LevelPlayer::Board()->GetBlock(2, 2);
  const auto only_lone = [lone](const MK_PuzzleBlockInstance* block) { return block == lone; };
  std::vector<int> indices;
  for (MK_PuzzleBlockInstance* anchor : MK_SpliceUtility::AnchorsAround(lone)) {
    indices.push_back(MK_SpliceUtility::GetSpriteIndex(anchor, only_lone));
  }
  // A tile is drawn at each of the four anchors, and each sees the lone cell on another side,
  // hence four different indices.
  EXPECT_THAT(indices, ElementsAre(1, 20, 18, 8));

  MK_SpliceUtility::Refresh(lone, look, only_lone);
  // Refreshing twice must reuse the tiles already laid: stacked ones would give eight pictures
  // below instead of four.
  MK_SpliceUtility::Refresh(lone, look, only_lone);
  std::vector<std::string> pictures;
  for (const auto* tile : Scene::FindComponents<MK_GamePuzzleNoMaskPan>())
    pictures.push_back(tile->image->Picture->name);
  EXPECT_THAT(pictures, UnorderedElementsAre("Marked_1", "Marked_2", "Marked_4", "Marked_8"));

  MK_SpliceUtility::Refresh(lone, look, only_lone, 3);
  // Clear without a group leaves group 3 alone, so its four tiles are what remains.
  MK_SpliceUtility::Clear(look);
  EXPECT_EQ(Showing(look).size(), 4u) << "a group keeps tiles of its own";
  // With no cell having the look, a refresh of the same group takes its tiles away.
  MK_SpliceUtility::Refresh(
      lone, look, [](const MK_PuzzleBlockInstance*) { return false; }, 3);
  EXPECT_THAT(Showing(look), IsEmpty());
}

TEST_F(BoardView, AnOutlineRingsItsCellsEitherWayRound) {
  PlayLevel(kOneMove);
  const MK_BlockOutline outline({Cell({2, 2}), Cell({3, 2})});
  // The grid's middle is that of the second cell.
  const Vec3 up_left(-168, 56, 0), up_right(56, 56, 0), down_right(56, -56, 0), down_left(-168, -56, 0);
  const Vec3 top(-56, 56, 0), foot(-56, -56, 0);
  // With equal ends the path runs the whole way round and repeats its start, seven points in all.
  // The flag chooses the direction: true leaves along the top, false goes down the left side.
  EXPECT_THAT(outline.GetPath(outline.UpLeft, outline.UpLeft, true).value(),
              ElementsAre(up_left, top, up_right, down_right, foot, down_left, up_left));
  EXPECT_THAT(outline.GetPath(outline.UpLeft, outline.DownRight, false).value(),
              ElementsAre(up_left, down_left, foot, down_right));
  // No path exists when an end is not a corner of the outline.
  EXPECT_FALSE(outline.GetPath(outline.UpLeft, 0, true));
}

TEST_F(BoardView, AnEffectThatNoPoolHasStillCallsBack) {
  PlayLevel(kOneMove);
  int calls = 0;
  SceneObject* const layer = MK_GameMain::Instance()->ShadowLayer;
  EXPECT_FALSE(Effects::PlayEffect("NoSuchEffect", layer, Vec3(0), 1, Vec3(0), 1, [&] { ++calls; }));
  // No time has passed, so the callback ran within the call itself. A caller that waits for the
  // effect to end would otherwise wait for ever.
  EXPECT_EQ(calls, 1);
}

TEST_F(BoardView, OnlyCellsOutsideTheRegionInPlayAreShaded) {
  const auto shades = [](const MK_PuzzleBlockInstance* block) {
    std::vector<float> alphas;
    for (const SceneObject* shade :
         block->ParentBoard->BoardView->GetGridLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER)->Children()) {
      if (shade->Name() == "RegionShade") alphas.push_back(shade->GetComponent<Image>()->Tint.a);
    }
    return alphas;
  };
  PlayLevel("targets Red 99\n  r r g b y\n  y g r p b\n");
  EXPECT_THAT(shades(Cell({1, 1})), IsEmpty()) << "a board of one region has no shades";
  PlayLevel(R"(region rows 1 to 2
targets Red 30
region rows 3 to 4
targets Blue 30
  r g b y p
  y b r p g
  g r p b y
  b p y g r
)");
  // Time for the shades to reach their final strength, since the cells in play are expected at
  // exactly 0.
  Wait(1);
  std::vector<float> alphas = shades(Cell({1, 1}));
  // One shade for each of the 5 x 4 cells, also for those in play, whose shade is merely
  // invisible.
  ASSERT_EQ(alphas.size(), 20u);
  EXPECT_EQ(std::ranges::count(alphas, 0.f), 10);
  EXPECT_EQ(std::ranges::count_if(alphas, [](float alpha) { return alpha > 0.5f; }), 10);
  for (int x = 1; x <= 5; ++x) {
    EXPECT_TRUE(Cell({x, 1})->IsCurrentBlock());
    EXPECT_FALSE(Cell({x, 3})->IsCurrentBlock());
  }
}

// On a board played in regions only the goals of the region in play count. The header shows the others faded,
// as waiting, and each comes alive as the board moves down to its region; a goal met stays as it is.
TEST_F(BoardView, TheGoalsOfALaterRegionWaitInTheHeaderUntilTheBoardMovesThere) {
  // This reads the model and the next lambda the header. Both look their source up on each call,
  // so they stay right after another level is laid.
  const auto waiting = [] {
    std::vector<bool> flags;
    for (const TargetInfo& target : MK_GameMain::GameScene()->Targets) flags.push_back(target.Waiting);
    return flags;
  };
  const auto faded = [] {
    std::vector<bool> flags;
    const auto* hud = Scene::FindComponent<Quillo::UI::UILevelInspector>();
    // Two slots are read whatever the level holds, so it serves only levels with two goals.
    for (size_t slot = 0; slot < 2; ++slot) flags.push_back(hud->TargetNodes[slot]->Group->Alpha < 1);
    return flags;
  };
  PlayLevel(
      "moves 9\nregion rows 1 to 2\ntargets Red 3\nregion rows 3 to 4\ntargets Green 3\n"
      "  r r b y\n  y b r g\n  g g b y\n  b y g r\n");
  ASSERT_NE(Scene::FindComponent<Quillo::UI::UILevelInspector>(), nullptr);
  EXPECT_THAT(waiting(), ElementsAre(false, true)) << "Red counts in the first region, Green in the second";
  EXPECT_THAT(faded(), ElementsAre(false, true));

  Swap({3, 1}, {3, 2});
  ASSERT_EQ(Left(MK_GameTargetType::Red), 0);
  // Both conditions are needed: the region's number alone could change while the board still
  // moves.
  ASSERT_TRUE(WaitFor(
      [] {
        return SceneModel()->CurrentBoard()->CurrentSubRegion() == 1 && !MK_GameMain::GameScene()->IsMoving();
      },
      10));
  EXPECT_THAT(waiting(), ElementsAre(false, false));
  EXPECT_THAT(faded(), ElementsAre(false, false));

  // A board of one region, or goals of the whole level, never wait.
  PlayLevel(kOneMove);
  EXPECT_THAT(waiting(), ElementsAre(false));
}

}  // namespace

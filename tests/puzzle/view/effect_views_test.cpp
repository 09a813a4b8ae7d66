/*
 * Drives the board's views through small scenes and checks what a player would see: clips, tints,
 * layers, scales, draw order and, for shadows, the pixels of the screen. The first two tests build
 * bare objects from JSON, while the rest play a board written as rows of letters and reach into
 * the view of one cell. A typical test changes the node's hit points first, then calls the view's
 * DoHurt, DoPop or Reset, and steps frames before it looks. An expectation with no Step or Wait
 * before it therefore tells what the call did at once. Where timing counts, a test looks shortly
 * before the moment and again shortly after it.
 */
#include "engine/particles/trail_renderer.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "fx/ray_bolt.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/match/popping_method.h"
#include "puzzle/view/blast_effect.h"
#include "puzzle/view/effects/line_missile.h"
#include "puzzle/view/effects/plane_view.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/layers/simple_layer_views.h"
#include "puzzle/view/nodes/color_clear_view.h"
#include "puzzle/view/nodes/item_views.h"
#include "puzzle/view/obstacles/cracker_view.h"
#include "puzzle/view/obstacles/hit_point_views.h"
#include "puzzle/view/obstacles/snowman_view.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"
#include "support/puzzle_test.h"

using namespace puzzle_view;

namespace {

using PieceViews = EngineTest;

// The trail names its two parts, and they end differently: the ribbon loses its alpha over
// FadeDuration, while the smoke object is switched off in all three cases.
TEST_F(PieceViews, APlaneTrailFadesOverItsFadeTimeAndAtOnceWithoutOne) {
  struct Case {
    float fadeDuration;
    float after;
    float alpha;
  };
  // Halfway through a fade of 0.3 s the alpha is 0.5, and at 0.5 s the fade is over. A duration of
  // 0 must give 0 after 0.02 s, so it cannot be used as a divisor without a check. The tolerance
  // of 0.06 is 0.018 s of a 0.3 s fade, about one frame at 60 a second.
  for (const Case& c : {Case{0.3f, 0.15f, 0.5f}, {0.3f, 0.5f, 0}, {0, 0.02f, 0}}) {
    SCOPED_TRACE(c.fadeDuration);
    // The doubled braces are fmt's escape for a single one; the lone pair after FadeDuration takes
    // the number.
    SceneObject* const trail = Build(fmt::format(R"({{
      "MK_GamePlaneTrailEffect": {{"TrailEffect": "Ribbon", "smoke": "Sparks", "FadeDuration": {}}},
      "children": {{"Ribbon": {{"Image": {{}}}}, "Sparks": {{}}}}}})",
                                                 c.fadeDuration));
    const Image* const ribbon = trail->Find("Ribbon")->GetComponent<Image>();
    trail->GetComponent<MK_GamePlaneTrailEffect>()->StartFading();
    Wait(c.after);
    EXPECT_NEAR(ribbon->Tint.a, c.alpha, 0.06f);
    EXPECT_FALSE(trail->Find("Sparks")->IsActiveSelf());
  }
}

TEST_F(PieceViews, AChainWithMoreLivesThanLooksShowsItsStrongest) {
  SceneObject* const chain = Build(R"({"extends": "Puzzle/Pieces/_Chain"})");
  auto* const view = chain->GetComponent<MK_GameStateChain>();
  const Puppet* const tapes = chain->Find("Tapes")->GetComponent<Puppet>();
  // Beginning at the weakest look makes the next check tell something: idle2 can then come only
  // from the call with three lives.
  view->Reset(1);
  EXPECT_EQ(tapes->AnimationName(), "idle1");
  // Left alone, the view would go on showing one tape.
  view->Reset(3);
  // Three lives with two looks settle on the last look instead of reading past the list or leaving
  // idle1 on show.
  EXPECT_EQ(tapes->AnimationName(), "idle2");
  // With no names at all there is no last look to fall back on, so Reset has to leave the running
  // clip alone.
  view->_idleAniName.clear();
  view->Reset(2);
  EXPECT_EQ(tapes->AnimationName(), "idle2");
}

// Plays whole boards and adds two ways to look at them: effects counted by name, and the lit bulbs
// of a cracker.
class PieceViewsInPlay : public PuzzleTest {
 protected:
  // No two neighbours share a letter, so no match stands ready, and the goal of 99 is far more
  // than the 16 cells could give. The board stays as it is while a test moves its own objects over
  // it.
  static constexpr const char* kFourRows = "targets Red 99\n  r g b y\n  b y r g\n  r g b y\n  b y r g\n";

  /// How many effects of this name are playing.
  static int Playing(std::string_view effect) {
    int count = 0;
    // A std::function, because the lambda has to call itself by name to walk down the tree.
    const std::function<void(const SceneObject*)> visit = [&](const SceneObject* object) {
      // The space and bracket after the name keep out effects whose names only begin alike: "Glow"
      // counts "Glow (1)" but not "GlowBig (1)". An instance under a parent that is switched off
      // does not count.
      if (object->IsActiveInHierarchy() && object->Name().starts_with(fmt::format("{} (", effect))) ++count;
      for (const SceneObject* child : object->Children()) visit(child);
    };
    // Only what hangs under the puzzle's canvas is counted, and the canvas has to exist, as the
    // walk reads it straight away.
    visit(Scene::Find("PuzzleCanvas"));
    return count;
  }
  // A bulb counts as lit when it shows the cracker's LightUp picture. The indices come out in
  // rising order, so a test can compare them as a list.
  static std::vector<int> LitBulbs(const MK_GamePuzzleNodeCracker* cracker) {
    std::vector<int> lit;
    for (int i = 0; i < std::ssize(cracker->Lights); ++i) {
      if (cracker->Lights[i]->Picture == cracker->LightUp) lit.push_back(i);
    }
    return lit;
  }
};

TEST_F(PieceViewsInPlay, APizzaSliceSwellsThenComesBackToItsSizeOnItsWayToTheHeader) {
  PlayStill("targets SnowMan 20\nkey a: SubSnowMan\n a1 a1 - -\n a1 a1 - -\n r r g -\n b y r H\n");
  // The r of the bottom row goes up in exchange for the g and completes r r r right under the
  // snowman's two lower cells. Each of those cells passes on a hit, which is why the target falls
  // from 20 to 18 at the end.
  player_.Drag(Cell({3, 4}), Cell({3, 3}));
  const float swell = Scene::FindComponent<MK_GamePuzzleNodeSnowMan>()->collectFinalScale.x;
  float largest = 0;
  float last = 0;
  // Remembers the layer each slice was on in the frame before, since the rule is about the change:
  // a slice starts on the shadow layer, may leave it once, and may not change layer again after
  // that.
  std::map<const MK_FlyToTarget*, std::string> was_on;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Step();
    for (const MK_FlyToTarget* slice : Scene::FindComponents<MK_FlyToTarget>()) {
      // Slices that still lie on a plate have another parent; only those in flight are measured.
      if (slice->Object()->Parent() != MK_GameMain::Instance()->ShadowLayer) continue;
      largest = std::max(largest, slice->Object()->LocalScale().x);
      last = slice->Object()->LocalScale().x;
      const std::string& layer = slice->Object()->Layer();
      const auto before = was_on.find(slice);
      if (before == was_on.end()) {
        EXPECT_EQ(layer, "PuzzleShadow") << "it casts a shadow from take-off";
      } else if (before->second != "PuzzleShadow") {
        EXPECT_EQ(layer, before->second) << "and none again once it stands on the header";
      }
      was_on[slice] = layer;
      EXPECT_FALSE(slice->PizzaAni->IsEnabled()) << "its own clip would fight the flight's scale";
    }
  }
  // The two bounds belong together: the first fails if the slice does not swell at all, the second
  // if it grows past the view's own collectFinalScale.
  EXPECT_GT(largest, 1.01f);
  EXPECT_LE(largest, swell + 0.01f);
  // This is the scale in the last frame in which a slice was still seen in flight, so it tells the
  // size at which it reaches the header.
  EXPECT_NEAR(last, 1, 0.05f);
  EXPECT_EQ(Left(MK_GameTargetType::SnowMan), 18);
}

TEST_F(PieceViewsInPlay, AnEmptyPlateRidesAwayOnItsTrayAndIsBackInPlaceWhenTheViewIsTakenAgain) {
  PlayStill("targets SnowMan 20\nkey a: SubSnowMan\n a1 a1 - -\n a1 a1 - -\n r r g -\n b y r H\n");
  auto* const view = Scene::FindComponent<MK_GamePuzzleNodeSnowMan>();
  SceneObject* const plate = view->Plates[0];
  SceneObject* const tray = view->Plates[1];
  // Parent and place among the siblings are noted before the animation, because it hangs the plate
  // under the tray and Reset has to undo both.
  SceneObject* const home = plate->Parent();
  const int index = plate->SiblingIndex();
  view->PlayPizzaPlateAnimation();
  EXPECT_EQ(view->Object()->Parent(), MK_GameMain::Instance()->ShadowLayer);
  EXPECT_EQ(view->Object()->SiblingIndex(), 0);
  EXPECT_EQ(plate->Parent(), tray);
  EXPECT_EQ(plate->SiblingIndex(), 1);
  Wait(1);
  // The world scale is read because the plate now hangs under the tray, and a shrinking tray
  // shrinks it too while its own local scale may stay as it was.
  EXPECT_NEAR(plate->WorldScale().x, 0, 0.01f);

  // A view is used again after Reset. If the plate stayed on the tray, or came back at another
  // index or with an offset, the next snowman would start out with it in the wrong place.
  view->Reset();
  EXPECT_EQ(plate->Parent(), home);
  EXPECT_EQ(plate->SiblingIndex(), index);
  EXPECT_EQ(Vec2(plate->LocalPosition()), Vec2(0));
}

TEST_F(PieceViewsInPlay, ASnowmanShowsASliceForEachPointItHasLeftAndSendsThemAllOffToTheFinalPop) {
  // Four points, and a plate with room for eight slices.
  PlayStill("targets SnowMan 20\nkey a: SubSnowMan\n a1 a1 - -\n a1 a1 - -\n r r g -\n b y r H\n");
  auto* const view = Scene::FindComponent<MK_GamePuzzleNodeSnowMan>();
  // A slice that has been sent off is either switched off or hung under another parent, so both
  // are checked. Being active alone would still count a slice in mid-flight.
  const auto on_plate = [view] {
    return std::ranges::count_if(view->Pizzas, [view](const Image* slice) {
      return slice->Object()->IsActiveSelf() && slice->Object()->Parent() == view->PresentationObj();
    });
  };
  // With four slices or fewer, the next check would pass even if the view showed all it has.
  ASSERT_GT(std::ssize(view->Pizzas), 4);
  // All eight would tell of points it does not have, and the four that no hit sends would stay.
  EXPECT_EQ(on_plate(), 4);
  player_.Drag(Cell({3, 4}), Cell({3, 3}));
  Wait(1);
  // The match below touches two of the snowman's cells, so four points become two and two slices
  // leave.
  ASSERT_EQ(view->NodeInstance->HitPoint(), 2);
  EXPECT_EQ(on_plate(), 2);
  // The last pop takes every point at once: a slice left behind would linger on the board.
  SceneModel()->CurrentBoard()->FinalPop();
  // One frame is enough: the slices have to leave the plate with the pop itself, not when their
  // flights end.
  Step();
  EXPECT_EQ(on_plate(), 0);
}

TEST_F(PieceViewsInPlay, AColourClearsRayHitsItsTargetWhenItsBoltHasArrivedOrAtOnceWithoutOne) {
  PlayStill("targets Red 99\n * r g\n b y r\n");
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeItemAll>();
  using State = MK_GamePuzzleNodeItemAll::RayTracing::RayState;
  // Red has its bolt; a ball of no colour has none to throw, and hits all the same.
  for (const NodeValue colour : {NodeValue::Red, NodeValue::None}) {
    SCOPED_TRACE(static_cast<int>(colour));
    // The view stays the same in both rounds; only the node's value decides whether there is a
    // bolt to throw.
    NodeAt({1, 1})->Value = colour;
    auto ray = view->AddRayTarget(NodeAt({2, 1}), 0);
    std::vector<State> seen;
    // The loop stops at FINISH or after 120 frames, so a ray that hangs fails the check below
    // instead of blocking the test.
    for (int frame = 0; frame < 2 * 60 && ray.State != State::FINISH; ++frame) {
      view->UpdateRay(ray);
      // Each state is noted once, when it is first seen after an update. A state that is skipped,
      // or entered a second time, changes the list and fails the comparison.
      if (seen.empty() || seen.back() != ray.State) seen.push_back(ray.State);
      Step();
    }
    EXPECT_THAT(seen, testing::ElementsAre(State::RAYING, State::FADING_TO_TARGET, State::FINISH))
        << "without a bolt it hits at once, or the board would wait for ever";
    // The ray is a local value that the test drives by hand, so the test unloads its bolt as well.
    // A ray without a bolt has nothing to give back.
    if (ray.ThunderHead) MK_GameMain::UnloadObject(ray.ThunderHead->Object());
  }
}

TEST_F(PieceViewsInPlay, AnAreaBombShowsItsBlastAfterItsDelayOnlyIfItStillHasItsNodeThen) {
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps);
    // The board is played afresh for each round, because the pop uses up the bomb of the round
    // before.
    PlayStill("targets Red 99\n A r g\n b y r\n");
    auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeItemArea>();
    MK_PuzzlePoppingMethod item(1, NodeValue::None, NodeType::Area3, EliminateType::Item);
    view->DoPop(&item, nullptr);
    // Unloading falls within the delay, after the pop has set the blast going. The delayed step
    // has to look again whether the view still has its node.
    if (!keeps) view->Unload();
    const float delay = Eliminating().AreaPopEffectDelay;
    // The two waits end 0.05 s before the delay is over and 0.05 s after it, so a blast that comes
    // at once fails as surely as one that does not come.
    Wait(delay - 0.05f);
    EXPECT_EQ(Playing(Effects::EFFECT_NODE_AREA), 0);
    Wait(0.1f);
    EXPECT_EQ(Playing(Effects::EFFECT_NODE_AREA), keeps ? 1 : 0);
  }
}

/// How dark the whole screen is: the sum of what each pixel lacks of white.
static int64_t ScreenDarkness() {
  // A pixel is four bytes and the fourth is left out. 765 is three times 255, so white adds 0 and
  // a pixel of 200, 200, 200 adds 165. The sum is 64 bits wide because a black screen of 2000 by
  // 2000 pixels already comes to 3,060,000,000, more than a signed 32-bit number holds.
  const auto picture = Screen::Capture();
  int64_t dark = 0;
  for (size_t i = 0; i < picture->pixels.size(); i += 4)
    dark += 765 - picture->pixels[i] - picture->pixels[i + 1] - picture->pixels[i + 2];
  return dark;
}

TEST_F(PieceViewsInPlay, APieceInFlightCastsAShadowOnTheBoard) {
  PlayStill(kFourRows);
  SceneObject* const piece =
      Build(R"({"size": [150, 150], "Image": {"Solid": true}})", MK_GameMain::Instance()->ShadowLayer);
  piece->SetPosition(PlaceOf(Cell({2, 2})));
  // Both pictures show the same piece at the same place and differ only in its layer, so whatever
  // darkness is added is the shadow.
  MK_PuzzleShadowHelper::ResetPuzzleLayer(piece);
  const int64_t on_board = ScreenDarkness();
  MK_PuzzleShadowHelper::SetPuzzleShadowLayer(piece);
  const int64_t in_flight = ScreenDarkness();
  // Some thousands of pixels, each darkened by a good share.
  EXPECT_GT(in_flight - on_board, 1000 * 50);
}

TEST_F(PieceViewsInPlay, APlaneCastsTheShadowOfItsRotorAndNoPartOfAPieceCastsOneOnceItIsBack) {
  PlayStill(kFourRows);
  MK_GamePlane* const plane = MK_GamePlane::CreatePlane(PlaceOf(Cell({2, 2})));
  ASSERT_NE(plane, nullptr);
  plane->Setup(0, 1);
  SceneObject* const rotor = plane->SkeletalRender->Object();
  ASSERT_TRUE(rotor->IsActiveInHierarchy());
  EXPECT_EQ(rotor->Layer(), "PuzzleShadow") << "the rotor, shown once the plane is off, casts a shadow";

  // The layer is put back while the rotor is hidden, so ResetPuzzleLayer has to reach inactive
  // children too. If it passed them over, the rotor would come back with PuzzleShadow still on it.
  rotor->SetActive(false);
  MK_PuzzleShadowHelper::ResetPuzzleLayer(plane->Object());
  rotor->SetActive(true);
  EXPECT_EQ(rotor->Layer(), "UI") << "a part hidden as it came back casts no shadow when it shows again";
}

TEST_F(PieceViewsInPlay, APieceThatReachesItsCounterTakesItsShadowWithItInThatFrame) {
  PlayStill(kFourRows);
  SceneObject* const piece =
      Build(R"({"size": [150, 150], "Image": {"Solid": true}})", MK_GameMain::Instance()->ShadowLayer);
  piece->SetPosition(PlaceOf(Cell({1, 1})));
  const Vec3 counter = PlaceOf(Cell({4, 4}));
  bool arrived = false;
  Effects::PlayNodeDropOutAnimation(counter, piece, [&] { arrived = true; });
  bool cast = false, stood = false;
  // Each frame is drawn twice, once as the flight left it and once with the shadow taken off. The
  // loop looks at arrived only after the body, so the frame in which the flight reports is
  // examined as well.
  for (int frame = 0; frame < 120 && !arrived; ++frame) {
    Step();
    // Only the distance on the board's plane counts; a difference in depth does not keep the piece
    // from standing on its counter.
    const bool standing = glm::distance(Vec2(piece->Position()), Vec2(counter)) < 1e-3f;
    const int64_t seen = ScreenDarkness();
    const std::string layer = piece->Layer();
    MK_PuzzleShadowHelper::ResetPuzzleLayer(piece);
    const int64_t unshadowed = ScreenDarkness();
    // The flight has to go on as if nobody had looked, so the layer it had chosen is put back
    // before the next step.
    piece->SetLayer(layer, true);
    // On the way a single frame with a clear shadow is enough, but at the counter no frame may
    // have one: there the two pictures have to be equally dark to the last unit.
    if (!standing) {
      cast |= seen - unshadowed > 1000 * 50;
      continue;
    }
    stood = true;
    EXPECT_EQ(seen, unshadowed) << "frame " << frame << ": a shadow stayed on at the counter";
  }
  EXPECT_TRUE(cast) << "it cast a shadow on its way";
  EXPECT_TRUE(stood) << "it stood on its counter before the flight was over";
}

TEST_F(PieceViewsInPlay, ASuperHammerForgetsItsTrailWhenResetAndFadesOverItsFadeTimeOrAtOnceWithoutOne) {
  PlayStill(kFourRows);
  for (const float fadeDuration : {0.3f, 0.f}) {
    SCOPED_TRACE(fadeDuration);
    // The trail keeps its points for 5 s, far longer than the few frames below, so when they are
    // gone after Reset it is not because they grew old.
    SceneObject* const missile = Build(fmt::format(R"({{
      "CanvasGroup": {{}}, "MK_GamePuzzleLineFX": {{"IsSuperHammer": true, "FadeDuration": {}}},
      "children": {{"Ribbon": {{"TrailRenderer": {{"time": 5}}}}}}}})",
                                                   fadeDuration));
    auto* const hammer = missile->GetComponent<MK_GamePuzzleLineFX>();
    const auto* const trail = missile->Find("Ribbon")->GetComponent<TrailRenderer>();
    // A reference, so that each check below reads the alpha of that moment and not a copy from the
    // start.
    const float& alpha = missile->GetComponent<CanvasGroup>()->Alpha;
    for (int frame = 0; frame < 5; ++frame) {
      missile->SetPosition(missile->Position() + Vec3(10, 0, 0));
      Step();
    }
    // Without points laid down first, the empty trail after Reset would prove nothing.
    ASSERT_GT(trail->PointCount(), 2u);
    hammer->Reset();
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_EQ(alpha, 1) << "seen until it flies off";

    hammer->SetupPopingStatus(true);
    Step();
    // With frames of a sixtieth of a second, one step takes about 0.06 off a fade of 0.3 s. Half
    // the fade later the alpha is near 0.44, which the tolerance of 0.08 around 0.5 allows for.
    if (fadeDuration > 0) {
      EXPECT_GT(alpha, 0.8f);
      Wait(fadeDuration / 2);
      EXPECT_NEAR(alpha, 0.5f, 0.08f);
    } else {
      EXPECT_EQ(alpha, 0);
    }
    // Destroyed at once, so that the next round begins without this round's hammer in the scene.
    Scene::DestroyNow(missile);
  }
}

TEST_F(PieceViewsInPlay, ABlastReportsEveryNodeItMovesAndThoseItBlowsAwayOnlyOnceTheyAreGone) {
  PlayStill(kFourRows);
  MK_BlastEffect blast;
  blast.Init("ItemArea", MK_BlastEffect::Pattern::Area, EliminateType::None);
  MK_PuzzleBlockInstance* const trigger = Cell({2, 2});
  // All six pairs of popping and blast type run on the same neighbour of the trigger, so each
  // round has to leave that node as it found it.
  for (const bool pops : {false, true}) {
    for (const BlastType type : {BlastType::None, BlastType::Slight, BlastType::Normal}) {
      SCOPED_TRACE(testing::Message() << pops << " " << static_cast<int>(type));
      int reports = 0;
      MK_PuzzleBlockInstance* const cell = Cell({3, 2});
      SceneObject* const node = cell->StayingNode->SceneNode->Object();
      // The push carries the node's depth along with it.
      constexpr float kDepth = 4;
      node->SetLocalPosition({Vec2(node->LocalPosition()), kDepth});
      blast.DoBlast(cell, trigger, pops, type, [&] {
        ++reports;
        if (pops) {
          EXPECT_NEAR(node->LocalScale().x, 0, 0.01f) << "reported before it was gone";
        }
      });
      // A node that moves may not report from inside DoBlast; the caller would take it for gone
      // while it is still in sight.
      EXPECT_EQ(reports, 0);
      // The push may swing back before the two seconds are over, so the greatest depth is kept and
      // not the last one.
      float deepest = kDepth;
      for (int frame = 0; frame < 2 * 60; ++frame) {
        Step();
        deepest = std::max(deepest, node->LocalPosition().z);
      }
      // A node that is only pushed reports too: a destroyed one that could not be locked in its pop leaves
      // the board only through this report.
      EXPECT_EQ(reports, 1);
      // BlastType::None promises no push, so nothing is asked of its depth; the report is still
      // due.
      if (type != BlastType::None) {
        EXPECT_GT(deepest, kDepth + 0.5f);
      }
      EXPECT_NEAR(node->LocalScale().x, pops ? 0 : 1, 0.01f);
      // A popped node ends at scale 0, and the next round would start with it already gone.
      node->SetLocalScale(1);
    }
  }
  // The trigger's own cell does not move, and reports at once.
  int reports = 0;
  blast.DoBlast(trigger, trigger, true, BlastType::Normal, [&] { ++reports; });
  EXPECT_EQ(reports, 1);
}

TEST_F(PieceViewsInPlay,
       RiggedObstaclesStandNearerTheHigherTheirCellAboveTheirNeighboursAndKeepTheirClipWhenReset) {
  PlayStill("targets Cake 20\nkey e: LockedNone 3\n e - e -\n - - - e\n r r g -\n b y r H\n");
  const auto depth = [](FastVector2Int drawn) {
    const auto* view = NodeAt(drawn)->SceneNode->GetComponent<MK_GamePuzzleNodeHPSkeletal>();
    // Only the depth sets the obstacles apart. An offset in x or y would move the picture off its
    // cell.
    EXPECT_EQ(Vec2(view->ShowObj->LocalPosition()), Vec2(0));
    return view->ShowObj->LocalPosition().z;
  };
  const MK_PuzzleBlockInstance* const top = Cell({1, 1});
  // The depth is the number of cells on the board less the cell's index, so a higher index stands
  // nearer. The comparisons below show that the upper row is nearer than the lower, and within a
  // row the cell further right.
  EXPECT_EQ(depth({1, 1}),
            static_cast<float>(top->ParentBoard->Width * top->ParentBoard->Height - top->Index));
  EXPECT_LT(depth({1, 1}), depth({4, 2}));
  EXPECT_LT(depth({3, 1}), depth({4, 2}));
  EXPECT_LT(depth({3, 1}), depth({1, 1}));
  // Drawn far first, whatever their order among the board's nodes, which falls and swaps shuffle.
  NodeAt({3, 1})->SceneNode->Object()->SetAsFirstSibling();
  std::vector<const MK_PuzzleNodeInstance*> drawn;
  for (const Placed& placed : InDrawOrder(Gather::Drawables)) {
    for (const FastVector2Int cell : {FastVector2Int{1, 1}, {3, 1}, {4, 2}}) {
      const auto* view = NodeAt(cell)->SceneNode->GetComponent<MK_GamePuzzleNodeHPSkeletal>();
      // An obstacle is drawn in several parts. From each part the walk goes up to the ShowObj it
      // belongs to, and a node is noted only at its first part, so the list gives the order in
      // which the obstacles begin to be drawn.
      for (const SceneObject* up = placed.component->Object(); up; up = up->Parent()) {
        if (up == view->ShowObj && std::ranges::count(drawn, NodeAt(cell)) == 0)
          drawn.push_back(NodeAt(cell));
      }
    }
  }
  EXPECT_THAT(drawn, testing::ElementsAre(NodeAt({4, 2}), NodeAt({1, 1}), NodeAt({3, 1})));

  // A view bound again with the same hit points leaves its clip running.
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeHPSkeletal>();
  for (const Drawable* part : view->_skeletonAni->Object()->GetComponentsInChildren<Drawable>(true))
    EXPECT_EQ(part->SortingOrder, MK_GamePuzzleNodeCake::_defaultSorting) << "above the nodes beside it";
  // The clip has to be some way in before Reset, or a restart from 0 could not be told from a clip
  // that ran on.
  Wait(0.5f);
  const float into = view->_skeletonAni->NormalizedTime();
  ASSERT_GT(into, 0);
  view->Reset();
  EXPECT_EQ(view->_skeletonAni->CurrentState(), "idle");
  EXPECT_GE(view->_skeletonAni->NormalizedTime(), into);
}

TEST_F(PieceViewsInPlay, ANutTakenAgainKeepsHoldingStillUntilItIsToldToBreatheAndIsBackOnTheBoardsLayer) {
  PlayStill("targets Nut 20\nkey n: Nut 2\n n r g b\n b y r g\n r g b y\n b y r g\n");
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeNut>();
  // The pause is set before Reset and has to outlive it: the nut still plays its idle clip once
  // after the reset, and only then falls still.
  view->PauseNodeIdleEffect(false);
  MK_PuzzleShadowHelper::SetPuzzleShadowLayer(view->Object());
  view->Reset();
  // Copied into a string, because the clip changes below and the name is compared with it again at
  // the end.
  const std::string idle(view->_skeletonAni->CurrentState());
  EXPECT_THAT(idle, testing::StartsWith("idle"));
  EXPECT_NE(view->_skeletonAni->Object()->Layer(), "PuzzleShadow") << "back on the board's own layer";
  Wait(view->_skeletonAni->LengthOf(idle) + 0.05f);
  EXPECT_EQ(view->_skeletonAni->CurrentState(), "still");
  view->PlayNodeIdleEffect(false);
  EXPECT_EQ(view->_skeletonAni->CurrentState(), idle);
}

TEST_F(PieceViewsInPlay, ANutComesIntoSightEvenlyOverTheDropsFadeTimeAndStaysInSightWhenReset) {
  PlayStill("targets Nut 20\nkey n: Nut 2\n n r g b\n b y r g\n r g b y\n b y r g\n");
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeNut>();
  // Unseen from its reset until a fade-in, a nut that was never dropped in would stay unseen.
  EXPECT_EQ(view->ImageForAni->Tint.a, 1);
  const float fade = MK_DroppingConfiguration::Instance()->AlphaFadeInDuration;
  // The argument is ten times the configured fade on purpose. Had the fade run over it, the alpha
  // after half the configured time would be about 0.05 and not 0.5.
  view->DoFadeIn(10 * fade);
  EXPECT_EQ(view->ImageForAni->Tint.a, 0);
  Wait(fade / 2);
  EXPECT_NEAR(view->ImageForAni->Tint.a, 0.5f, 0.1f);
  Wait(fade / 2 + 0.05f);
  EXPECT_EQ(view->ImageForAni->Tint.a, 1);
}

TEST_F(PieceViewsInPlay, ANutHeldStillUnderALayerBreathesOnceAfterAHitAndThenRests) {
  PlayStill("targets Nut 20\nkey n: Nut 3\n n r g b\n b y r g\n r g b y\n b y r g\n");
  MK_PuzzleNodeInstance* const node = NodeAt({1, 1});
  auto* const view = node->SceneNode->GetComponent<MK_GamePuzzleNodeNut>();
  view->PauseNodeIdleEffect(false);
  // The node's points are lowered before DoHurt, as the view picks its clips by what is left: two
  // points left play entry 1 of both lists.
  node->SetHitPoint(2);
  view->DoHurt(nullptr);
  EXPECT_EQ(view->_skeletonAni->CurrentState(), view->PopAniName[1]);
  Wait(view->PopAnimationTimer + 0.05f);
  const std::string idle = view->IdleAniName[1];
  EXPECT_EQ(view->_skeletonAni->CurrentState(), idle);
  // The pause set before the hit is still in force, so the idle clip that follows the hurt clip
  // runs for one length and is not repeated.
  Wait(view->_skeletonAni->LengthOf(idle));
  EXPECT_EQ(view->_skeletonAni->CurrentState(), "still");
}

TEST_F(PieceViewsInPlay, LayersFadeWithTheBoardOnceOver) {
  PlayStill("targets Red 99\n r g b y\n b y r g\n r k b y\n b y r g\n");
  const auto* const chain = Scene::FindComponent<MK_GameStateChain>();
  ASSERT_TRUE(chain);
  MK_GameMain::GameScene()->PanCanvsGroup->Alpha = 0.5f;
  Step();
  int parts = 0;
  for (const Placed& placed : InDrawOrder(Gather::Drawables)) {
    const auto* const part = dynamic_cast<const Drawable*>(placed.component);
    // Only drawables that belong to a chain are of interest; the k in the third row puts one on
    // the board.
    if (!part || !part->Object()->GetComponentInParent<MK_GameStateChain>()) continue;
    ++parts;
    // A view that also took the board's alpha into its own colour would show at a quarter.
    EXPECT_NEAR(placed.tint.a * part->Tint.a, 0.5f, 0.01f);
  }
  // If no part had been found, the loop would have checked nothing and still passed.
  EXPECT_GT(parts, 0);
}

TEST_F(PieceViewsInPlay, AMusicBoxShowsEachHitWhileItStaysOnTheBoard) {
  // One look per template, chosen as the box drops in, would go on showing three hit points here.
  PlayStill("targets MusicBox 1\nkey o: MusicBox 3\n o r g r\n b y r y\n y b y b\n b y b y\n");
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeMusicBox>();
  // The pictures are indexed by the points left less one: three points show entry 2, two show
  // entry 1, and one shows entry 0.
  EXPECT_EQ(view->ImageForAni->Picture, view->HPTextures[2]);
  const std::string rest(view->Anim->CurrentState());
  // The swap brings the r of the second row up into the first, which then reads o r r r, and the
  // match beside the box takes one point from it.
  Swap({3, 1}, {3, 2});
  ASSERT_EQ(NodeAt({1, 1})->HitPoint(), 2);
  EXPECT_EQ(view->ImageForAni->Picture, view->HPTextures[1]);
  // Its lock breaks at two; beside the picture, a hit shows nothing else.
  EXPECT_EQ(Playing("FX_MusicBox_breaklock"), 1);
  EXPECT_EQ(view->Anim->CurrentState(), rest);
  NodeAt({1, 1})->SetHitPoint(1);
  view->DoHurt(nullptr);
  EXPECT_EQ(view->ImageForAni->Picture, view->HPTextures[0]);
  EXPECT_EQ(view->Anim->CurrentState(), rest);
}

TEST_F(PieceViewsInPlay, AJupitersBadgeAloneTellsHowManyHitsItTakesBeforeItThrows) {
  PlayStill("targets Red 20\nset 1: Area3\nkey e: Jupiter 3, set 1\n e r g b\n b y r g\n");
  auto* const view = NodeAt({1, 1})->SceneNode->GetComponent<MK_GamePuzzleNodeJupiter>();
  const auto* const badge = view->Object()->GetComponentInChildren<HitCounter>();
  ASSERT_TRUE(badge);
  const std::string rest(view->_skeletonAni->CurrentState());
  // The badge is given a frame before each reading, here and after the hit.
  Step();
  EXPECT_TRUE(badge->Badge->IsActiveSelf());
  EXPECT_EQ(badge->Label->Value, "3");
  NodeAt({1, 1})->SetHitPoint(2);
  view->DoHurt(nullptr);
  Step();
  EXPECT_EQ(badge->Label->Value, "2");
  EXPECT_EQ(view->_skeletonAni->CurrentState(), rest) << "a hurt jupiter shows nothing else";
}

TEST_F(PieceViewsInPlay, ACrackerLightsABulbForEachLostPointAndGoesOffOnItsTimeline) {
  PlayStill("targets Red 99\nkey c: Cracker 3\n c g b y\n b y r g\n r g b y\n b y r g\n");
  MK_PuzzleNodeInstance* const node = NodeAt({1, 1});
  auto* const view = node->SceneNode->GetComponent<MK_GamePuzzleNodeCracker>();
  // The timings are looked up under the name with the starting points added, so a cracker of 3
  // reads the entry Cracker3.
  const auto timing = Eliminating().GetEliminateProperty("Cracker3");
  EXPECT_EQ(view->InitialHitPoint(), 3);
  EXPECT_EQ(view->StepDelayC(), timing.delayByBlock);
  EXPECT_EQ(view->DelayBeforePopC(), timing.delayBeforeEli);
  EXPECT_EQ(view->DelayBeforeUnlockC(), timing.unlockDelay);
  const std::string glow = view->PopEffectName[0];

  node->SetHitPoint(2);
  view->DoHurt(nullptr);
  // Bulbs light from the end: with two points left the bulbs from index 2 up are lit, with one
  // left those from index 1.
  EXPECT_THAT(LitBulbs(view), testing::ElementsAre(2));
  EXPECT_EQ(Playing(glow), 1);
  node->SetHitPoint(1);
  view->DoHurt(nullptr);
  EXPECT_THAT(LitBulbs(view), testing::ElementsAre(1, 2));
  // No time passes between the hits, so the glows add up: 1 after the first, 1 + 2 = 3 after the
  // second, and 3 + 3 = 6 after the pop.
  EXPECT_EQ(Playing(glow), 3) << "a bulb lit before glows again";

  node->SetHitPoint(0);
  MK_PuzzlePoppingMethod selfPop(1, NodeValue::None, NodeType::Cracker, EliminateType::SelfPop);
  bool gone = false;
  view->DoPop(&selfPop, [&] { gone = true; });
  EXPECT_THAT(LitBulbs(view), testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(Playing(glow), 6);
  // Entry 2 belongs to a cracker that began with three points.
  const float disappear = Eliminating().EFFCrackerDisappearDelay[2];
  Wait(view->DelayBeforeUnlockC() - 0.05f);
  EXPECT_EQ(Playing(MK_GamePuzzleNodeCracker::POP_NAME), 0);
  Wait(0.1f);
  EXPECT_EQ(Playing(MK_GamePuzzleNodeCracker::POP_NAME), 1);
  // The waits so far end 0.05 s after the unlock, and this one ends 0.05 s before the disappear
  // delay that follows it is over, so the cracker may not have reported yet.
  Wait(disappear - 0.1f);
  EXPECT_FALSE(gone);
  Wait(2);
  EXPECT_TRUE(gone);
}

TEST_F(PieceViewsInPlay, ACrackerWithMorePointsThanBulbsLightsOnlyTheBulbsItHas) {
  // Lighting by the points alone would reach past the last bulb.
  PlayStill("targets Red 99\nkey c: Cracker 7\n c g b y\n b y r g\n r g b y\n b y r g\n");
  MK_PuzzleNodeInstance* const node = NodeAt({1, 1});
  auto* const view = node->SceneNode->GetComponent<MK_GamePuzzleNodeCracker>();
  ASSERT_LT(std::ssize(view->Lights), 7);
  node->SetHitPoint(6);
  view->DoHurt(nullptr);
  // Six points left would light the bulbs from index 6 up, and there are none. At four left only
  // index 4 is lit, so that is the last bulb.
  EXPECT_THAT(LitBulbs(view), testing::IsEmpty());
  node->SetHitPoint(4);
  view->DoHurt(nullptr);
  EXPECT_THAT(LitBulbs(view), testing::ElementsAre(4));

  // Only its own self pop takes it away.
  node->SetHitPoint(0);
  MK_PuzzlePoppingMethod item(1, NodeValue::None, NodeType::Cracker, EliminateType::Item);
  bool gone = false;
  view->DoPop(&item, [&] { gone = true; });
  // The item's pop still lights every bulb, yet it neither calls back nor plays the burst, even
  // after two seconds.
  EXPECT_EQ(std::ssize(LitBulbs(view)), std::ssize(view->Lights));
  Wait(2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Playing(MK_GamePuzzleNodeCracker::POP_NAME), 0);
}

}  // namespace

/*
 * Checks the short show that announces doubled pinwheels at a level's start. One suite reaches it
 * through the game's own menus in several window sizes, and checks its words, that its pictures
 * fit the screen and that the lesson waits for it. The other starts small boards with the boost
 * already set, records two wheels at each step, and compares where they ended with the board's
 * planes, the goal or their start. Both look the show up anew in the scene whenever they need it,
 * so a null result means that it has not begun or is already over.
 */
#include "data/profile/user_info_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/nodes/node_view.h"
#include "support/puzzle_test.h"
#include "tutorial/tutorial_manager.h"

namespace {

/// The double plane's show while it plays, in the layer of its name; pooled, it is named as a copy.
const SceneObject* Show() {
  constexpr std::string_view kShow = "Fendl_FX_Plane_Animation";
  const SceneObject* const layer = Scene::Find(kShow);
  if (!layer) return nullptr;
  for (const SceneObject* child : layer->Children()) {
    // A copy's name goes on after the layer's name, hence the match on its start, and an inactive
    // child does not count as a show that plays.
    if (child->IsActiveSelf() && child->Name().starts_with(kShow)) return child;
  }
  return nullptr;
}

/// Window pixels of a picture, from the bottom left.
Rect Drawn(const Image& image) {
  const Camera* camera = Canvas::CameraOf(image.Object());
  const Rect world = image.Object()->TransformRect(image.DrawnRect());
  const Vec2 a(camera->WorldToScreen({world.min, 0})), b(camera->WorldToScreen({world.max, 0}));
  // Projection may swap the corners, so each axis is sorted: (300, 40) and (100, 90) give (100,
  // 40)-(300, 90). The bounds checks rely on min being the lower left.
  return {glm::min(a, b), glm::max(a, b)};
}

// For failure messages only. It rounds to whole pixels, so an edge at -0.3 fails its check yet
// prints as -0.
std::string Show(const Rect& r) {
  return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

/// A new player's level 8, whose lesson is the hammer's, started with the pinwheels that a video pays for.
class PinwheelBoostOnScreen : public GameTest, public testing::WithParamInterface<Vec2> {
 protected:
  // The window size must reach the base constructor, so Sized is static: it runs before the base
  // exists. GoogleTest sets the parameter before it builds the fixture.
  PinwheelBoostOnScreen() : GameTest(Sized(GetParam())) {}

  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }
};

// While its three seconds last, the boost says what it gives, all of it on the screen; the level's lesson
// waits until it has gone, so that neither covers the other.
TEST_P(PinwheelBoostOnScreen, SaysWhatItGivesBeforeTheLessonBegins) {
  const Vec2 screen = GetParam();
  Play(
      "tap Continue\nreach 4\ntap Login\ndismiss\nreach 7\nwin\nuntil UIItemBuyForm\nwait 1\ntap "
      "UIItemBuyForm/OK\nwait 1\ndismiss");
  // Stored before the start form opens, since the next script taps the ad on that form.
  Torvik::Construct::MK_UserInfoManager::Instance()->Info.AdvertisementData.AdRewardBoost =
      static_cast<int>(ItemId::Boost3);
  Play("tap BottomRight/Play\ntap UIStartLevelForm/Offer/Ad");
  ASSERT_TRUE(WaitFor([] { return Show(); }));
  Play("wait 1");
  const SceneObject* const show = Show();
  ASSERT_TRUE(show);
  const SceneObject* const words = show->FindDescendant("Words");
  ASSERT_TRUE(words && words->GetComponent<Text>()) << "the boost says nothing";
  EXPECT_EQ(words->GetComponent<Text>()->Value, "Pinwheels fly twice!");
  // Without this count, a show that drew nothing would pass the bounds checks.
  int pictures = 0;
  for (const Image* image : show->GetComponentsInChildren<Image>()) {
    if (!image->Picture || !image->Object()->IsActiveInHierarchy()) continue;
    ++pictures;
    const Rect drawn = Drawn(*image);
    EXPECT_GE(drawn.min.x, 0) << image->Object()->Path() << Show(drawn);
    EXPECT_GE(drawn.min.y, 0) << image->Object()->Path() << Show(drawn);
    EXPECT_LE(drawn.max.x, screen.x) << image->Object()->Path() << Show(drawn);
    EXPECT_LE(drawn.max.y, screen.y) << image->Object()->Path() << Show(drawn);
  }
  EXPECT_GE(pictures, 3) << "the banner and its two pinwheels";
  EXPECT_TRUE(MK_PuzzleGameMain::MK_PuzzleScene()->PuzzleBoostMag->IsDoublePlane);
  EXPECT_FALSE(TutorialManager::IsTutorialRunning()) << "the lesson came over the boost";
  EXPECT_NE(MK_PuzzleGameMain::Instance()->State(), GameState::Running);

  // The order matters: the show has to go first, and only then may the lesson start.
  ASSERT_TRUE(WaitFor([] { return !Show(); }, 5));
  ASSERT_TRUE(WaitFor([] { return TutorialManager::IsTutorialRunning(); }, 3))
      << "the lesson follows the boost";
  Play("follow");
}

// Aspect ratios of 16:9, 4:3 and 20:9.
INSTANTIATE_TEST_SUITE_P(Screens, PinwheelBoostOnScreen,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)));

/// A level, and where the boost's pinwheels are to end their flight: on the planes of the board, at the goal
/// that counts them, or (with neither) where they stood beside the words.
struct Landing {
  std::string name;
  std::string level;
  enum { Planes, Goal, Nowhere } at;
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes.
  friend void PrintTo(const Landing& param, std::ostream* out) { *out << param.name; }
};

class PinwheelBoostLanding : public PuzzleTest, public testing::WithParamInterface<Landing> {};

TEST_P(PinwheelBoostLanding, TakesThePinwheelsWhereThePlanesAre) {
  // Each wheel's first and last place while the boost shows, and the banner's size as it got there.
  std::vector<std::pair<Vec3, Vec3>> flights(2, {Vec3(NAN), Vec3(NAN)});
  std::vector<float> banner_at_landing(2, 1);
  // Installed before the level starts, so that a wheel's first visible step is not missed.
  OnEachStep([&](double) {
    const SceneObject* const show = Show();
    for (int i = 0; show && i < 2; ++i) {
      const SceneObject* const wheel = show->FindDescendant(fmt::format("Wheel{}", i));
      // A wheel scaled to nothing is not seen yet, or no longer, so its position must not count as
      // a start or an end.
      if (!wheel || wheel->LocalScale().x <= 0) continue;
      if (std::isnan(flights[i].first.x)) flights[i].first = wheel->Position();
      // NaN equals nothing, so the first sighting counts as a move. Once a wheel rests, its entry
      // keeps the banner's scale from the last step on which it moved.
      if (wheel->Position() != flights[i].second)
        banner_at_landing[i] = show->FindDescendant("Say")->LocalScale().x;
      flights[i].second = wheel->Position();
    }
  });
  MK_PuzzleBoostManager::sBoost = 4;
  PlayStill(GetParam().level);
  // The absence of a show also holds before it begins; the running state rules that out.
  ASSERT_TRUE(WaitFor([] { return Game()->State() == GameState::Running && !Show(); }, 10));
  OnEachStep({});
  ASSERT_TRUE(SceneModel()->PuzzleBoostMag->IsDoublePlane);

  std::vector<Vec3> planes;
  for (const MK_PuzzleBlockInstance* block : SceneModel()->CurrentBoard()->ActiveBlocks()) {
    if (block->StayingNode && block->StayingNode->Type == NodeType::Cross)
      planes.push_back(block->StayingNode->SceneNode->Object()->Position());
  }
  // A level without this target may give a negative index. Clamping it to 0 keeps the lookup
  // valid, and only the Goal case uses the result.
  const Vec3 goal =
      MK_LevelInspectorManager::Instance()
          ->LevelTargetsPos[std::max(SceneModel()->GetTargetIndex(MK_GameTargetType::ItemCross), 0)]
          ->Position();
  // Depth is left out, as wheels, planes and goal need only coincide in x and y.
  const auto near = [](Vec3 a, Vec3 b) { return glm::distance(Vec2(a), Vec2(b)) < 1; };
  for (const auto& [from, to] : flights) {
    ASSERT_FALSE(std::isnan(from.x)) << "a pinwheel never showed";
    switch (GetParam().at) {
      case Landing::Planes:
        EXPECT_TRUE(std::ranges::any_of(planes, [&](Vec3 plane) { return near(to, plane); }))
            << "a pinwheel ended its flight on no plane";
        EXPECT_THAT(banner_at_landing, testing::Each(0)) << "the banner hides the planes where they land";
        break;
      case Landing::Goal:
        EXPECT_TRUE(near(to, goal)) << "a pinwheel ended its flight away from the goal of planes";
        break;
      case Landing::Nowhere:
        EXPECT_TRUE(near(to, from)) << "a pinwheel came down on the board with no plane on it";
        break;
    }
  }
  // Checked both ways: a board with planes keeps at least one, and a board that began without any
  // must not gain one from the show.
  EXPECT_EQ(Rows().find('X') != std::string::npos, GetParam().at == Landing::Planes) << "no cell changes";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PinwheelBoostLanding,
    testing::Values(Landing{"OnThePlanesOfTheBoard", "targets Red 9\n r g b y\n g X y g\n b y X b\n",
                            Landing::Planes},
                    Landing{"AtTheGoalOfPlanes", "targets ItemCross 2, Red 9\n r g b y\n g b y g\n b y g b\n",
                            Landing::Goal},
                    Landing{"BesideTheWordsWithNoPlaneInSight",
                            "targets Red 9\n r g b y\n g b y g\n b y g b\n", Landing::Nowhere}),
    [](const auto& info) { return info.param.name; });

}  // namespace

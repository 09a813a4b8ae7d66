/*
 * Runs particles, pooled effects, sprite sheets, bolts, twists and camera filters on small scenes
 * written as JSON, and compares them at moments picked on either side of an expected change.
 * Particle and effect tests read counts, positions and completions after Wait has moved the game
 * clock; the twist needs the puzzle clock and its routines stepped by hand. Effects come from a
 * clone pool through MK_FxManager, so a second show of a name tests reuse. The image tests capture
 * the screen and compare single pixels around its centre.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/screen.h"
#include "foundation/pools/pools.h"
#include "foundation/time/puzzle_clock.h"
#include "fx/components/position_lerp.h"
#include "fx/components/sprite_sheet.h"
#include "fx/fx_manager.h"
#include "fx/image/image_effects.h"
#include "fx/morph_image.h"
#include "fx/particles/compact_modules.h"
#include "fx/ray_bolt.h"
#include "support/engine_test.h"

namespace {

using Torvik::Construct::MK_FxManager;
using Torvik::Construct::MK_FxObject;

using ParticleTest = EngineTest;

TEST_F(ParticleTest, EmitsAsItsModulesSay) {
  // A burst entry reads as time, count, cycles and interval: [0.2, 3, 4, 0.1] gives 3 * 4 = 12 by
  // 0.5 s, while [5, 9] would come at 5 s, after emission has ended. A burst of 500 is cut to
  // maxParticles, and without an emission module nothing comes out.
  const std::pair<const char*, int> kCases[] = {{R"("emission": {"bursts": [12]})", 12},
                                                {R"("emission": {"bursts": [[0.2, 3, 4, 0.1], [5, 9]]})", 12},
                                                {R"("emission": {"rateOverTime": 20.5})", 20},
                                                {R"("emission": {"bursts": [500]})", 100},
                                                {R"("shape": {"radius": 1})", 0}};
  for (const auto& [modules, count] : kCases) {
    const std::string json = fmt::format(
        R"({{"ParticleSystem": {{"main": {{"startLifetime": 2, "maxParticles": 100}}, {}}}}})", modules);
    const auto* system = Build(json)->GetComponent<ParticleSystem>();
    // With a lifetime of 2 s no particle has died yet. A rate of 20.5 having given 20, and not 30,
    // shows that emission lasts about one second; the last ones are therefore gone by 3.1 s.
    Wait(1.5f);
    EXPECT_EQ(system->ParticleCount(), count) << modules;
    Wait(1.6f);
    EXPECT_FALSE(system->IsAlive());
  }
}

TEST_F(ParticleTest, GravityPullsDownTheWorldWhateverTheSystemsTurnAndScale) {
  const auto* system = Build(R"({"rotation": 90, "scale": 0.01, "ParticleSystem": {
      "main": {"gravityModifier": 1, "startLifetime": 2}, "emission": {"bursts": [1]}}})")
                           ->GetComponent<ParticleSystem>();
  Wait(1);
  // Particle positions are local, so they are brought into the world before comparing. A fall of
  // one second is 9.8 / 2 = 4.9 straight down, which neither the quarter turn nor the scale of
  // 0.01 may alter.
  const Vec3 fallen = system->Object()->TransformPoint({system->Particles().at(0).position, 0});
  EXPECT_NEAR(fallen.x, 0, 0.01);
  EXPECT_NEAR(fallen.y, -4.9, 0.2);
}

TEST_F(ParticleTest, AVariantReplacesOnlyModulesThatTheBaseHas) {
  SceneObject* object = Build(R"({
    "CompactParticleSystem": {"configs": {"main": {"startSpeed": [2, 4]}, "emission": {"bursts": [3]}}},
    "CompactParticleSystemTemplate": {
      "DictConfigDifferent": {"Many": {"emission": {"bursts": [7.7]}, "shape": {}}, "Moved": {}},
      "DictPositionDifferent": {"Moved": [1, 2]}}})");
  const auto* system = object->GetComponent<ParticleSystem>();
  // Applies a variant and lets the new burst out. The system pointer is fetched once and stays in
  // use, as variants reconfigure the same component.
  const auto count_as = [&](const char* variant) {
    CompactParticleSystemTemplate::InitParticleConfig(object, variant);
    Step(2);
    return system->ParticleCount();
  };
  // The burst of 7.7 is cut to 7, and the variant's shape is dropped because the base
  // configuration has none.
  EXPECT_EQ(count_as("Many"), 7);
  EXPECT_FALSE(system->shape);
  // An unknown variant leaves the previous one in force. "Moved" lists no module, so the burst
  // returns to the base's 3 and only the position differs.
  EXPECT_EQ(count_as("Unknown"), 7);
  EXPECT_EQ(count_as("Moved"), 3);
  EXPECT_EQ(object->LocalPosition(), Vec3(1, 2, 0));

  CompactParticleSystem_MainConfig recorded;
  recorded.RecordConfig(*system);
  EXPECT_TRUE(recorded.startSpeed.Equals(MinMaxCurve(2, 4)));
}

class EffectTest : public EngineTest {
 protected:
  // Without this setting the pool would have to be told of each effect before it is shown.
  EffectTest() { Build(R"({"ClonePool": {"autoAddMissingPoolItems": true}})"); }

  // A null json shows a name that is already mounted, which is how a test asks for a second spawn.
  // The callback is set after ShowFx returns, so it counts what completes from then on.
  MK_FxObject* Show(const std::string& name, const char* json) {
    if (json) Assets::MountText("Fx/" + name, json);
    MK_FxObject* fx = MK_FxManager::Instance()->ShowFx(name, Vec3(0));
    fx->OnComplete = [this] { ++completions_; };
    return fx;
  }

  int completions_ = 0;
};

TEST_F(EffectTest, ReturnsWhenItsSlowestPartEndsAndRestartsAtTheNextSpawn) {
  const char* json = R"({"MK_FxObject": {}, "children": {
    "Dust": {"CompactParticleSystem": {"configs": {"main": {"startDelay": 0.5, "startLifetime": 2}}}},
    "Ring": {"Animator": {"States": {"grow": {"tracks": {":x": [[0, 0], [2, 2]]}}}}}}})";
  // The dust ends last: 0.5 s of delay, about 1 s of emission and 2 s of life make 3.5 s, between
  // the looks at 3.4 and 3.65 s. The ring standing at x = 1 after one second in both plays shows
  // that its animation began again.
  for (const int play : {1, 2}) {
    const SceneObject* ring = Show("Puff", play == 1 ? json : nullptr)->Object()->Find("Ring");
    Wait(1);
    EXPECT_NEAR(ring->LocalPosition().x, 1, 0.05);
    Wait(2.4f);
    EXPECT_EQ(completions_, play - 1);
    Wait(0.25f);
    EXPECT_EQ(completions_, play);
  }
}

TEST_F(EffectTest, OutlivesAPartThatDestroysItself) {
  Show("Flash", R"({"MK_FxObject": {}, "children": {
    "Sheet": {"MK_SpriteSheet": {"spriteCount": 4, "framesPerSecond": 20, "isDestroyOnEnd": true}},
    "Ring": {"Animator": {"States": {"grow": {"tracks": {":x": [[0, 0], [1, 1]]}}}}}}})");
  // The sheet is gone after 4 / 20 = 0.2 s, but the ring needs a full second; the effect must
  // complete after that, without waiting on the part that has left.
  Wait(1.2f);
  EXPECT_EQ(completions_, 1);
}

TEST_F(EffectTest, ATrailWaitsForDisposalAndAManualEffectCompletesOnce) {
  MK_FxObject* fx = Show("Comet", R"({"TrailRenderer": {"time": 1}})");
  // Set to manual, the effect does not complete by itself in two seconds; the trail's one second
  // starts to count at Dispose.
  fx->SetAsManualDespawn();
  Wait(2);
  fx->Dispose();
  Wait(0.9f);
  // A second Dispose while the trail fades must not restart the wait: completion is still due 1 s
  // after the first, between 0.9 and 1.15 s.
  fx->Dispose();
  EXPECT_EQ(completions_, 0);
  Wait(0.25f);
  EXPECT_EQ(completions_, 1);
  // On manual despawn completing does not put the object away. That takes QuickDisposeFx, which
  // must not report completion again.
  EXPECT_TRUE(fx->Object()->IsActiveSelf());
  MK_FxManager::Instance()->QuickDisposeFx(fx);
  EXPECT_EQ(completions_, 1);

  // Nothing is compared after this: frames simply have to pass once a shown effect has been
  // destroyed from outside.
  Scene::DestroyNow(Show("Comet", nullptr)->Object());
  Wait(0.2f);
}

TEST_F(EffectTest, ALerpMapsTheAnimatedPathAndStaysAtItsEnd) {
  auto* lerp =
      Build(R"({"Animator": {"States": {"fly": {"tracks": {":position": [[0, [0, 0]], [1, [10, 0]]]}}}},
      "MK_AnimationPositionLerp": {"AnimationName": "fly", "RecordPosition": [[0, 0], [10, 0]],
                                   "RealPosition": [[0, 1], [4, 9]]}})")
          ->GetComponent<MK_AnimationPositionLerp>();
  lerp->PlayAnimator();
  Wait(0.5f);
  // Half way the clip is at x = 5 of the recorded 0 to 10, and the same share of the real 0 to 4
  // is 2.
  EXPECT_NEAR(lerp->Object()->LocalPosition().x, 2, 0.1);
  Wait(1);
  // The recorded y does not change, so there is no span to take a share of, and y stays at the
  // real path's start, 1, rather than moving towards 9.
  EXPECT_EQ(lerp->Object()->LocalPosition(), Vec3(4, 1, 0));
}

TEST_F(EffectTest, ASheetTurnsItsPagesOnce) {
  auto* sheet = Build(R"({"MK_SpriteSheet": {"spriteCount": 16, "uvAnimationTileX": 4, "uvAnimationTileY": 4,
                                             "framesPerSecond": 10}})")
                    ->GetComponent<MK_SpriteSheet>();
  sheet->Restart();
  Wait(0.55f);
  // Page 5 is showing after 0.55 s at ten pages a second. In rows of four it is the second of the
  // second row, and as v counts from the bottom its cell spans 0.5 to 0.75. All 16 pages are over
  // at 1.6 s.
  EXPECT_EQ(sheet->Cell(), (Rect{{0.25f, 0.5f}, {0.5f, 0.75f}}));
  Wait(1.1f);
  EXPECT_FALSE(sheet->IsEffecting());
}

TEST_F(EffectTest, ASheetThatGoesAtItsEndWaitsForItsLightToFade) {
  // Four pages take 0.2 s; the light fades from full in 1 s.
  const std::string json =
      R"({"MK_SpriteSheet": {"spriteCount": 4, "framesPerSecond": 20, "isDestroyOnEnd": true,
                              "addLightEffect": )";
  for (const bool lit : {false, true}) {
    SCOPED_TRACE(lit);
    // Held through a Ref, which can be tested after the object is gone; a sheet may have been
    // destroyed or only marked for it when the test looks.
    Ref<SceneObject> object = Build(json + (lit ? "true}}" : "false}}"));
    object->GetComponent<MK_SpriteSheet>()->Restart();
    Wait(0.3f);
    EXPECT_EQ(!object || object->IsDoomed(), !lit);
    // At 1.1 s the lit sheet has gone too, so its light fades from the start of the pages: fading
    // after them would last until 1.2 s.
    Wait(0.8f);
    EXPECT_TRUE(!object || object->IsDoomed());
  }
}

TEST_F(EffectTest, ABoltSpansItsWayAndIsOverAtOnceWhenItHasNone) {
  Build(R"({"MK_EliminateConfiguration": {}})");
  auto* bolt = Build(R"({"RayBolt": {}})")->GetComponent<RayBolt>();
  const SceneObject* start = Build("{}");
  bolt->SetTarget(start, start);
  // With both ends in one place there is no way to span, and progress stands past its end at once.
  // The next SetTarget brings it back to 0.
  EXPECT_EQ(bolt->GetProgress(), 2);
  bolt->SetTarget(Build(R"({"position": [8.296296, 0]})"), start);
  // The bolt is UNITPIXEL long in its own y, so that point, taken into the world, must land on the
  // far target.
  EXPECT_NEAR(bolt->Object()->TransformPoint({0, RayBolt::UNITPIXEL, 0}).x, 8.296296, 1e-3);
  EXPECT_EQ(bolt->GetProgress(), 0);
}

TEST_F(EffectTest, ATwistCompletesOnceOnThePuzzleClock) {
  Build(R"({"MK_SwitchConfiguration": {"twistProperty": [{"direction": "LeftUp"}]}})");
  auto* image = Build(R"({"MK_MorphImage": {}})")->GetComponent<MK_MorphImage>();
  const auto start = [&](FastVector2Int node) {
    return image->StartTwist(node, {2, 3}, [this] { ++completions_; });
  };
  // The configuration has an entry for LeftUp alone. Node {1, 5} lies left of and above {2, 3} and
  // may start; {3, 1} lies on the opposite side and is refused. The repeated start is refused
  // while the first twist runs.
  EXPECT_FALSE(start({3, 1}));
  EXPECT_TRUE(start({1, 5}));
  EXPECT_FALSE(start({1, 5}));
  for (int frame = 1; frame <= 30; ++frame) {
    // Moves the clock before the routines that read it. The twist must be unfinished after 10
    // frames and finished, once, after 30.
    MK_PuzzleTimer::Instance()->Update(Time::kStep);
    TorvikCoroutine::Instance()->Update(MK_PuzzleTimer::time());
    if (frame == 10) {
      EXPECT_EQ(completions_, 0);
    }
  }
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(start({1, 5}));
}

/// A red square in the upper right quarter of a black screen.
class ImageEffectTest : public EngineTest {
 protected:
  // The square covers 0 to 5 on both axes with the origin in the middle of the screen. The
  // argument goes into the camera's JSON after a comma, so it must be at least one member; tests
  // without a filter pass a plain layer.
  SceneObject* Stage(const std::string& effect) {
    Build(R"({"position": [2.5, 2.5], "size": [5, 5], "Image": {"Solid": true, "Tint": "#ff0000"}})");
    return Build(R"({"Camera": {"IsMain": true}, )" + effect + "}");
  }
  /// Has the shadow camera's picture laid over the whole screen, on white.
  void ShowOnWhite(MK_BlitToRenderTexture& shadow) {
    Camera::Main()->Background = Color::White();
    SceneObject* overlay = Build(R"({"layer": "UI", "Image": {}})");
    overlay->SetSize(Camera::Main()->VisibleRect().Size());
    shadow.ShowIn = overlay->GetComponent<Image>();
  }
  /// A shadow camera as the puzzle scene has one: its own layer, at half the screen's size, shown on white.
  MK_BlitToRenderTexture* LayeredShadowCamera() {
    auto* shadow = Build(R"({"Camera": {"Layers": ["PuzzleShadow"], "PictureScale": 0.5},
                            "MK_BlitToRenderTexture": {}})")
                       ->GetComponent<MK_BlitToRenderTexture>();
    ShowOnWhite(*shadow);
    return shadow;
  }
  /// One channel, so many pixels right of and above the centre.
  static int Channel(int channel, int right, int up) {
    // Capturing draws the scene as it stands, so a change made just before is seen without a Step.
    // Rows run from the top down, hence the subtraction of up.
    const auto picture = Screen::Capture();
    return picture
        ->pixels[4 * ((picture->height / 2 - up) * picture->width + picture->width / 2 + right) + channel];
  }
};

TEST_F(ImageEffectTest, TheBlurSoftensEdgesAndKeepsThePictureUpright) {
  Stage(R"("MK_GaussianBlur": {})");
  EXPECT_GT(Channel(0, 100, 100), 250);
  // Below the square the screen must stay black; a picture turned upside down would be red here.
  // The next two points lie two pixels outside its left and lower edges, where the blur mixes red
  // with black.
  EXPECT_EQ(Channel(0, 100, -100), 0);
  EXPECT_NEAR(Channel(0, -2, 100), 110, 50);
  EXPECT_NEAR(Channel(0, 100, -2), 110, 50);
}

TEST_F(ImageEffectTest, ContrastMovesOnlyWhenAskedAndSwitchesOffAtOne) {
  auto* filter = Stage(R"("MK_BrightnessSaturationAndContrast": {"contrast": 0.5})")
                     ->GetComponent<MK_BrightnessSaturationAndContrast>();
  Wait(0.2f);
  // Contrast pulls each channel towards middle grey: at 0.5 full red becomes 0.75 * 255 = 191, and
  // empty green 0.25 * 255 = 64.
  EXPECT_NEAR(Channel(0, 100, 100), 191, 2);
  EXPECT_NEAR(Channel(1, 100, 100), 64, 2);
  filter->DOContrast(1, 0.5f);
  Wait(0.25f);
  EXPECT_NEAR(filter->contrast, 0.75, 0.03);
  Wait(0.3f);
  EXPECT_FALSE(filter->IsEnabled());
}

TEST_F(ImageEffectTest, TheShadowCameraCastsIntoItsTextureAloneAndShowsItWhereItIsTold) {
  Stage(R"("layer": "Default")");
  // Hiding the UI layer keeps the overlay that shows the shadow picture from casting a shadow
  // itself.
  auto* shadow = Build(R"({"Camera": {"HiddenLayers": ["UI"]}, "MK_BlitToRenderTexture": {}})")
                     ->GetComponent<MK_BlitToRenderTexture>();
  Step();
  EXPECT_EQ(Channel(0, 100, 100), 255);

  ShowOnWhite(*shadow);
  Step();
  // Green tells white, 255, from shadow, 0. This point is below the square, so only its shadow can
  // darken it; 80 pixels further left is still white, as the shadow falls to the right as well as
  // down.
  EXPECT_EQ(Channel(1, 100, -50), 0);
  EXPECT_EQ(Channel(1, 20, -50), 255);
  Scene::Destroy(shadow->Object());
  Step();
  EXPECT_EQ(Channel(1, 100, -50), 255) << "the picture went with its camera";
}

TEST_F(ImageEffectTest, TheShadowCameraDrawsItsLayersAloneAtItsOwnSizeAndNothingWhenTheyAreEmpty) {
  Stage(R"("layer": "Default")");
  // Found before the shadow camera is set up, since that builds a second Image, the overlay.
  SceneObject* const square = Scene::FindComponent<Image>()->Object();
  MK_BlitToRenderTexture* const shadow = LayeredShadowCamera();
  Step();
  EXPECT_EQ(Channel(1, 100, -50), 255);
  EXPECT_FALSE(shadow->myTex) << "nothing on its layer, nothing drawn";
  EXPECT_EQ(shadow->ShowIn->Picture, nullptr);

  square->SetLayer("PuzzleShadow", true);
  EXPECT_EQ(Channel(1, 100, -50), 0) << "the shadow comes in the frame its piece takes off";
  ASSERT_TRUE(shadow->myTex);
  EXPECT_EQ(shadow->myTex->height, Screen::Height() / 2);
  // It shows the square's shadow and a margin, not the whole screen.
  const Rect& shown = shadow->ShowIn->Crop;
  EXPECT_GT(shown.min.x, 0.3f);
  EXPECT_LT(shown.max.y - shown.min.y, 0.9f);

  square->SetLayer("Default", true);
  EXPECT_EQ(Channel(1, 100, -50), 255) << "and goes in the frame its piece lands";
  EXPECT_EQ(shadow->ShowIn->Picture, nullptr);
  square->SetLayer("PuzzleShadow", true);
  shadow->SetEnabled(false);
  EXPECT_EQ(Channel(1, 100, -50), 255) << "a camera switched off leaves no shadow behind";
}

TEST_F(ImageEffectTest, AGivenTextureIsDrawnIntoAndOtherwiseThePictureIsKeptAsItIs) {
  Stage(R"("layer": "Default")");
  Scene::FindComponent<Image>()->Object()->SetLayer("PuzzleShadow", true);
  MK_BlitToRenderTexture* const shadow = LayeredShadowCamera();
  Step();
  // A quarter of the screen differs from the camera's own half size, so the two textures can be
  // told apart.
  const RenderTexture given = MakeRenderTexture(Screen::Width() / 4, Screen::Height() / 4);
  shadow->myTex = given;
  EXPECT_EQ(Channel(1, 100, -50), 0) << "the shadow is shown from the texture that it was copied into";
  EXPECT_EQ(shadow->myTex, given);

  // Taking the texture away makes the camera supply its own again, at its picture scale.
  shadow->myTex = nullptr;
  EXPECT_EQ(Channel(1, 100, -50), 0);
  const RenderTexture kept = shadow->myTex;
  ASSERT_TRUE(kept);
  EXPECT_NE(kept, given);
  EXPECT_EQ(kept->height, Screen::Height() / 2);
  EXPECT_EQ(Channel(1, 100, -50), 0);
  EXPECT_NE(shadow->myTex, kept) << "the next picture is drawn elsewhere while the last one is shown";
}

TEST_F(ImageEffectTest, OnceNothingCastsAShadowItsTextureHoldsNone) {
  Stage(R"("layer": "Default")");
  SceneObject* const square = Scene::FindComponent<Image>()->Object();
  square->SetLayer("PuzzleShadow", true);
  MK_BlitToRenderTexture* const shadow = LayeredShadowCamera();
  Step();
  EXPECT_EQ(Channel(1, 100, -50), 0);
  ASSERT_TRUE(shadow->myTex);
  square->SetLayer("Default", true);
  EXPECT_EQ(Channel(1, 100, -50), 255);
  EXPECT_FALSE(shadow->myTex) << "the picture of the landed piece's shadow is let go";

  // What shows a texture that it gave the camera sees the shadow go with its piece.
  const RenderTexture given = MakeRenderTexture(Screen::Width() / 2, Screen::Height() / 2);
  // The overlay keeps a pointer to this sprite, so it has to live as long as captures are taken.
  const Sprite whole = Sprite::Of(given);
  shadow->myTex = given;
  Image* const own = shadow->ShowIn.Get();
  // From here the camera no longer manages the overlay, which shows the given texture whole. The
  // shadow can then vanish only if the texture itself is emptied.
  shadow->ShowIn = nullptr;
  own->Picture = &whole;
  square->SetLayer("PuzzleShadow", true);
  EXPECT_EQ(Channel(1, 100, -50), 0);
  square->SetLayer("Default", true);
  EXPECT_EQ(Channel(1, 100, -50), 255);
  EXPECT_EQ(shadow->myTex, given);
}

}  // namespace

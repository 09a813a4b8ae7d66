/*
 * Plays scripted commands and single frames against the running game, then checks what the scenes,
 * the input and the stored player data have come to. Most tests share one fixture and step time by
 * hand, so the waits are part of what is tested: a check just before and one just after a moment
 * pin how long something takes. Picture loading is watched by a renderer that stands in for the
 * real one while it is in scope. Tests of the root and of device quality build their components
 * directly instead of walking through screens.
 */
#include <set>

#include "app/app_events.h"
#include "app/device_quality.h"
#include "app/game_root.h"
#include "app/login/age_form.h"
#include "app/scene_manager.h"
#include "app/scene_switch_anim.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"
#include "engine/render/screen.h"
#include "foundation/events.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/result_forms.h"
#include "support/engine_test.h"
#include "ui/dialogs/screen_lock_form.h"
#include "ui/status_bar/corner_bars.h"
#include "ui/status_bar/status_bar_form.h"
#include "ui/ui_manager.h"
#include "ui/widgets/buttons.h"

namespace {

using Quillo::Scene::DollsSceneManager;
using Quillo::Scene::SceneType;
using Torvik::Construct::MK_UserInfoManager;

class ScenesTest : public GameTest {
 protected:
  // The lock form has to be present in the scene, since the result of the search is used at once.
  static bool IsLocked() { return Scene::FindComponent<Quillo::UI::UIFullScreenLockForm>()->IsLocked(); }
};

/// Keeps the files of the textures that the game asks to have read ahead, and of those it draws, while the
/// real renderer draws.
class ReadAheadLog : public Renderer {
 public:
  // The reference is bound to the current renderer before the global pointer is replaced; the
  // other way round it would forward to itself without end. The real renderer is not owned, so it
  // must outlive the log, and logs must end in the reverse of the order they began.
  ReadAheadLog() : real_(*Ports::renderer) { Ports::renderer = this; }
  ~ReadAheadLog() override { Ports::renderer = &real_; }

  float PixelScale() const override { return real_.PixelScale(); }
  void Draw(const DrawList& list) override {
    for (const DrawList::Batch& batch : list.batches) drawn.insert(batch.texture->file);
    real_.Draw(list);
  }
  bool Supports(const Shader& shader) override { return real_.Supports(shader); }
  void Prepare(const Texture& texture) override {
    // The request is noted and still passed on, so the game runs as it would without the log.
    files.push_back(texture.file);
    real_.Prepare(texture);
  }
  std::shared_ptr<Texture> ReadPixels() override { return real_.ReadPixels(); }
  std::string EncodePng(const Texture& texture) override { return real_.EncodePng(texture); }

  /// Those of the sprites of an atlas folder that were not asked for.
  std::vector<std::string> Missing(std::string_view folder) const {
    // Works file by file, but lists one entry per sprite: two sprites on one unrequested page give
    // that page twice. A folder without sprites gives an empty list.
    std::vector<std::string> missing;
    for (const Sprite* sprite : Assets::LoadAtlas(folder)) {
      if (!std::ranges::count(files, sprite->texture->file)) missing.push_back(sprite->texture->file);
    }
    return missing;
  }

  // Requests add up for as long as the log lives and are not cleared between steps, so a later
  // check also counts what was asked for earlier.
  std::vector<std::string> files;
  std::set<std::string> drawn;

 private:
  Renderer& real_;
};

TEST_F(ScenesTest, TheWheelWrapsAndItsAgeIsStoredBeforeLoadingBegins) {
  std::vector<int> progress;
  // Listening starts before any play, so that the first value is caught. The whole sequence is
  // compared, repeats included: 10 has to arrive twice.
  Listen<LoadingChangedEvent>(Owner::Application(),
                              [&](const auto& event) { progress.push_back(event.NewProgress); });
  Play("wait 1\ndrag Wheel More\nwait 0.5");
  // Read while the form is still up, to be compared with the stored age after Continue has led on
  // to the login.
  const int age = Scene::FindComponent<Quillo::UI::UIAgeLimitedForm>()->ChooseAge;
  EXPECT_GT(age, 90);
  Play("tap Continue\nuntil Login");
  EXPECT_EQ(MK_UserInfoManager::Instance()->UserAge(), age);
  EXPECT_EQ(progress, (std::vector{5, 10, 10, 20, 30, 40, 50, 100}));
}

TEST_F(ScenesTest, AButtonSinksWhilePressedAndComesBackWhenLetGo) {
  Play("wait 1");
  SceneObject* button = Scene::Find("Continue");
  ASSERT_NE(button, nullptr);
  // Taken before the press, because each later check is a share of this scale and the button need
  // not rest at 1.
  const float rest = button->LocalScale().x;
  Input::QueuePress(FlipY(PositionOf(*button)));
  Wait(0.1f);
  // Above 0.86 after 0.1 seconds and at 0.85 after 0.2: the sinking is gradual and ends between
  // the two.
  EXPECT_GT(button->LocalScale().x, 0.86f * rest);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(button->LocalScale().x, 0.85f * rest);
  // The pointer is let go 400 units away from the button, so it must grow back without being
  // clicked. That is why the age form is still expected at the end.
  Input::QueueMove(FlipY(PositionOf(*button) + Vec2(0, 400)));
  Input::QueueRelease(FlipY(PositionOf(*button) + Vec2(0, 400)));
  Wait(0.2f);
  EXPECT_NE(button->LocalScale().x, rest);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(button->LocalScale().x, rest);
  EXPECT_TRUE(Scene::Find("UIAgeLimitedForm"));
}

// So that the login form, the house and a level, each shown for the first time, need read no picture.
TEST_F(ScenesTest, EachScreenHasTheNextOnesPicturesReadAhead) {
  const ReadAheadLog log;
  Play("wait 0.1");
  EXPECT_THAT(log.Missing("Atlas/Dolls"), testing::IsEmpty());
  EXPECT_THAT(log.Missing("Atlas/Houses/BobbinCottage"), testing::IsEmpty());
  // Pictures are asked for one screen ahead: the level's are still missing at the entrance and are
  // asked for only once the house is up.
  EXPECT_THAT(log.Missing("Puzzle"), testing::Not(testing::IsEmpty()));
  Play("home\nwait 0.1");
  for (const char* folder : {"Puzzle", "Curtain", "Backgrounds"})
    EXPECT_THAT(log.Missing(folder), testing::IsEmpty()) << folder;
}

// A level draws none of the house's pictures, which may go while it plays: they are read again only while
// the curtains close over it on the way home, whether the player quits or gives up a retry, and not for a
// restart.
TEST_F(ScenesTest, ALevelHasTheHousesPicturesReadAheadOnlyWhenThePlayerGoesHome) {
  // Two ways home, each ending 0.2 seconds after the last tap, which is short enough for the level
  // to be still the active scene.
  for (const std::string_view home :
       {"tap Right/Menu/Options\ntap Right/Menu/Tray/Quit\nwait 0.2",
        "lose\ntap UIMoreMovesForm/Close\ntap UIMoreMovesForm/Close\nuntil UIStartLevelForm\ntap "
        "UIStartLevelForm/Close\nwait 0.2"}) {
    Play("home\nlevel 6\nready");
    // Made anew on each round and only once the level is ready, so that requests from the house or
    // from the round before do not count.
    const ReadAheadLog log;
    // True only when both atlases have been asked for in full; a single missing sprite makes it
    // false.
    const auto asked = [&] {
      return log.Missing("Atlas/Dolls").empty() && log.Missing("Atlas/Houses/BobbinCottage").empty();
    };
    Play("wait 3\ntap Right/Menu/Options\ntap Right/Menu/Tray/Restart\nwait 2\nready");
    EXPECT_FALSE(asked()) << home;
    Play(home);
    EXPECT_EQ(Scene::ActiveName(), "PuzzleScene") << "still behind the curtains";
    EXPECT_TRUE(asked()) << home;
  }
}

// The guide at the foot of the board is one doll of many, whose pages would otherwise hold the rest of them
// in memory for as long as the level plays.
TEST_F(ScenesTest, ALevelDrawsItsDollFromPagesThatHoldNoOtherDoll) {
  Play("home\nlevel 3\nready");
  const ReadAheadLog log;
  Host().Engine().Draw();
  std::vector<std::string> shown, others;
  for (const Sprite* sprite : Assets::LoadAtlas("Atlas/Dolls")) {
    // A drawn page counts for every sprite on it, drawn or not. One sprite of another doll on the
    // same page therefore lands in the second list and fails the test.
    if (!log.drawn.contains(sprite->texture->file)) continue;
    (sprite->name.find("_poppy") != std::string::npos ? shown : others).push_back(sprite->name);
  }
  // Without this the test would also pass if no doll were drawn at all.
  EXPECT_THAT(shown, testing::Contains("bodyHead_poppy"));
  EXPECT_THAT(others, testing::IsEmpty());
}

// Each in a frame of its own, after the frame that asks for the pictures.
TEST_F(ScenesTest, TheNextScreensTemplatesAreBuiltOneAFrame) {
  // Neither template exists, so the attempt to build each one reports an error, and the error
  // marks the frame of the attempt: none in the first two, one each in the third and fourth, none
  // after.
  Build(R"({"PictureReadAhead": {"Templates": ["test/NotThere", "test/NorThis"]}})");
  Step(2);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  Step();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"test/NotThere\"")));
  Step();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"test/NorThis\"")));
  Step(3);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(ScenesTest, ARefusedSwitchLeavesInputFree) {
  Play("home");
  auto* scenes = DollsSceneManager::Instance();
  AllowError("there is no scene");
  scenes->SwitchScene(SceneType::None);
  EXPECT_FALSE(IsLocked());

  // The second request comes while the first is still under way and is dropped: a second later the
  // active scene is the house, not the level, and the lock is off again.
  scenes->SwitchScene(SceneType::MainScene);
  scenes->SwitchScene(SceneType::PuzzleScene);
  EXPECT_TRUE(IsLocked());
  Wait(1);
  EXPECT_EQ(Scene::ActiveName(), "MainScene");
  EXPECT_FALSE(IsLocked());
}

TEST_F(ScenesTest, CurtainsClosedJustAfterOpeningStayClosed) {
  Step();
  auto* curtains = MK_SceneSwitchAnim::Instance();
  curtains->RemoveAnimation();
  Wait(0.5f);
  curtains->ShowAnimation();
  // Long enough for anything left over from the opening to run out; if it still hid the mask, the
  // next check would fail.
  Wait(3);
  EXPECT_TRUE(curtains->Mask->IsActiveSelf());
  // The call returns how long the opening takes, in seconds, and the wait adds a small margin to
  // it.
  Wait(curtains->RemoveAnimation() + 0.1f);
  EXPECT_FALSE(curtains->Mask->IsActiveSelf());
}

TEST_F(ScenesTest, TheBackKeyActsOnReleaseAndStartsOverAtAWorkingEntrance) {
  using Quillo::UI::UIMainStatusBarForm;
  Play("home");
  // Held across the trip to the entrance, to check that the one manager found there is this same
  // object and not a new one.
  const Ref manager = Quillo::UI::UIManager::Instance();
  // The flag has to be up for the key to be answered, and it is down again once the key has acted,
  // so the test raises it anew before the second press.
  BackBehaviour::response = true;
  engine::Input::QueueKey(engine::Key::Escape);
  Wait(0.5f);
  EXPECT_EQ(Scene::ActiveName(), "MainScene") << "a key that is still down does nothing";
  engine::Input::QueueKeyRelease(engine::Key::Escape);
  Wait(1);
  EXPECT_FALSE(BackBehaviour::response);
  EXPECT_EQ(Scene::ActiveName(), "EntranceScene");
  const std::vector backs = Scene::FindComponents<BackBehaviour>(true);
  EXPECT_EQ(backs.size(), 2u);
  EXPECT_EQ(
      std::ranges::count_if(backs, [](const BackBehaviour* back) { return back->Object()->IsActiveSelf(); }),
      1)
      << "the entrance's own handler of the key stands down";
  // These objects outlast the change of scene, so coming back to the entrance must not leave a
  // second set beside the first.
  EXPECT_EQ(Scene::FindComponents<GameRoot>().size(), 1u);
  EXPECT_EQ(Scene::FindComponents<Quillo::UI::UIManager>(), std::vector{manager.Get()});
  EXPECT_EQ(Scene::FindComponents<UIMainStatusBarForm>(true).size(), 1u);
  EXPECT_EQ(Scene::FindComponents<Quillo::UI::UIFullScreenLockForm>(true).size(), 1u);
  EXPECT_FALSE(
      DollsSceneManager::Instance()->MainStatusBarForm->Object()->GetComponent<engine::Animator>()->GetBool(
          "IsIn"));
  Play("until Login\ntap Login\nuntil MainScene\nwait 1");
  EXPECT_TRUE(
      DollsSceneManager::Instance()->MainStatusBarForm->Object()->GetComponent<engine::Animator>()->GetBool(
          "IsIn"));

  BackBehaviour::response = true;
  engine::Input::QueueKey(engine::Key::Escape);
  engine::Input::QueueKeyRelease(engine::Key::Escape);
  Wait(1);
  EXPECT_EQ(Scene::ActiveName(), "EntranceScene") << "the first handler answers the key again";
  Play("until Login");
}

class RootStart : public EngineTest {
 protected:
  struct Manager : ManagerBase {
    void Init() override { started.push_back(this); }
    // Shared by all instances, so that it shows the order across managers. It is not emptied here;
    // another test that uses it has to clear it first.
    static inline std::vector<ManagerBase*> started;
  };
};

TEST_F(RootStart, TheRootFixesTheFrameRateAndStartsItsManagersInTheirOrder) {
  // Set to something other than 60, so that the later check proves that the root changed it.
  engine::Screen::TargetFrameRate = 30;
  SceneObject* root = Scene::Create("Root");
  Manager* first = Scene::Create("First")->AddComponent<Manager>();
  Manager* second = Scene::Create("Second")->AddComponent<Manager>();
  // The empty entry in the middle must be skipped without stopping the ones after it. The list is
  // filled after the component is added, so the managers can start only in the step that follows.
  root->AddComponent<GameRoot>()->Managers = {first, nullptr, second};
  Step();
  EXPECT_EQ(engine::Screen::TargetFrameRate, 60);
  EXPECT_EQ(Manager::started, (std::vector<ManagerBase*>{first, second}));
}

TEST_F(ScenesTest, OnlyALaterDayResetsTheDailyCounters) {
  Play("home");
  MK_UserInfo& info = MK_UserInfoManager::Instance()->Info;
  info.ShareCountToday = 3;
  // One day back in seconds: a different date alone must not reset the counter. The 172800 below
  // is two days forward, which lands on a day later than the start.
  Play("clock -86400\nwait 6");
  EXPECT_EQ(info.ShareCountToday, 3);
  Play("clock 172800\nwait 6");
  EXPECT_EQ(info.ShareCountToday, 0);
}

TEST_F(ScenesTest, OnlyADeviceAboveEveryBoundIsStrongAndTheFirstFindingIsKept) {
  using Quality = VexQualityGetting::Quality;
  engine::DeviceFacts& device = Host().Device().EditFacts();
  const auto judge = [&](int processors, int mhz, int memory_mb, int shader_level) {
    device.processor_count = processors;
    device.processor_mhz = mhz;
    device.memory_mb = memory_mb;
    device.shader_level = shader_level;
    // The stored finding would be taken in place of a new one, so it is deleted before each
    // judgement.
    engine::Ports::preferences->DeleteKey("Vex_QualityLevel");
    Scene::Create("Quality")->AddComponent<VexQualityGetting>();
    return VexQualityGetting::qualitySetting.Get();
  };
  // The one set of facts that passes everywhere. Each line below lowers a single value, such as
  // 1600 to 1500 MHz, and that alone must give LOW.
  EXPECT_EQ(judge(4, 1600, 3000, 30), Quality::HIGH);
  EXPECT_EQ(judge(4, 1600, 3000, 25), Quality::LOW);
  EXPECT_EQ(judge(3, 1600, 3000, 30), Quality::LOW);
  EXPECT_EQ(judge(4, 1500, 3000, 30), Quality::LOW);
  EXPECT_EQ(judge(4, 1600, 2000, 30), Quality::LOW);
  EXPECT_EQ(engine::Ports::preferences->GetInt("Vex_QualityLevel"), 1);

  // A later start takes the stored finding and does not look at the hardware again.
  device.shader_level = 35;
  Scene::Create("Quality")->AddComponent<VexQualityGetting>();
  EXPECT_EQ(VexQualityGetting::qualitySetting, Quality::LOW);
}

TEST_F(ScenesTest, OnceEveryLevelIsWonPlayNamesTheLastAndSaysSo) {
  Play("home");
  // One past the last level stands for all levels won: with 100 levels the player is at 101, and
  // the button must read 100. The event below makes the bar show the change.
  MK_UserInfoManager::Instance()->Info.Level = MK_GameLevelManager::LevelCount() + 1;
  Raise(Quillo::UI::ChangeLevelEvent());
  const auto* bar = Scene::FindComponent<Quillo::UI::UIStatusBarBottomRight>();
  EXPECT_EQ(bar->LevelBtnText->Value, std::to_string(MK_GameLevelManager::LevelCount()));
  Play("tap BottomRight/Play\nuntil UICompleteAllLevelForm 3");
}

// Without an arrangement the levels are still in the files: the player has not won them all.
TEST_F(ScenesTest, WithoutArrangedLevelsPlaySaysNotThatEveryLevelIsWon) {
  Play("home");
  MK_LevelArrangeData::Load()->Datas.clear();
  Play("tap BottomRight/Play");
  Wait(1);
  EXPECT_FALSE(Scene::FindComponent<Quillo::UI::UICompleteAllLevelForm>());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("There are no levels to play")));
}

TEST_F(ScenesTest, AButtonShrinksAsItIsPressedAndGrowsBackAsItIsLetGo) {
  SceneObject* button = Build(R"({"size": [100, 40], "HitArea": {}, "Button": {}, "MK_ButtonAnimation": {}})",
                              Scene::Find("Canvas"));
  // Lets the new components start before the handlers are called directly, without going through
  // the input.
  Step();
  auto* press = button->GetComponent<MK_ButtonAnimation>();
  press->OnPointerDown({});
  Wait(0.1f);
  EXPECT_GT(button->LocalScale().x, 0.86f) << "still on its way down";
  // Narrows the time down: the shrinking ends between 0.1 and 0.16 seconds, and the growing back,
  // checked below, between 0.2 and 0.26.
  Wait(0.06f);
  EXPECT_NEAR(button->LocalScale().x, 0.85f, 1e-3f);
  press->OnPointerUp({});
  Wait(0.2f);
  // The distance from 1 is taken without its sign, so a button that has swung past its full size
  // also counts as still moving.
  EXPECT_GT(std::abs(button->LocalScale().x - 1), 1e-3f) << "still on its way back";
  Wait(0.06f);
  EXPECT_NEAR(button->LocalScale().x, 1, 1e-3f);
}

}  // namespace

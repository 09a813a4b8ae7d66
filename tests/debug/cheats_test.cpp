/*
 * Plays scripts of taps, typing and drags against the cheat window and checks that the game's
 * state follows. The first group runs the whole game with the developer option on and reads the
 * result from the managers or from expect lines in the script. The last test needs no game: it
 * registers tasks of its own with MK_CheatManager and operates both kinds of cheat panel on a bare
 * canvas.
 */
#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "debug/cheat_panels.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "support/engine_test.h"
#include "ui/game_setting.h"
#include "ui/status_bar/corner_bars.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace Torvik::Construct;

class Cheats : public GameTest {
 protected:
  Cheats() : GameTest({{.developer = true}}) {}

  // Typing adds to what the field already holds. A second entry in the same field is therefore
  // appended and does not replace the first.
  void Enter(const std::string& field, const std::string& text) { Play("tap " + field + "\ntype " + text); }
};

TEST_F(Cheats, ButtonsChangeTheProfile) {
  Play("home\ntap Cheat\ntap OnRemoveCoinsButton\ntap OnAddCoinsButton\nexpect coins 1000");
  Play("tap OnRemoveLiveButton\ntap OnRemoveLiveButton\ntap OnAddLiveButton\nexpect lives 4");
  // "7x" is no number, so Go leaves the level at 1. Once Backspace has removed the x, the same
  // button sets level 7.
  Enter("LevelInput", "7x");
  Play("tap Go\nexpect level 1\ntap LevelInput\nkey Backspace\ntap Go\nexpect level 7");
  EXPECT_EQ(Scene::FindComponent<Quillo::UI::UIStatusBarBottomRight>()->LevelBtnText->Value, "7")
      << "the house's level button follows the profile";
  Enter("TimeInput", "30");
  // The offsets add up: 30 minutes applied twice make 60.
  Play("tap OnAddTime\ntap OnAddTime");
  EXPECT_EQ(TimeUtility::ToMinutes(TimeUtility::DebugOffsetSpan()), 60);

  const MK_UserInfoManager* profile = MK_UserInfoManager::Instance();
  Enter("DayInput", "3");
  Play("tap OnChangeDayButton\nexpect bonus_day 3\ntap OnWeeklyButton");
  EXPECT_TRUE(profile->IsInWeeklyMember());
  Tap("OnMonthlyButton");
  EXPECT_TRUE(profile->IsInMonthlyMember());

  // Without a level there is nothing to win.
  Play("tap Win\ntap Crash");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("test CrashReport")));
  // The setting is read first, so the check holds whether the tutorial started on or off.
  const bool tutorial = MK_GameSetting::Instance()->EnableTutorial();
  Tap("Puzzle/Tutorial");
  EXPECT_NE(MK_GameSetting::Instance()->EnableTutorial(), tutorial);

  // Any stored key will do to show that the preferences were emptied. This step comes last because
  // it also asks the game to quit.
  Ports::preferences->SetInt("anything", 1);
  Tap("OnClearData");
  EXPECT_TRUE(!Ports::preferences->HasKey("anything") && Engine::IsQuitRequested());
}

TEST_F(Cheats, ButtonsChangeTheCollection) {
  Play("home\ntap Unpack\ntap Cheat");
  DollDateManager* collection = DollDateManager::Instance();
  Enter("DollBoxInput", "2");
  Enter("ItemBoxInput", "1");
  Play("tap OnAddDollBoxButton\ntap OnAddItemBoxButton");
  EXPECT_EQ(collection->GetSeriesArchiveData(2)->Count, 1);
  EXPECT_EQ(collection->GetItemSeriesArchiveData(1)->Count, 1);

  Enter("SkinInput", "2");
  Enter("DollInput", "5");
  // The field still holds 5, so typing 9999 makes it 59999.
  Play("tap OnChangeCheatBoxButton\ntap DollInput\ntype 9999\ntap OnChangeCheatBoxButton");
  EXPECT_EQ(collection->CheatDollId, 59999)
      << "a doll that does not exist is taken, and the box gives nothing";
  EXPECT_EQ(collection->CheatDollSkin, 2);

  // An entry with default values for place 2 does not yet make the item owned; the button has to
  // do that.
  MK_UserCatInfoManager::Instance()->Info.PlaceLevelDict[2] = {};
  Enter("PlaceInput", "2");
  EXPECT_FALSE(MK_UserCatInfoManager::Instance()->IsItemOwned(2));
  Tap("OnAddItemButton");
  EXPECT_TRUE(MK_UserCatInfoManager::Instance()->IsItemOwned(2));

  Play("tap OnUnlockAllDollsButton\ntap OnUnlockAllItemsButton");
  EXPECT_EQ(collection->GetDollCount(), std::ssize(collection->GetDollInfoList()));
  EXPECT_EQ(collection->GetItemTypeCount(), std::ssize(collection->GetItemInfoList()));

  // A reference into the live archive, so the check after the tap sees what the button did to the
  // list itself.
  auto& placed = collection->GetHouseArchiveData(collection->CurrentHouse())->DollPlaceInfoList;
  placed.push_back({});
  Tap("OnEmptyHouseButton");
  EXPECT_THAT(placed, testing::IsEmpty());
}

TEST_F(Cheats, AskingTheAgeAgainDoesNotLeadToTheTitle) {
  Play("home\ntap Cheat\ntap Age\ntap Hide\nwait 1\ndrag Wheel Less\ntap Continue\nwait 2");
  EXPECT_FALSE(Scene::Find("UIAgeLimitedForm"));
  EXPECT_FALSE(Scene::Find("UILoginForm"));
}

TEST_F(Cheats, TheButtonIsDraggedAlsoWhileFoldedAwayAndNeverOffTheScreen) {
  Play("home");
  const SceneObject* button = Scene::Find("UICheatForm/Cheat");
  const Vec2 start = button->AnchoredPosition();
  // The drag goes 100 to the right and from 300 to 250. Script positions count y downwards while
  // the anchored position grows upwards, so both coordinates must increase.
  Play("tap Cheat\ndrag 300 300 400 250\ntap Hide");
  EXPECT_GT(button->AnchoredPosition().x, start.x);
  EXPECT_GT(button->AnchoredPosition().y, start.y);
  // Aims at the top right corner, twice, so that a button already at the edge is pushed once more.
  Play("drag Cheat 1279 0\ndrag Cheat 1279 0");
  const Rect shown = button->WorldRect();
  const Rect screen = Scene::Find("UICheatForm")->WorldRect();
  // Half a unit is allowed for rounding.
  EXPECT_LE(shown.max.x, screen.max.x + 0.5f);
  EXPECT_GE(shown.min.y, screen.min.y - 0.5f);
  EXPECT_GT(shown.max.x, screen.max.x - 1) << "it went as far as it could";
}

TEST_F(Cheats, LoseEndsTheLevel) {
  Play("home\nlevel 1\ntap Cheat\ntap Lose\ntap Hide\nuntil UIMoreMovesForm");
}

TEST_F(Cheats, WinEndsTheLevel) {
  Play("home\nlevel 1\ntap Cheat\ntap Win\ntap Hide\nuntil UISuccessLevelForm 90");
}

using CheatPanels = EngineTest;

// The callbacks write into locals, so each value can be traced to the control that set it.
TEST_F(CheatPanels, ShowAWindowsTasksAndApplyTheirValues) {
  std::string typed;
  int slid = 0, picked = -1;
  bool on = false;
  MK_CheatManager* cheats = MK_CheatManager::Instance();
  cheats->AddMainTask("Numbers/Name")
      .AppendInput([] { return "a"; }, [&](std::string text) { typed = text; }, true);
  // A tap on the slider is expected to give 4, the whole number just below 4.5, the middle of 0 to
  // 9.
  cheats->AddMainTask("Range").AppendSlider(
      0, 9, [] { return 1; }, [&](int value) { slid = value; }, false);
  cheats->AddMainTask("Choice")
      .AppendToggle(
          "On", [&] { return on; }, [&](bool value) { on = value; })
      .AppendDropDown(
          [] {
            return std::vector<std::string>{"x", "y"};
          },
          [] { return "y"; }, [&](int index) { picked = index; });
  SceneObject* canvas = Build(R"({"Camera": {}, "children": {"Canvas": {"Canvas": {}}}})")->Child(0);
  for (const char* kind : {"Debug/CheatPanelMain", "Debug/CheatPanelMinor"}) {
    // The Ref turns false once its object is destroyed, which shows at the end that the panel
    // closed itself.
    const Ref<SceneObject> panel = Instantiate(Assets::LoadTemplate(kind), canvas);
    panel->GetComponent<MK_CheatPanelParent>()->InitWindow("Main");
    const bool was_on = on;
    Play("tap None\ntap Slider\ntap Button\ntap Toggle\ntap Numbers\ntap Input\ntype b\ntap Button");
    // The value is reset as it is read, so the second kind of panel has to set it again and cannot
    // pass on what the first one left.
    EXPECT_EQ(std::exchange(slid, 0), 4) << kind;
    // The field starts with the "a" from its getter, and the typed b is added to it.
    EXPECT_EQ(std::exchange(typed, ""), "ab") << kind;
    EXPECT_NE(on, was_on) << kind;
    EXPECT_EQ(picked, -1) << "showing a choice is no change";
    EXPECT_FALSE(panel) << kind;
  }
}

}  // namespace

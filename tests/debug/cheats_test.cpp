#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "debug/cheat_panels.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "support/engine_test.h"
#include "ui/game_setting.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace Torvik::Construct;

class Cheats : public GameTest {
 protected:
  Cheats() : GameTest({{.developer = true}}) {}

  void Enter(const std::string& field, const std::string& text) { Play("tap " + field + "\ntype " + text); }
};

TEST_F(Cheats, ButtonsChangeTheProfileAndTheCollection) {
  Play("home\ntap Cheat\ntap OnRemoveCoinsButton\ntap OnAddCoinsButton\nexpect coins 1000");
  Play("tap OnRemoveLiveButton\ntap OnRemoveLiveButton\ntap OnAddLiveButton\nexpect lives 4");
  Enter("LevelInput", "7x");
  Play("tap Go\nexpect level 1\ntap LevelInput\nkey Backspace\ntap Go\nexpect level 7");
  Enter("TimeInput", "30");
  Play("tap OnAddTime\ntap OnAddTime");
  EXPECT_EQ(TimeUtility::ToMinutes(TimeUtility::DebugOffsetSpan()), 60);

  for (const char* field : {"DayInput", "DollBoxInput", "ItemBoxInput", "SkinInput"}) Enter(field, "2");
  Enter("DollInput", "99999");
  for (const char* button : {"OnChangeDayButton", "OnWeeklyButton", "OnMonthlyButton", "OnAddDollBoxButton", "OnAddItemButton",
                             "OnChangeCheatBoxButton", "OnUnlockAllDollsButton", "OnUnlockAllItemsButton", "Win", "Crash"}) {
    Tap(button);
  }
  EXPECT_EQ(DollDateManager::Instance()->CheatDollId, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("test CrashReport")));
  const bool tutorial = MK_GameSetting::Instance()->EnableTutorial();
  Tap("Puzzle/Tutorial");
  EXPECT_NE(MK_GameSetting::Instance()->EnableTutorial(), tutorial);

  Ports::preferences->SetInt("anything", 1);
  Tap("OnClearData");
  EXPECT_TRUE(!Ports::preferences->HasKey("anything") && Engine::IsQuitRequested());
}

TEST_F(Cheats, WinEndsTheLevel) { Play("home\nlevel 1\ntap Cheat\ntap Win\ntap Hide\nuntil UISuccessLevelForm 90"); }

using CheatPanels = EngineTest;

TEST_F(CheatPanels, ShowAWindowsTasksAndApplyTheirValues) {
  std::string typed;
  int slid = 0, picked = -1;
  bool on = false;
  MK_CheatManager* cheats = MK_CheatManager::Instance();
  cheats->AddMainTask("Numbers/Name").AppendInput([] { return "a"; }, [&](std::string text) { typed = text; }, true);
  cheats->AddMainTask("Range").AppendSlider(0, 9, [] { return 1; }, [&](int value) { slid = value; }, false);
  cheats->AddMainTask("Choice")
      .AppendToggle("On", [&] { return on; }, [&](bool value) { on = value; })
      .AppendDropDown([] { return std::vector<std::string>{"x", "y"}; }, [] { return "y"; }, [&](int index) { picked = index; });
  SceneObject* canvas = Build(R"({"Camera": {}, "children": {"Canvas": {"Canvas": {}}}})")->Child(0);
  for (const char* kind : {"Debug/CheatPanelMain", "Debug/CheatPanelMinor"}) {
    const Ref<SceneObject> panel = Instantiate(Assets::LoadTemplate(kind), canvas);
    panel->GetComponent<MK_CheatPanelParent>()->InitWindow("Main");
    const bool was_on = on;
    Play("tap None\ntap Slider\ntap Button\ntap Toggle\ntap Numbers\ntap Input\ntype b\ntap Button");
    EXPECT_EQ(std::exchange(slid, 0), 4) << kind;
    EXPECT_EQ(std::exchange(typed, ""), "ab") << kind;
    EXPECT_NE(on, was_on) << kind;
    EXPECT_EQ(picked, -1) << "showing a choice is no change";
    EXPECT_FALSE(panel) << kind;
  }
}

}  // namespace

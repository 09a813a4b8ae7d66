/*
 * Connects the buttons of the cheat panels to the game's managers. A handler reads its input
 * fields if it has some, calls the profile, the collection or the running level, and in some cases
 * raises an event so that open views catch up. The form itself only folds the panels away, moves
 * its button and shows the clock.
 */
#include "debug/cheat_form.h"

#include <fmt/chrono.h>

#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/game_debug.h"
#include "foundation/storage/string_converter.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "ui/game_setting.h"
#include "ui/ui_events.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using namespace Torvik::Construct;

MK_UserInfoManager* Profile() { return MK_UserInfoManager::Instance(); }
DollDateManager* Collection() { return DollDateManager::Instance(); }
std::optional<int> NumberIn(const InputField* field) { return StringConverter::ParseInt(field->Value); }

// The clock is read once, so the period is exactly `days` long: `FromNow(7)` ends 168 hours after
// it starts.
SubscriptionPeriod FromNow(int days) {
  const DateTime now = TimeUtility::UtcNow();
  return {now, now + std::chrono::days(days)};
}

}  // namespace

REGISTER_COMPONENT(UICheatForm);
REGISTER_COMPONENT(UICheatCurrencyMain);
REGISTER_COMPONENT(UICheatDollControll);
REGISTER_COMPONENT(UICheatPuzzleGame);

// The form opens folded, whatever state it was left in.
void UICheatForm::Show() {
  UIFormBase::Show();
  OnHideButton();
}

void UICheatForm::OnCheatButton() {
  CheatBtn->SetActive(false);
  Content->SetActive(true);
}

void UICheatForm::OnHideButton() {
  CheatBtn->SetActive(true);
  Content->SetActive(false);
}

// Also while the button is folded away. It stays whole on the screen, so that no drag can lose it.
void UICheatForm::OnDrag(const PointerEvent& event) {
  // The pointer's movement is divided by the canvas scale to get canvas units: a drag of 30 at
  // scale 2 moves the button by 15.
  const Vec2 moved =
      CheatBtn->AnchoredPosition() + event.delta / Object()->GetComponentInParent<Canvas>()->ScaleFactor();
  // How far the button's centre may lie from the form's centre. A form 1000 wide and a button 100
  // wide leave 450 to either side.
  const Vec2 room = (Object()->Size() - CheatBtn->Size()) / 2.f;
  // The anchored position counts from the anchor, not from the centre, so the limits are shifted
  // by the anchor's own offset. With the anchor at the left edge of that form the offset is -500,
  // and the limits -450 and 450 become 50 and 950.
  const Vec2 anchor = (CheatBtn->AnchorMin() - Vec2(0.5f)) * Object()->Size();
  CheatBtn->SetAnchoredPosition(glm::clamp(moved, -room - anchor, room - anchor));
}

void UICheatForm::OnUpdate() {
  // Formatted as UTC, not in the device's time zone.
  TimeNow->Value = fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(TimeUtility::Timestamp()));
}

void UICheatCurrencyMain::OnChangeDayButton() {
  if (const auto day = NumberIn(DayInput)) Profile()->CheatChangeDailyBonusDay(*day);
}

void UICheatCurrencyMain::OnAddCoinsButton() {
  Profile()->AddCoin(1000, false);
  Raise(UpdateCoinEvent());
}

void UICheatCurrencyMain::OnRemoveCoinsButton() { Profile()->SetCoin(0); }

void UICheatCurrencyMain::OnAddLiveButton() { Profile()->AddLife(1); }

void UICheatCurrencyMain::OnRemoveLiveButton() { Profile()->CostLife(1); }

// The reload has to follow the erasing; before it, the old values would be read back into memory.
void UICheatCurrencyMain::OnClearData() {
  MK_UserCatInfoManager::Instance()->ClearData();
  MK_UserCatInfoManager::Instance()->Info.InitFromUserData();
  Engine::RequestQuit();
}

// The minutes are added to the offset already in force: with 30 set, entering 15 gives 45, not 15.
void UICheatCurrencyMain::OnAddTime() {
  const auto minutes = NumberIn(TimeInput);
  if (minutes)
    Profile()->SetDebugOffsetTime(
        static_cast<int>(*minutes + TimeUtility::ToMinutes(TimeUtility::DebugOffsetSpan())));
}

void UICheatCurrencyMain::OnWeeklyButton() { Profile()->PurchaseWeeklyMember(FromNow(7)); }

void UICheatCurrencyMain::OnMonthlyButton() { Profile()->PurchaseMonthlyMember(FromNow(30)); }

void UICheatDollControll::OnUnlockAllItemsButton() { Collection()->UnlockAllItems(); }

// The event comes after the clearing, so that whoever handles it finds the house already empty.
void UICheatDollControll::OnEmptyHouseButton() {
  Collection()->ClearCurHouseDecorate();
  Raise(ChangeHouseEvent());
}

void UICheatDollControll::OnUnlockAllDollsButton() {
  Collection()->UnlockAllDolls();
  Collection()->CollectAllDollSkin();
}

void UICheatDollControll::OnAddDollBoxButton() {
  if (const auto series = NumberIn(DollBoxInput)) Collection()->AddDollBox(*series);
}

void UICheatDollControll::OnAddItemBoxButton() {
  if (const auto series = NumberIn(ItemBoxInput)) Collection()->AddItemBox(*series);
}

void UICheatDollControll::OnAddItemButton() {
  if (const auto group = NumberIn(ItemInput)) MK_UserCatInfoManager::Instance()->UnlockPlace(*group, 1, 0);
}

// Both fields must hold a number; with only one of them nothing changes.
void UICheatDollControll::OnChangeCheatBoxButton() {
  const auto doll = NumberIn(ChangeCheatBoxDollIDInput);
  const auto skin = NumberIn(ChangeCheatBoxDollSkinInput);
  if (doll && skin) Collection()->ChangeCheatDoll(*doll, *skin);
}

// The new level starts with no challenge time carried over. Both values are saved before the event
// is raised, so its handlers find the profile and the store in agreement.
void UICheatPuzzleGame::OnChangeLevel() {
  const auto level = NumberIn(LevelInput);
  if (!level) return;
  GameDebug::Log(fmt::format("Level will be {}", *level));
  Profile()->Info.Level = *level;
  Profile()->Info.TotalChallengeTime = 0;
  Profile()->SaveData();
  Raise(ChangeLevelEvent());
}

// The instance is asked for only once a game is known to be playing, and its level may still be
// null.
void UICheatPuzzleGame::OnEndGame(bool isSuccess) {
  if (MK_PuzzleGameMain::IsGamePlaying() && MK_PuzzleGameMain::Instance()->Level)
    MK_PuzzleGameMain::Instance()->Level->EndGame(isSuccess);
}

// The label is redrawn after the switch, because it reads the setting afresh.
void UICheatPuzzleGame::OnSwitchTutorialButton() {
  MK_GameSetting::Instance()->CheatSwitchTutorial();
  ShowTutorialSwitch();
}

void UICheatPuzzleGame::ShowTutorialSwitch() {
  // The first part has to be a `std::string`: a literal and the pointer that the choice yields
  // cannot be added.
  SwitchTutorialText->Value =
      std::string("Tutorial\n") + (MK_GameSetting::Instance()->EnableTutorial() ? "ON" : "OFF");
}

void UICheatPuzzleGame::OnTestButton() { ShowForm("UIAgeLimitedForm", UIGroupType::Top); }

void UICheatPuzzleGame::TryCrashReport() { throw std::runtime_error("test CrashReport please ignore！"); }

}  // namespace Quillo::UI

#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "ui/form.h"

namespace Quillo::UI {

// An operation that reads a field does nothing unless the field holds a whole number.

/// Cheats for days, coins, lives, the clock and memberships.
class UICheatCurrencyMain : public Component {
 public:
  void OnChangeDayButton();
  void OnAddCoinsButton();
  void OnRemoveCoinsButton();
  void OnAddLiveButton();
  void OnRemoveLiveButton();
  /// Erases the whole save, and quits.
  void OnClearData();
  void OnAddTime();
  void OnWeeklyButton();
  void OnMonthlyButton();

  Ref<InputField> DayInput;
  /// Minutes.
  Ref<InputField> TimeInput;

  REFLECT(UICheatCurrencyMain, (), DayInput, TimeInput, OnChangeDayButton, OnAddCoinsButton,
          OnRemoveCoinsButton, OnAddLiveButton, OnRemoveLiveButton, OnClearData, OnAddTime, OnWeeklyButton,
          OnMonthlyButton)
};

/// Cheats for the collection.
class UICheatDollControll : public Component {
 public:
  void OnUnlockAllItemsButton();
  void OnEmptyHouseButton();
  void OnUnlockAllDollsButton();
  void OnAddDollBoxButton();
  void OnAddItemBoxButton();
  /// Unlocks a place in the cat yard.
  void OnAddItemButton();
  /// Chooses what the next box of the debug series holds.
  void OnChangeCheatBoxButton();

  Ref<InputField> ItemInput;
  Ref<InputField> DollBoxInput;
  Ref<InputField> ItemBoxInput;
  Ref<InputField> ChangeCheatBoxDollIDInput;
  Ref<InputField> ChangeCheatBoxDollSkinInput;
  Ref<Dropdown> ItemDropdown;

  REFLECT(UICheatDollControll, (), ItemInput, DollBoxInput, ItemBoxInput, ChangeCheatBoxDollIDInput,
          ChangeCheatBoxDollSkinInput, ItemDropdown, OnUnlockAllItemsButton, OnEmptyHouseButton,
          OnUnlockAllDollsButton, OnAddDollBoxButton, OnAddItemBoxButton, OnAddItemButton,
          OnChangeCheatBoxButton)
};

/// Cheats for levels and the tutorial.
class UICheatPuzzleGame : public Component {
 public:
  void OnChangeLevel();
  /// Ignored outside a level.
  void OnEndGame(bool isSuccess);
  void OnSwitchTutorialButton();
  void OnTestButton();
  /// Throws, for the crash reporter to notice.
  void TryCrashReport();
  void OnAddStepButton() {}
  void OnAddScoresButton() {}

  void OnStart() override { ShowTutorialSwitch(); }

  Ref<InputField> LevelInput;
  Ref<Text> SwitchTutorialText;

  REFLECT(UICheatPuzzleGame, (), LevelInput, SwitchTutorialText, OnChangeLevel, OnEndGame,
          OnSwitchTutorialButton, OnTestButton, TryCrashReport, OnAddStepButton, OnAddScoresButton)

 private:
  void ShowTutorialSwitch();
};

/// A small button that can be dragged out of the way, and that unfolds the three panels of cheats.
class UICheatForm : public UIFormBase, public DragHandler {
 public:
  void Show() override;
  void OnCheatButton();
  void OnHideButton();

  void OnDrag(const PointerEvent& event) override;
  void OnUpdate() override;

  Ref<SceneObject> CheatBtn;
  Ref<SceneObject> Content;
  Ref<Text> TimeNow;
  Ref<UICheatCurrencyMain> CurrencyMain;
  Ref<UICheatPuzzleGame> PuzzleGame;
  Ref<UICheatDollControll> DollControll;

  REFLECT(UICheatForm, (UIFormBase), CheatBtn, Content, TimeNow, CurrencyMain, PuzzleGame, DollControll,
          OnCheatButton, OnHideButton)
};

}  // namespace Quillo::UI

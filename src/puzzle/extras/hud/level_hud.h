#pragma once

#include <string>
#include <vector>

#include "puzzle/extras/hud/hud_cells.h"
#include "puzzle/extras/hud/power_buttons.h"

namespace Quillo::UI {

/// The panels beside the board: the level's number, moves and targets, the powers, and a small menu.
/// It only answers events and buttons, and its buttons wait until the player may act.
class UILevelInspector : public Component {
 public:
  void OnSettingButton();
  void OnSoundButton();
  void OnResetButton();
  void OnQuitButton();
  /// With an `ItemId`'s name or number.
  void OnItemButton(const std::string& id);

  void ChangeStepLabel(int count);
  void ChangeTargetNumberLabel(int index, int count, bool changed);
  void ChangeCoinNumberLabel(int count);
  /// While the tutorial holds the flag `flagName`, the power is locked, and stays so for this level.
  void SetItemCountView(ItemId id, int count, bool isPlayBuyAnim, const char* flagName = nullptr);

  void OnStart() override { InitView(); }
  void OnEnable() override;
  void OnDisable() override;

  /// The parent of the target cells.
  Ref<SceneObject> TargetNode;
  Ref<UIInspectorTargetCoin> TargetCoin;
  Ref<Text> StepText;
  Ref<Animator> StepAnim;
  Ref<Text> LevelText;
  std::vector<Ref<UIInspectorTargetNode>> TargetNodes;
  /// In the order of `kPowerButtons`.
  std::vector<Ref<UIInspectorItemNode>> ItemNodes;
  Ref<Animator> SettingAnim;
  Ref<SceneObject> SoundBtn;
  /// Seconds until a bought stock counts up.
  float ItemBuyPanelCloseTime = 0.2f;
  std::string Level;
  int Limit = 0;
  /// The scene view's own list, whose counts are kept here. Null until the level has begun.
  std::vector<TargetInfo>* Targets = nullptr;
  std::string LevelTitle = "LV.";
  bool IsShowPowerMask = false;
  bool IsMenuVisible = false;
  /// The moves have changed since the level began.
  bool IsCostStep = false;

  REFLECT(UILevelInspector, (), TargetNode, TargetCoin, StepText, StepAnim, LevelText, TargetNodes, ItemNodes,
          SettingAnim, SoundBtn, ItemBuyPanelCloseTime, LevelTitle, OnSettingButton, OnSoundButton,
          OnResetButton, OnQuitButton, OnItemButton)

 private:
  /// What the coin counter shows while the bonus coins are counted.
  int bonusCoins_ = 0;

  void InitView();
  void OnInitLevelInspectorEvent();
  void InitInspector();
  void InitTargets();
  void InitItems();
  void SetStepLimit(int limit) { StepText->Value = std::to_string(limit); }
  void SettingClicked();
  void RefreshSeButton(bool isDoSwitch);
  void OnPowerButton(UIInspectorItemNode* cell, const PowerButton& button);
  void ShowBoughtStock(UIInspectorItemNode* cell, ItemId item);

  static void DoPuzzleQuit();
  static void OnLeavePuzzleEvent();
  /// Takes the board and the HUD out of view.
  static void Quit();
};

}  // namespace Quillo::UI

/*
 * Turns puzzle events into texts, ticks and animations, and passes button presses on to the level
 * flow, the power manager or a form. InitView first draws an empty panel; InitLevelInspectorEvent
 * then binds the HUD to the scene's target list and fills it. From there the listeners set up in
 * OnEnable keep moves, targets, bonus coins and stocks up to date. Target counts are written back
 * into the scene's own list, so the forms that read it see the same numbers.
 */
#include "puzzle/extras/hud/level_hud.h"

#include "app/scene_switch_anim.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/forms/give_up_forms.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/puzzle_canvas.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/blackboard.h"
#include "ui/common_functions.h"
#include "ui/time_configuration.h"
#include "ui/ui_manager.h"
#include "ui/volume_switch.h"

namespace Quillo::UI {
namespace {

bool MayAct() { return MK_PuzzleGameMain::CanPlayerClick(); }

int StockOf(ItemId item) {
  return Torvik::Construct::MK_UserInfoManager::Instance()->GetUserItemQuantity(item);
}

}  // namespace

REGISTER_COMPONENT(UILevelInspector);

void UILevelInspector::OnSettingButton() {
  if (!IsShowPowerMask) SettingClicked();
}

void UILevelInspector::OnSoundButton() {
  if (MayAct()) RefreshSeButton(true);
}

void UILevelInspector::OnResetButton() {
  if (!MayAct()) return;
  // No move has been spent, so there is nothing to lose and the restart needs no question.
  if (!IsCostStep) return LevelFlow::RestartLevel();
  ShowForm("UIRestartPuzzleForm");
}

void UILevelInspector::OnQuitButton() {
  if (!MayAct()) return;
  if (!MK_PuzzleGameMain::Instance()->HasCostMove) return DoPuzzleQuit();
  auto* form = OpenForm<UIQuitPuzzleTipForm>("UIQuitPuzzleTipForm");
  // The form gets the quit as a callback, which must be registered before it is shown.
  form->RegisterButtonWarning(DoPuzzleQuit);
  form->Show();
}

void UILevelInspector::OnItemButton(const std::string& id) {
  // A name such as "Hammer" is tried first. Text that is no name is read as a number, and atoi
  // gives 0 if it does not begin with one.
  const ItemId item = EnumFromName<ItemId>(id).value_or(ItemId{std::atoi(id.c_str())});
  for (size_t slot = 0; slot < kPowerButtons.size(); ++slot) {
    // The slot indexes both lists, so ItemNodes must follow the order of kPowerButtons; at()
    // throws if a cell is missing.
    if (kPowerButtons[slot].item == item) OnPowerButton(ItemNodes.at(slot), kPowerButtons[slot]);
  }
}

void UILevelInspector::ChangeStepLabel(int count) {
  constexpr int kFewMoves = 5;
  StepText->Value = std::to_string(std::max(count, 0));
  // Any report of moves counts as a spent one, which is why InitInspector clears this flag last.
  IsCostStep = true;
  if (count <= kFewMoves) StepAnim->Play("movelack", 0);
}

void UILevelInspector::ChangeTargetNumberLabel(int index, int count, bool changed) {
  if (!changed || index < 0) return;
  count = std::max(count, 0);
  if (index < std::ssize(TargetNodes)) TargetNodes[index]->ShowCount(count);
  // This changes the scene view's list itself, from which RunningTargets reads. The cell and the
  // list have separate range checks because their lengths may differ.
  if (Targets && index < std::ssize(*Targets)) (*Targets)[index].Count = count;
}

// The first report of a level finds the counter hidden, since InitTargets hides it, and is taken
// whatever the last level left in bonusCoins_. With 300 left over, a first 20 shows 20; after
// that, a 10 is dropped.
void UILevelInspector::ChangeCoinNumberLabel(int count) {
  // The bonus coins only grow: a count of coins that were still in the air when the total came is behind it.
  if (TargetCoin->Object()->IsActiveSelf() && count < bonusCoins_) return;
  bonusCoins_ = count;
  TargetNode->SetActive(false);
  TargetCoin->Object()->SetActive(true);
  TargetCoin->ShowCount(count);
}

void UILevelInspector::SetItemCountView(ItemId id, int count, bool isPlayBuyAnim, const char* flagName) {
  // PurchaseID is compared with the enum's name, "Hammer", and not with the purchase_id of
  // PowerButton, "Hammers".
  const auto found =
      std::ranges::find(ItemNodes, EnumName(id), [](const auto& cell) { return cell->PurchaseID; });
  if (found == ItemNodes.end()) return;
  const UIInspectorItemNode* cell = *found;
  // Only InitItems passes a flag. Later stock reports leave it null, so they update the numbers
  // and never touch the lock.
  if (flagName && TutorialBlackBoard::HasFlag(flagName)) {
    cell->NormalGroup->SetActive(false);
    return cell->LockGroup->SetActive(true);
  }
  // After a purchase the number stays visible even at a stock of 0, because the growing count is
  // about to run in it.
  const bool shows_count = count > 0 || isPlayBuyAnim;
  cell->NumGroup->SetActive(shows_count);
  cell->PurchaseGroup->SetActive(!shows_count);
  cell->NumText->Value = std::to_string(count);
}

void UILevelInspector::OnEnable() {
  Listen<StepChangedEvent>(this, [this](const auto& event) { ChangeStepLabel(event.Count); });
  Listen<TargetNumChangedEvent>(
      this, [this](const auto& event) { ChangeTargetNumberLabel(event.Index, event.Count, event.Changed); });
  Listen<TargetWaitingChangedEvent>(this, [this](const auto& event) {
    if (event.Index >= 0 && event.Index < std::ssize(TargetNodes))
      TargetNodes[event.Index]->ShowWaiting(event.Waiting);
  });
  Listen<LastBonusCoinUpdateEvent>(this, [this](const auto& event) { ChangeCoinNumberLabel(event.Count); });
  Listen<InitLevelInspectorEvent>(this, [this] { OnInitLevelInspectorEvent(); });
  Listen<UseItemEvent>(
      this, [this](const auto& event) { SetItemCountView(ItemId{event.ItemId}, event.Count, false); });
  Listen<ShowPowerMaskEvent>(this, [this] { IsShowPowerMask = true; });
  Listen<HidePowerMaskEvent>(this, [this] { IsShowPowerMask = false; });
  Listen<LeavePuzzleEvent>(this, [] { OnLeavePuzzleEvent(); });
  Listen<PuzzleEndEvent>(this, [] { Quit(); });
}

// Pairs with OnEnable, so that enabling the HUD again does not leave each event with two
// listeners.
void UILevelInspector::OnDisable() { StopListening(this); }

void UILevelInspector::InitView() {
  IsShowPowerMask = IsMenuVisible = false;
  SettingAnim->SetBool("IsIn", false);
  StepText->Value.clear();
  LevelText->Value = LevelTitle;
  InitTargets();
  InitItems();
  MK_SceneSwitchAnim::Instance()->RemoveAnimation();
  Fendl::Analytics::MK_AnalyticsUtility::UpdateProfiles();
  RefreshSeButton(false);
}

void UILevelInspector::OnInitLevelInspectorEvent() {
  MK_GamePuzzleScene* view = MK_GameMain::GameScene();
  Level = view->Level;
  Limit = view->Limit;
  // The address is kept, not a copy, so later counts go straight to the scene. InitTargets reads
  // it, so it must be set before InitInspector runs.
  Targets = &view->Targets;
  InitInspector();
}

void UILevelInspector::InitInspector() {
  LevelText->Value = LevelTitle + Level;
  // Writes the text directly. Going through ChangeStepLabel would mark a move as spent and, for a
  // limit of 5 or less, play the warning.
  SetStepLimit(Limit);
  InitTargets();
  InitItems();
  IsCostStep = false;
}

void UILevelInspector::InitTargets() {
  TargetNode->SetActive(true);
  TargetCoin->Object()->SetActive(false);
  // Before the level has begun there is no list, and the empty one hides all the cells.
  ShowTargets(TargetNodes, Targets ? *Targets : std::vector<TargetInfo>());
}

void UILevelInspector::InitItems() {
  for (const PowerButton& button : kPowerButtons)
    SetItemCountView(button.item, StockOf(button.item), false, button.lock_flag);
}

void UILevelInspector::SettingClicked() {
  // The menu needs a board at rest as well as a player who may act.
  if (!MayAct() || !MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle) return;
  IsMenuVisible = !IsMenuVisible;
  SettingAnim->SetBool("IsIn", IsMenuVisible);
}

void UILevelInspector::RefreshSeButton(bool isDoSwitch) {
  const MK_AudioManager* audio = MK_AudioManager::Instance();
  if (isDoSwitch) SetAllVolumeOn(!audio->IsSFXOn());
  // The state is read again after the switch, so the two pictures show the new setting.
  SoundBtn->Find("_bg/_fgon")->SetActive(audio->IsSFXOn());
  SoundBtn->Find("_bg/_fgoff")->SetActive(!audio->IsSFXOn());
}

void UILevelInspector::OnPowerButton(UIInspectorItemNode* cell, const PowerButton& button) {
  if (TutorialBlackBoard::HasFlag(button.lock_flag) || !MayAct()) return;
  const bool in_stock = StockOf(button.item) > 0;
  // With an empty stock the manager is told None, and the buy form opens instead of the power.
  MK_LevelInspectorManager::Instance()->OnPowerClick(in_stock ? button.power : PuzzlePowerType::None);
  if (in_stock) return;
  // The purchase is answered later, when the HUD may be gone, so the callback checks its Ref
  // first.
  UIItemBuyForm::Offer(std::string(button.purchase_id), [hud = Ref(this), cell, item = button.item] {
    if (hud) hud->ShowBoughtStock(cell, item);
  });
}

void UILevelInspector::ShowBoughtStock(UIInspectorItemNode* cell, ItemId item) {
  const int stock = StockOf(item);
  // The final number is set at once; the delayed effect then counts from 0 up to it, for example 0
  // to 3.
  SetItemCountView(item, stock, true);
  Tweens::Delay(cell, ItemBuyPanelCloseTime, [cell, stock] {
    CommonFunctions::PlayNumberGrowEffect(cell->NumText.Get(), 0, stock,
                                          MK_TimeConfiguration::Instance()->BoostCountGrowDruation);
  });
}

void UILevelInspector::DoPuzzleQuit() {
  // The lock is released in the callback below, so any change to this path must still reach it.
  Raise(UIManager::LockEvent);
  LevelFlow::GoHomeBehindCurtains([] {
    Raise(UIManager::UnlockEvent);
    MK_PuzzleGameMain::Instance()->ForceEndGame(true, false);
  });
}

void UILevelInspector::OnLeavePuzzleEvent() { LevelFlow::GoHomeBehindCurtains(); }

void UILevelInspector::Quit() {
  Raise(PanRootFadeOutEvent());
  Raise(HideInspectorBarEvent());
}

}  // namespace Quillo::UI

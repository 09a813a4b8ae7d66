/*
 * Prepares a level's start or retry screen, keeps the choice of boosts, and moves to the right
 * scene once the form has gone. ShowIfPlayable is the gate, and calls Init before Show. Choices
 * gather as bits in selectedBoost, and both the play buttons and a finished video end in
 * StartPlay. IsPlay, IsClose and IsRetry carry the decision to PostOutAnim, which alone hands over
 * the boosts and changes the scene.
 */
#include "puzzle/extras/forms/start_level_form.h"

#include "app/picture_read_ahead.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/forms/target_cells.h"
#include "puzzle/extras/target_pictures.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/blackboard.h"
#include "ui/common_functions.h"
#include "ui/time_configuration.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Monetization::EPlacement;
using Scene::SceneType;
using Torvik::Construct::MK_UserInfoManager;

constexpr LevelFlow::VideoOffer kBoostOffer(EPlacement::PropsGameBegin);

/// The item that a purchase gives. None, and an error in the log, when a sheet lacks a row.
std::optional<int> ItemOfPurchase(const std::string& purchase_id) {
  // Follows three sheets, from purchase to bonus to item. A missing row makes the later lookups
  // null, so one check at the end covers them all. Only the first item of a bonus counts.
  MK_ConfManager* sheets = MK_ConfManager::Instance();
  const auto* purchase = sheets->LoadPurchaseInfoSheet()->GetPurchaseInfoData(purchase_id);
  const auto* bonus =
      purchase ? sheets->LoadBonusItemInfoSheet()->GetBonusItemInfoData(purchase->BonusId) : nullptr;
  const auto* item =
      bonus ? sheets->LoadItemBaseInfoSheet()->GetItemBaseInfoData(bonus->front()->ItemId) : nullptr;
  if (item) return item->ItemId;
  Log::Error("[UIStartLevelForm] the purchase {} gives no item", purchase_id);
  return std::nullopt;
}

std::vector<TargetInfo> ShownTargets(const MK_GameData& level) {
  TargetList targets = level.GetTargets();
  // The first DropOut target is left off the form. The level's other targets keep their order.
  const auto drop_out =
      std::ranges::find(targets, MK_GameTargetType::DropOut, &MK_LevelData::LevelTarget::Type);
  if (drop_out != targets.end()) targets.erase(drop_out);
  std::vector<TargetInfo> shown;
  for (const auto& [type, count] : targets) shown.push_back({UIUtilityManager::GetTargetSprite(type), count});
  return shown;
}

}  // namespace

REGISTER_COMPONENT(UIBoost);
REGISTER_COMPONENT(UIStartLevelForm);

void UIBoost::SetBoostState(int count) {
  // A stock of 3 gives "3" and "normal", 0 gives "0" and "plus", and kSelected gives no text and
  // "select".
  CornerNumText->Value = count < 0 ? "" : std::to_string(count);
  AnimName = count == kSelected ? "select" : count == 0 ? "plus" : "normal";
  Anim->Play(AnimName);
}

void UIBoost::OnEnable() {
  // Plays the last state again when the cell is enabled. The name is empty until SetBoostState has
  // run once.
  if (!AnimName.empty()) Anim->Play(AnimName);
}

bool UIStartLevelForm::ShowIfPlayable() {
  // Without an arrangement the levels are there but cannot be found: the player has not finished them.
  if (MK_GameLevelManager::LevelCount() == 0) {
    Log::Error("There are no levels to play: {} lists none", MK_LevelArrangeData::DATA_PATH);
  } else if (MK_GameLevelManager::CurrentLevel() > MK_GameLevelManager::LevelCount()) {
    ShowForm("UICompleteAllLevelForm");
  } else if (!MK_UserInfoManager::Instance()->HasLife()) {
    ShowForm("UILifeForm");
  } else if (auto* form = OpenForm<UIStartLevelForm>("UIStartLevelForm")) {
    form->Init();
    form->Show();
    return true;
  }
  return false;
}

void UIStartLevelForm::Init(const UIUserData& userData) {
  // Must come before the retry or start setup, whose ShowButtons calls CheckVideoButton, and that
  // reads AdReward.
  AdReward = MK_UserInfoManager::Instance()->AdRewardBoost();
  IsRetry = userData.contains("IsRetry") && std::get<bool>(userData.at("IsRetry"));
  if (const auto quest = userData.find("BonusQuestId"); quest != userData.end()) {
    // Sets the level before RefreshInspector loads it. Later, the title and targets would be those
    // of the previous choice.
    MK_GameLevelManager::Instance()->SetLevelFromExtern(std::get<std::string>(quest->second), "", "", "");
  }
  IsRetry ? InitAsRetryLevel() : InitAsStartLevel();
  InitBoost();
  RefreshInspector();
  // The losing sounds play only if a move was spent.
  if (IsRetry && MK_PuzzleGameMain::Instance()->HasCostMove) {
    MK_AudioManager::PostEvent(FWEvent::Level_BGM_Stop);
    MK_AudioManager::PostEvent(FWEvent::Level_Lose_Play);
  }
}

SceneObject* UIStartLevelForm::GetTutorialButton(HighLightButton button) const {
  // The play button exists in both button groups, so the one now visible is chosen.
  if (button == HighLightButton::PuzzleGo) return PlayBtn1->IsActiveInHierarchy() ? PlayBtn1 : PlayBtn2;
  // PuzzleItem1 gives slot 0 and the values after it the next slots. Anything outside the list
  // gives null.
  const int slot = static_cast<int>(button) - static_cast<int>(HighLightButton::PuzzleItem1);
  return slot >= 0 && slot < std::ssize(Boosts) ? Boosts[slot].BoostCell->Object() : nullptr;
}

void UIStartLevelForm::OnAdBtn() {
  kBoostOffer.Request(
      this, level, [this] { OnVideoSuccess(); }, [this] { CheckVideoButton(); });
}

void UIStartLevelForm::OnCloseBtn() {
  CommonFunctions::ButtonCloseSound();
  MaskTop->SetActive(true);
  if (!IsRetry) return Close();
  // A retry given up goes home.
  Raise(LeavingSceneEvent());
  // The callback may run after this method has returned, so it holds a Ref to the form.
  LevelFlow::BehindCurtains([form = Ref(this)] { form->Close(); });
}

void UIStartLevelForm::Show() {
  UIFormBase::Show();
  // Reset here and not in ComeForward, which Refocus also calls.
  IsPlay = false;
  ComeForward();
}

void UIStartLevelForm::Close() {
  MaskTop->SetActive(true);
  IsClose = true;
  UIFormBase::Close();
}

void UIStartLevelForm::Refocus() {
  UIFormBase::Refocus();
  ComeForward();
}

void UIStartLevelForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // A form that is only covered also ends its exit animation here, and must not change the scene.
  if (!IsClose) return;
  if (IsPlay) {
    // Handed over before the scene change, as the choice lives only in this form until then.
    MK_PuzzleBoostManager::sBoost = selectedBoost;
    MK_PuzzleBoostManager::FreeBoost = 0;
    return LevelFlow::LeaveLevelFor(SceneType::PuzzleScene);
  }
  MK_GameLevelManager::ResetHiddenParam(false);
  // Giving up a retry leaves the level. Closing a first start stays in the scene and only brings
  // the status bar back.
  if (IsRetry) return LevelFlow::LeaveLevelFor(SceneType::MainScene);
  Raise(ChangeStatusBarEvent(StatusBarState::In));
}

void UIStartLevelForm::ShowButtons(bool retry) {
  for (SceneObject* part : {PlayBtn1, PlayBtn2}) part->SetActive(!retry);
  for (SceneObject* part : {RetryBtn1, RetryBtn2, Character}) part->SetActive(retry);
  CheckVideoButton();
}

void UIStartLevelForm::InitBoost() {
  selectedBoost = 0;
  for (int index = 0; index < std::ssize(Boosts); ++index) {
    Boost& boost = Boosts[index];
    UIBoost* cell = boost.BoostCell;
    const std::optional<int> item = ItemOfPurchase(boost.BoostID);
    // The flags count from 1, so slot 0 looks for DISABLE_ITEM_1. A slot whose purchase gives no
    // item is locked too.
    const bool locked = !item || TutorialBlackBoard::HasFlag(fmt::format("DISABLE_ITEM_{}", index + 1));
    cell->Object()->SetActive(true);
    cell->LockGroup->SetActive(locked);
    cell->NormalGroup->SetActive(!locked);
    // Init can run again on the same cells, and without this removal one press would call the
    // handler twice and undo its own choice.
    cell->Btn->OnClick.Remove(this);
    cell->Btn->OnClick.Add(this, [=, this] {
      locked ? OnClickDisableBoost() : OnClickBoost(index);
      CommonFunctions::ButtonSound();
    });
    boost.ID = item.value_or(0);
    boost.Count = item ? MK_UserInfoManager::Instance()->GetUserItemQuantity(*item) : 0;
    cell->SetBoostState(boost.Count);
  }
}

void UIStartLevelForm::RefreshInspector() {
  const auto* entry = MK_GameLevelManager::Instance()->LoadCurrentLevel();
  level = MK_GameLevelManager::CurrentLevel();
  levelData = entry->LevelAsset;
  // In these cases the number comes from the level's name, so "12" gives 12. A name that does not
  // start with a number gives 0.
  if (level == -1 || (level == 0 && levelData && levelData->LevelId < 0))
    level = std::atoi(entry->LevelName.c_str());
  TitleText->Value = Title + std::to_string(level);
  ShowTargets(Targets, levelData ? ShownTargets(*levelData) : std::vector<TargetInfo>());
}

void UIStartLevelForm::CheckVideoButton() {
  const bool ready = kBoostOffer.IsReady();
  Raise(UIManager::UnlockEvent);
  SingleButton->SetActive(!ready);
  MultiButton->SetActive(ready);
  for (const Boost& boost : Boosts) {
    // Only the slot whose item the video would give gets the tag, and only while the video is
    // free.
    const bool is_free = ready && kBoostOffer.IsFree() && boost.Type == ItemId{AdReward};
    boost.BoostCell->FreeTag->SetActive(is_free);
    if (is_free) boost.BoostCell->FreeCountText->Value = kBoostOffer.Tally().value_or("");
  }
  if (!ready) return;
  kBoostOffer.ShowButton(AdButton, FreeButton);
  const auto icon = std::ranges::find(AdIconList, ItemId{AdReward}, &AdRewardIcon::Item);
  // Without an icon for the item, the buttons are already set and the picture stays as it was.
  if (icon == AdIconList.end()) return Log::Error("[UIStartLevelForm] {} not has Ad Icon!", AdReward);
  AdIconImage->Picture = icon->Icon;
}

void UIStartLevelForm::ClickBoost(int bit, int index) {
  const Boost& boost = Boosts.at(index);
  // An empty slot opens the purchase instead of being selected.
  if (boost.Count <= 0) return BuyBoost(index);
  // Flips one slot and leaves the others. With slot 0 chosen the value is 1; pressing slot 2 makes
  // it 5, and pressing slot 0 again leaves 4. Count is not lowered, so a deselected cell shows its
  // full stock again.
  selectedBoost ^= bit;
  boost.BoostCell->SetBoostState(selectedBoost & bit ? UIBoost::kSelected : boost.Count);
}

void UIStartLevelForm::BuyBoost(int index) {
  UIItemBuyForm::Offer(Boosts[index].BoostID, [form = Ref(this), index] {
    Boost& boost = form->Boosts[index];
    // The stock is read again from the profile rather than reckoned from the purchase. The bought
    // boost is not selected: that takes another press.
    boost.Count = MK_UserInfoManager::Instance()->GetUserItemQuantity(boost.ID);
    CommonFunctions::PlayNumberGrowEffect(boost.BoostCell->CornerNumText.Get(), 0, boost.Count,
                                          MK_TimeConfiguration::Instance()->BoostCountGrowDruation);
    boost.BoostCell->SetBoostState(boost.Count);
  });
}

void UIStartLevelForm::OnVideoSuccess() {
  AddItemAndAdCount();
  Fendl::Analytics::MK_AnalyticsUtility::AdRewardedVideo(EPlacement::PropsGameBegin, level, AdReward);
}

void UIStartLevelForm::AddItemAndAdCount() {
  // Turns the item into a slot, so Boost1 gives 0. An item outside the three boosts makes the `at`
  // below throw.
  const int index = AdReward - static_cast<int>(ItemId::Boost1);
  // An OR, not a flip, so a boost that the player had already chosen stays chosen.
  selectedBoost |= boosts.at(index);
  Boosts.at(index).BoostCell->SetBoostState(UIBoost::kSelected);
  StartPlay();
}

void UIStartLevelForm::StartPlay() {
  // Set before the curtains close the form, or PostOutAnim would treat the exit as giving up.
  IsPlay = true;
  MaskTop->SetActive(true);
  LevelFlow::BehindCurtains([form = Ref(this)] { form->Close(); });
}

void UIStartLevelForm::ComeForward() {
  // Lifts the mask that an earlier exit may have left on, which would keep the form blocked.
  MaskTop->SetActive(false);
  IsClose = false;
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

}  // namespace Quillo::UI

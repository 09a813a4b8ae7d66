/*
 * Shows the player's lives and offers a refill for coins, one life for a video, or the way on to a
 * level. Open reads the price and the maximum, and OnUpdate then redraws from the profile until
 * Close clears CanUpdate. A button that leads elsewhere leaves its next step in CloseCallBack,
 * which PostOutAnim runs once the form has gone.
 */
#include "puzzle/extras/forms/life_form.h"

#include "data/key_value_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "ui/common_functions.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Monetization::EPlacement;
using namespace Torvik::Construct;

constexpr LevelFlow::VideoOffer kLifeOffer(EPlacement::LifeReward);

MK_UserInfoManager* Profile() { return MK_UserInfoManager::Instance(); }

}  // namespace

REGISTER_COMPONENT(UILifeForm);

void UILifeForm::OnPlayBtn() {
  // Only stored here: the start form opens from PostOutAnim, and ShowIfPlayable checks the lives
  // again.
  CloseCallBack = UIStartLevelForm::ShowIfPlayable;
  Close();
}

void UILifeForm::OnBuyBtn() {
  // A price that its sheet left unread is not 0: the lives are not sold for it.
  if (!LifePrice) return CommonFunctions::SayNotForSale();
  CommonFunctions::CostCoin(
      "buy_lives", *LifePrice, true, [this] { Refill(); },
      [] { LevelFlow::OpenStore(PayOrigin::buy_life, true); });
}

void UILifeForm::OnAdBtn() {
  kLifeOffer.Request(
      this, 0,
      [this] {
        CheckVideoButton();
        Profile()->AddLife(1);
      },
      [this] { CheckVideoButton(); });
}

void UILifeForm::OnCloseBtn() {
  CloseCallBack = nullptr;
  UIFormBase::OnCloseBtn();
}

void UILifeForm::Open(const UIUserData&) {
  LifePrice = KeyValueManager::Instance()->FindInt("BuyLifeCost");
  Quantity = Profile()->GetMaxLifeCount();
  // An unread price shows as 0, but OnBuyBtn still refuses the sale.
  CostText1->Value = CostText2->Value = std::to_string(LifePrice.value_or(0));
  CanUpdate = true;
}

void UILifeForm::Show() {
  UIFormBase::Show();
  ADConfigData = AdvertisementDateManager::Instance()->GetAdvertisementConfigData(EPlacement::LifeReward);
  if (!ADConfigData) Log::Error("[MonetizationUtility]No config {}", EnumName(EPlacement::LifeReward));
  OnUpdate();
}

void UILifeForm::Close() {
  // Stops the redraw, so the "00:00" that Refill writes is not replaced while the form leaves.
  CanUpdate = false;
  UIFormBase::Close();
}

void UILifeForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // The member is emptied before the call, so the callback cannot run twice. While the form is
  // only covered, it stays stored.
  if (!isCover && CloseCallBack) std::exchange(CloseCallBack, nullptr)();
}

void UILifeForm::OnUpdate() {
  if (!CanUpdate) return;
  const int lives = Profile()->GetLifeCount();
  ShowLives(lives);
  // Just one of the three buttons shows. Without a free video, 0 lives give the buy button, while
  // 3 or -1 give the play button.
  const bool has_free_life = HasVideoOffer() && kLifeOffer.IsFree();
  FreeButton->SetActive(has_free_life);
  BuyButton->SetActive(!has_free_life && lives == 0);
  PlayButton->SetActive(!has_free_life && lives != 0);
  CheckVideoButton();
}

// A negative count means infinite lives. With a Quantity of 5, 0 shows MoreLives, 3 shows Lives, 5
// shows FullLives, and -1 shows the two infinite marks and hides the number.
void UILifeForm::ShowLives(int lives) {
  HeartCountText->Value = std::to_string(lives);
  HeartCountText->Object()->SetActive(lives >= 0 && lives <= Quantity);
  MoreLives->SetActive(lives == 0);
  Lives->SetActive(lives > 0 && lives < Quantity);
  FullLives->SetActive(lives >= Quantity);
  UnlimitedLives->SetActive(lives < 0);
  InfiniteHeart->SetActive(lives < 0);
  TimeGroup->SetActive(lives < Quantity);
  TimeGroup2->SetActive(lives < Quantity);
  TimeText->Value = Profile()->FormatLifeRecTime();
}

bool UILifeForm::HasVideoOffer() const {
  const int lives = Profile()->GetLifeCount();
  return lives >= 0 && lives < Quantity && kLifeOffer.IsReady();
}

void UILifeForm::CheckVideoButton() {
  if (!ADConfigData) return;
  FreeButtonTagText->SetText(*kLifeOffer.Tally());
  const bool offers_video = HasVideoOffer() && !kLifeOffer.IsFree();
  SingleButton->SetActive(!offers_video);
  MultiButton->SetActive(offers_video);
}

void UILifeForm::Refill() {
  MK_AudioManager::PostEvent(FWEvent::UI_heartRecover_Play);
  Profile()->AddLife(Quantity);
  Raise(LifeBuySuccessEvent(Quantity));
  TimeText->Value = "00:00";
  // A refill leads nowhere further, so an earlier callback must not run.
  CloseCallBack = nullptr;
  Close();
}

}  // namespace Quillo::UI

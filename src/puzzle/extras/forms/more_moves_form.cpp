/*
 * Offers extra moves when a level has run out of them, and passes the player's choice on after the
 * form has left. Open picks the price row, and Show clears the flags of the last visit. Coins and
 * video meet in Accept, which sets IsBuyMoreStep and closes. PostOutAnim then reads that flag to
 * add the moves or open the retry panel.
 */
#include "puzzle/extras/forms/more_moves_form.h"

#include "data/item_id.h"
#include "data/sheets/config_manager.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/core/level_root.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/more_moves.h"
#include "services/analytics/analytics_utility.h"
#include "ui/common_functions.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Fendl::Analytics::MK_AnalyticsUtility;
using Monetization::EPlacement;

constexpr LevelFlow::VideoOffer kMovesOffer(EPlacement::AddStep);

void WarnOfTooFewCoins() {
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  warning->MultiButtonWarning("MORE_MOVES_NOT_ENOUGH_COIN_CONTENT", "MORE_MOVES_NOT_ENOUGH_COIN_TITLE", {},
                              [] { LevelFlow::OpenStore(PayOrigin::plus_five, false); });
  warning->Show();
}

}  // namespace

REGISTER_COMPONENT(UIMoreMovesForm);

void UIMoreMovesForm::OnContinueButton() {
  if (!BuyStepsData) return;
  // A price that its sheet left unread is not 0: the moves are not sold for it.
  if (BuyStepsData->Unread("GoldCost")) return CommonFunctions::SayNotForSale();
  const int price = BuyStepsData->GoldCost;
  // A price that was read as 0 is a gift, and skips the coin payment.
  if (price == 0) return Accept(price);
  CommonFunctions::CostCoin(
      "plus_five", price, true, [&] { Accept(price); }, WarnOfTooFewCoins);
}

void UIMoreMovesForm::OnAdBtn() {
  kMovesOffer.Request(
      this, LevelFlow::RunningLevelNumber(), [this] { OnVideoSuccess(); }, [this] { CheckVideoButton(); });
}

void UIMoreMovesForm::OnCloseBtn() {
  // Runs before the exchange, as it needs the old flag: the first press shows the bubble and
  // stays, the second hides it and closes.
  TalkBubble->SetActive(isFirstExit);
  if (std::exchange(isFirstExit, false)) return CommonFunctions::ButtonCloseSound();
  IsBuyMoreStep = false;
  UIFormBase::OnCloseBtn();
}

void UIMoreMovesForm::Open(const UIUserData&) {
  InitTarget();
  // The sheet row is one above the index, so index 0 reads row 1.
  BuyStepsData = MK_ConfManager::Instance()->LoadBuyStepsSheet()->GetBuyStepsData(GetRealIndex(index));
  if (!BuyStepsData) return Log::Error("[UIMoreMovesForm] no price for purchase {}", GetRealIndex(index));
  CostText->Value = std::to_string(BuyStepsData->GoldCost);
}

void UIMoreMovesForm::Show() {
  UIFormBase::Show();
  IsBuyMoreStep = IsClose = false;
  isFirstExit = true;
  TalkBubble->SetActive(false);
  CheckVideoButton();
}

void UIMoreMovesForm::Close() {
  IsClose = true;
  UIFormBase::Close();
}

void UIMoreMovesForm::Refocus() {
  UIFormBase::Refocus();
  // A form that is back in front is no longer closing. If the flag stayed set, the next covering
  // would end in PostOutAnim as if the player had decided.
  IsClose = false;
}

void UIMoreMovesForm::PreInAnim() { MK_AudioManager::PostEvent(FWEvent::UI_MovesOut_Play); }

void UIMoreMovesForm::PostInAnim() {
  EnableAllButtons();
  MK_AudioManager::PostEvent(FWEvent::UI_MovesOut_Play);
}

void UIMoreMovesForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // The exit animation also ends here when another form merely covers this one, and then nothing
  // has been decided.
  if (!IsClose) return;
  if (IsBuyMoreStep) {
    // The row is present here: OnContinueButton returns without one, and CheckVideoButton counts
    // no video as ready without one.
    MK_MoreMovePanelHelper::AddMoveAndPlayOn(BuyStepsData->Steps, BuyStepsData->Bonus);
  } else if (MK_GameMain* level = MK_GameMain::Instance()) {
    level->OpenRetryPanel();
  }
}

void UIMoreMovesForm::CheckVideoButton() {
  const bool ready = BuyStepsData && kMovesOffer.IsReady();
  Raise(UIManager::UnlockEvent);
  SingleButton->SetActive(!ready);
  MultiButton->SetActive(ready);
  kMovesOffer.ShowButton(AdButton, FreeButton);
  if (ready && kMovesOffer.IsFree()) FreeButtonTagText->SetText(kMovesOffer.Tally().value_or(""));
}

void UIMoreMovesForm::Accept(int price) {
  // The report carries this fixed number, whatever Steps the row holds.
  constexpr int kReportedMoves = 5;
  MK_AudioManager::PostEvent(FWEvent::UI_MovesBuy_Play);
  MK_AnalyticsUtility::PurchasePlusFive(kReportedMoves, price, GetRealIndex(index));
  // Must be set before Close, since PostOutAnim chooses its branch by it.
  IsBuyMoreStep = true;
  Close();
}

void UIMoreMovesForm::OnVideoSuccess() {
  // The video path pays no coins, so the purchase is reported at price 0.
  Accept(0);
  MK_AnalyticsUtility::AdRewardedVideo(EPlacement::AddStep, LevelFlow::RunningLevelNumber(),
                                       static_cast<int>(ItemId::Plus_Five));
}

}  // namespace Quillo::UI

/*
 * Carries a box from the press of a button to the prize screens. The ticket, coin and free-box
 * handlers each check that the entry on display suits them, then go through OpenShownBox, which
 * draws, takes payment and hands the prize to a Commit method. That method adds the prize to the
 * collection and raises OpneBoxEvent with a callback; OpenBoxView plays the opening, and the
 * callback shows the prize when it ends. If a price is unread or the coins fall short, a tip comes
 * up in place of the box.
 */
#include "collection/model/doll_date_manager.h"
#include "collection/view/box/get_item_form.h"
#include "collection/view/box/open_box_form.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/box/play_tips_form.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "collection/view/events.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "data/text/translate_manager.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/blackboard.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using namespace Torvik::Construct;
using enum OpenBoxItemType;
using Fendl::Analytics::MK_AnalyticsUtility;

// `onClosed` runs when the item form is closed, which is how a doll box goes on from its item to
// its doll.
void ShowOpenItemBox(int ItemId, std::function<void()> onClosed) {
  Raise(HideBoxEvent());
  if (auto* form = OpenForm<UIGetItemForm>("UIGetItemForm")) {
    form->InitItem(ItemId);
    form->RegisterCloseCallBack(std::move(onClosed));
    form->Show();
  }
  Raise(UIManager::UnlockEvent);
  Raise(UpdateCoinEvent());
}

// Passes a rate-us source only for a skinId above 2: 3 passes OpenBox, 2 passes none.
void ShowOpenDollBox(int dollId, int skinId) {
  constexpr int kLastPlainLevel = 2;
  Raise(HideBoxEvent());
  PresentDoll(dollId, skinId, skinId > kLastPlainLevel ? std::optional(RateUsSource::OpenBox) : std::nullopt);
  Raise(UIManager::UnlockEvent);
}

// Both come before the prize is added, so that they can tell a duplicate.

void AnalyticsDollBall(int dollBoxId, const SeriesOpenResult& prize) {
  // The last two arguments tell whether the doll and the item were owned already: a Count of 0
  // gives false, 1 gives true.
  MK_AnalyticsUtility::OpenRazidazeBalls(dollBoxId, prize.Doll->ID, prize.DollSkin, prize.Item->ID,
                                         prize.Item->Config->Rarity, prize.Doll->Archive->Count > 0,
                                         prize.Item->Archive->Count > 0);
}

void AnalyticsItemBall(int itemBoxId, const ItemInfo& item) {
  MK_AnalyticsUtility::OpenFurnitureBalls(itemBoxId, item.ID, item.Config->Rarity, item.Archive->Count > 0);
}

}  // namespace

void UIOpenBoxForm::OnOpenBtn() {
  const OpenBoxItemType kind = CurItemType();
  if (!shown_ || (kind != SuperDollTicket && kind != GeneralDollTicket)) {
    return Log::Error("OpenBoxItemType error! {}", EnumName(kind));
  }
  auto* user = MK_UserInfoManager::Instance();
  const bool super = kind == SuperDollTicket;
  // Checked before the draw, because OpenShownBox calls `pay` without asking whether the cost can
  // be met.
  if ((super ? user->SuperBoxTicket() : user->GeneralBoxTicket()) < 1) {
    return super ? Log::Error("SuperBoxTicket cost fail ! {}", shown_->id)
                 : Log::Error("GeneralBoxTicket cost fail ! {}", shown_->id);
  }
  // The ticket goes with the prize, in the same frame; a box that gives nothing takes nothing.
  OpenShownBox(false, [&] {
    super ? user->CostSuperBoxTicket(1) : user->CostGeneralBoxTicket(1);
    RefreshBottom();
  });
}

void UIOpenBoxForm::OnBuyBtn() {
  const OpenBoxItemType kind = CurItemType();
  const bool is_monthly = kind == MonthlySuperDollPackage;
  if (!shown_ || (!is_monthly && kind != NormalDollBox && kind != NormalItemBox)) {
    return Log::Error("OnBuyBtn error! {}", EnumName(kind));
  }
  auto* user = MK_UserInfoManager::Instance();
  // A price that its sheet left unread is not 0: nothing is sold for it.
  const std::optional<int> priced = is_monthly ? user->SeniorMemberSuperballPrice() : shown_->price;
  if (!priced) return SayNotForSale();
  const int price = *priced;
  // A price of 0 skips both this check and the charge, and the box still opens.
  if (price > 0 && !user->HasCoin(price)) {
    // At a price of 500 with 320 coins held, the tip names 180. A furniture box passes none, so no
    // shortfall is named.
    return OfferLevel(kind == NormalItemBox ? std::nullopt : std::optional(price - user->Coin()));
  }
  // The coins are taken inside OpenShownBox once a prize is drawn, so a failed draw costs nothing.
  const bool opened = OpenShownBox(true, [&] {
    if (price > 0) user->CostCoin(price);
    Raise(UpdateCoinEvent());
  });
  // Recorded only after a prize was given, so a failed draw does not count as the month's
  // purchase.
  if (opened && is_monthly) user->RecordMonthlySuperballPurchase();
}

void UIOpenBoxForm::OnFreeButton() {
  const OpenBoxItemType kind = CurItemType();
  if (!shown_ || (kind != WeeklyFreeDollPackage && kind != WeeklyFreeItemPackage)) {
    return Log::Error("OnFreeButton error! {}", EnumName(kind));
  }
  // There is nothing to pay, yet `true` has the opening reported as a purchase. The open time is
  // set only after a prize, so a box that gave nothing does not use up the free turn.
  if (!OpenShownBox(true, [] {})) return;
  auto* user = MK_UserInfoManager::Instance();
  kind == WeeklyFreeDollPackage ? user->SetLastFreeDollBoxOpenTime() : user->SetLastFreeItemBoxOpenTime();
}

void UIOpenBoxForm::OnSkipOpenBoxButton() {
  const MainView* view = MainView::Reach("The box's skip");
  if (!view) return;
  view->OpenBox->SkipOpen();
  DisableAllButtons();
}

// Needs `shown_` to be set, which the button handlers check first. The id is copied at the start,
// so the draw, the report and the commit name the same series whatever `pay` refreshes.
bool UIOpenBoxForm::OpenShownBox(bool report_purchase, const std::function<void()>& pay) {
  const int series = shown_->id;
  auto* collection = DollDateManager::Instance();
  if (shown_->type == BoxType::Doll) {
    const auto prize = collection->AddandOpenDollBox(series);
    if (!prize) return false;
    pay();
    if (report_purchase) MK_AnalyticsUtility::BuyRazidazeBall(series);
    CommitDollBox(series, *prize);
  } else {
    const ItemInfo* item = collection->AddandOpenItemBox(series);
    if (!item) return false;
    pay();
    if (report_purchase) MK_AnalyticsUtility::BuyFurnitureBall(series);
    CommitItemBox(series, item);
  }
  return true;
}

void UIOpenBoxForm::CommitDollBox(int boxId, const SeriesOpenResult& prize) {
  auto* collection = DollDateManager::Instance();
  AnalyticsDollBall(boxId, prize);
  // The prize joins the collection before the opening is played, so skipping it or leaving the
  // screen does not lose the prize.
  collection->AddDoll(prize.Doll->ID);
  collection->CollectDollSkin(prize.Doll->ID, prize.DollSkin);
  collection->AddItem(prize.Item->ID);
  ShowBoxOpen();
  // The callback outlives this call, so it holds its own copy of the prize. The item is shown
  // first, and closing its form brings up the doll.
  Raise(OpneBoxEvent([won = prize] {
    ShowOpenItemBox(won.Item->ID, [won] { ShowOpenDollBox(won.Doll->ID, won.DollSkin); });
  }));
}

void UIOpenBoxForm::CommitItemBox(int boxId, const ItemInfo* item) {
  AnalyticsItemBall(boxId, *item);
  DollDateManager::Instance()->AddItem(item->ID);
  ShowBoxOpen();
  // Holds the pointer and not a copy, so the ItemInfo has to stay alive until the opening ends. No
  // doll follows, hence the null callback.
  Raise(OpneBoxEvent([item] { ShowOpenItemBox(item->ID, nullptr); }));
}

void UIOpenBoxForm::ShowBoxOpen() {
  BoxStore->SetActive(false);
  BoxOpen->SetActive(true);
  // With this tutorial flag set there is no skip button, and the player goes through the gestures.
  SkipButtonObject->SetActive(!TutorialBlackBoard::HasFlag("DISABLE_OPEN_BOX_SKIP"));
}

void UIOpenBoxForm::SayNotForSale() {
  auto* tips = OpenForm<UIPlayTipsForm>("UIPlayTipsForm");
  if (!tips) return;
  // Closing the tip is what brings the box back, so the box is hidden only once a tip has been
  // opened.
  tips->RegisterCloseCallBack([] { Raise(ShowBoxEvent()); });
  tips->ShowTip("OPEN_BOX_NOT_FOR_SALE", true);
  tips->Show();
  Raise(HideBoxEvent());
}

void UIOpenBoxForm::OfferLevel(std::optional<int> coins_short) {
  auto* tips = OpenForm<UIPlayTipsForm>("UIPlayTipsForm");
  if (!tips) return;
  // Closing this tip also leaves the box screen. The form may be gone by then, so the callback
  // holds a Ref and tests it. isShowStartLevel is set before Close, so it already holds while the
  // form closes.
  tips->RegisterCloseCallBack([self = Ref(this)] {
    if (!self) return;
    Raise(ShowBoxEvent());
    self->isShowStartLevel = true;
    self->Close();
    ReturnToHouse();
  });
  if (coins_short) {
    const std::string text = MK_TranslateManager::Instance()->Translate("OPEN_BOX_NOT_ENOUGH_COIN");
    tips->ShowTip(MK_TranslateManager::SetParam(text, "COIN", std::to_string(*coins_short)), false);
  }
  tips->Show();
  Raise(HideBoxEvent());
}

}  // namespace Quillo::UI

/*
 * Runs the shop's two views and the animation between them. Tiles enter and leave one after
 * another, and a single tween, after_out_, holds what follows once they have left: the next view's
 * entrance or the real close. ViewState names the view to show, while PlayOut is told which one is
 * leaving. Taps on a package go to StageIAPUtility with the form's PayOrigin.
 */
#include "services/store/store_form.h"

#include "collection/view/events.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "services/ads/monetization.h"
#include "services/analytics/analytics_utility.h"
#include "services/rewards/watch_ad_form.h"
#include "services/store/purchases.h"
#include "services/store/store_events.h"
#include "ui/ui_events.h"

namespace Quillo::UI {

using Fendl::Analytics::MK_AnalyticsUtility;
using Fendl::Analytics::PlayerShopResult;

REGISTER_COMPONENT(UIStoreForm);

void UIStoreForm::OnEnable() {
  Listen<PurchaseSubscriptionEvent>(this, &UIStoreForm::CheckVideoButton);
  PlayIn();
}

void UIStoreForm::OnDisable() { OrvaneEventManager::RemoveListener<PurchaseSubscriptionEvent>(this); }

void UIStoreForm::Init() {
  for (const auto* cells : {&MainViewPackageCells, &FullViewPackageCells}) {
    // The product id is read from the cell at the tap, not copied here.
    for (UIStoreCellBase* cell : *cells)
      cell->InitStoreProduct([this, cell] { OnPackageButton(cell->ProductID); });
  }
  MoreCell->InitStoreProduct([this] { OnMoreButton(); });
  IsInited = true;
}

void UIStoreForm::Show() {
  UIFormBase::Show();
  if (!IsInited) Init();
  // Handed on at each Show, so the membership form opened from this cell reports the same origin
  // as the store.
  SubscribeCell->ChangePayOrigin(PayOrigin);
  ComeToFront();
  MK_AnalyticsUtility::Player_Shop(PlayerShopResult::OpenSuccess);
}

void UIStoreForm::Refocus() {
  UIFormBase::Refocus();
  ComeToFront();
}

void UIStoreForm::ComeToFront() {
  is_closing_ = false;
  Shelves->Interactable = true;
  // Calls off a close or a view change still waiting; otherwise its callback would run on the form
  // just brought back.
  after_out_.Kill();
  ViewState = StoreState::MainView;
  PlayIn();
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  Raise(ChooseHouseFormUIOutEvent());
  Raise(OpenBoxFormOutEvent());
}

void UIStoreForm::Close() {
  // Only the first call gets through. ComeToFront clears the flag when the form is used again.
  if (std::exchange(is_closing_, true)) return;
  Shelves->Interactable = false;
  PlayOut(ViewState, [this] {
    UIFormBase::Close();
    if (ShowMainWhenClose) Raise(ChangeStatusBarEvent(StatusBarState::In));
  });
  MK_AnalyticsUtility::Player_Shop(PlayerShopResult::ClickClose);
  // Back to the default at once, so that this origin does not carry over to the next opening.
  PayOrigin = ::PayOrigin::click_shop;
}

void UIStoreForm::PostOutAnim() {
  // Read before the base call, so that nothing done there can alter the choice. A form that is
  // only covered keeps its callback and raises no events.
  const bool is_covered = isCover;
  UIFormBase::PostOutAnim();
  if (is_covered) return;
  // The member is emptied before the call, so the callback may set a new one without losing it.
  if (const auto callback = std::exchange(CloseCallBack, {})) callback();
  Raise(ChooseHouseFormUIInEvent());
  Raise(OpenBoxFormInEvent());
}

void UIStoreForm::CheckVideoButton() {
  const bool has_free_coins =
      Monetization::MonetizationUtility::IsReadyForPlacement(UIWatchADForm::Placement());
  WatchAdCell->Init();
  WatchAdCell->Object()->SetActive(has_free_coins);
  WatchAdPosStoreCell->Object()->SetActive(!has_free_coins);
}

void UIStoreForm::OnPackageButton(const std::string& productId) {
  StageIAP::StageIAPUtility::Purchase(productId, PayOrigin);
  MK_AnalyticsUtility::Player_Purchase(productId);
}

void UIStoreForm::OnMoreButton() {
  if (ViewState == StoreState::FullView) return;
  ChangeState(StoreState::FullView);
  MK_AnalyticsUtility::Player_Shop(PlayerShopResult::ClickMore);
}

void UIStoreForm::ChangeState(StoreState state) {
  // ViewState changes at once, while the old tiles are still leaving, which is why PlayOut gets
  // the old state by name.
  const StoreState old_state = std::exchange(ViewState, state);
  if (state == old_state) return PlayIn();
  PlayOut(old_state, [this] { PlayIn(); });
}

std::vector<StoreTile*> UIStoreForm::TilesOf(StoreState view) const {
  std::vector<StoreTile*> tiles;
  for (StoreTile* cell : view == StoreState::MainView ? MainViewPackageCells : FullViewPackageCells) {
    const bool is_replaced = cell == WatchAdPosStoreCell.Get() && !cell->Object()->IsActiveSelf();
    tiles.push_back(is_replaced ? WatchAdCell.Get() : cell);
  }
  return tiles;
}

void UIStoreForm::PlayIn() {
  const bool is_main = ViewState == StoreState::MainView;
  MainView->SetActive(is_main);
  FullView->SetActive(!is_main);
  // Settles which of the two cells is active before TilesOf looks.
  if (is_main) CheckVideoButton();
  int index = 0;
  // At 0.08 s apart the third tile starts after 0.16 s, and the More cell follows the last.
  for (StoreTile* tile : TilesOf(ViewState)) tile->PlayInAnim(index++, InAnimIntervalTime);
  if (is_main) MoreCell->PlayInAnim(index, InAnimIntervalTime);
}

void UIStoreForm::PlayOut(StoreState view, std::function<void()> then) {
  const std::vector<StoreTile*> tiles = TilesOf(view);
  const int count = static_cast<int>(tiles.size());
  // The last tile leaves first: of four, the first waits three intervals and the last none.
  for (int i = 0; i < count; ++i) tiles[i]->PlayOutAnim(count - 1 - i, OutAnimIntervalTime);
  const bool is_main = view == StoreState::MainView;
  if (is_main) MoreCell->PlayOutAnim(0, OutAnimIntervalTime);

  // With the default times and four tiles, the main view waits 0.25 + 4 × 0.05 = 0.45 s and the
  // full view 0.40 s.
  const int intervals = is_main ? count : count - 1;
  after_out_.Kill();
  after_out_ =
      Tweens::Delay(this, OutAnimTime + OutAnimIntervalTime * static_cast<float>(intervals), std::move(then));
}

}  // namespace Quillo::UI

/*
 * Fills the store's cells from the product sheet and binds their buttons. The pack cells build on
 * one another through InitStoreProduct: the base binds the button, the small pack adds the sheet
 * row, coins and price, and the big pack adds a name and the counts of other items. The subscribe
 * and free coin cells sell nothing themselves and open other forms instead.
 */
#include "services/store/store_cells.h"

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/scene/registry.h"
#include "services/ads/monetization.h"
#include "services/rewards/reward_form.h"
#include "services/store/store_events.h"
#include "services/store/subscribe_form.h"
#include "ui/common_functions.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Monetization::EPlacement;
using Torvik::Construct::ProductDateManager;

constexpr std::string_view kLogTag = "[UIStoreBigPackCell]";

void OfferFreeCoins(EPlacement placement) {
  // The placement only decides whether a video is ready; the form opened is the same for each.
  if (!Monetization::MonetizationUtility::IsReadyForPlacement(placement)) return WarnOfNoVideo();
  ShowForm("UIWatchADForm");
}

}  // namespace

REGISTER_COMPONENT(UIStoreCellBase);
REGISTER_COMPONENT(UIStoreSmallPackCell);
REGISTER_COMPONENT(UIStoreBigPackCell);
REGISTER_COMPONENT(UIStoreSubscribeCell);
REGISTER_COMPONENT(UIStoreWatchAdCell);

const Config::StoreConfigData* FindOffer(const std::string& productId) {
  const auto* row = ProductDateManager::Instance()->GetStoreConfigData(productId);
  if (!row) Log::Error("{} StoreConfigData is null ! {}", kLogTag, productId);
  return row;
}

void StoreTile::SetIn(bool is_in, float delay) {
  Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  // Drops a change still waiting, so that a late "in" cannot overtake a newer "out".
  pending_.Kill();
  pending_ = Tweens::Delay(this, delay, [animator, is_in] { animator->SetBool("IsIn", is_in); });
}

void UIStoreCellBase::InitStoreProduct(std::function<void()> buyAction) {
  // Cleared first, so that a second call replaces the buy action instead of adding another that
  // would run on the same tap.
  BuyButton->OnClick.Clear();
  BuyButton->OnClick.Add(this, std::move(buyAction));
  BuyButton->OnClick.Add(this, CommonFunctions::ButtonSound);
}

void UIStoreSmallPackCell::InitStoreProduct(std::function<void()> buyAction) {
  config = FindOffer(ProductID);
  // Leaves before the button is bound; config stays null, which UIStoreBigPackCell checks in turn.
  if (!config) return;
  ShowContents();
  PriceText->Value = ProductDateManager::Instance()->GetStoreProductPrice(ProductID);
  UIStoreCellBase::InitStoreProduct(std::move(buyAction));
}

void UIStoreSmallPackCell::ShowContents() {
  const std::vector<int>& ids = config->ItemId;
  const std::vector<int>& counts = config->ItemCount;
  // On a mismatch the counts are left as they are, but the caller goes on to set the price and
  // bind the button.
  if (ids.size() != counts.size()) {
    return Log::Error("{} {} Item id and count is Different ! ItemId: {} ItemCount: {}", kLogTag, ProductID,
                      ids.size(), counts.size());
  }
  // Coins take no position: for ids {coin, 7, 9}, item 7 is shown at position 0 and item 9 at 1.
  for (size_t i = 0, position = 0; i < ids.size(); ++i) {
    if (ids[i] == static_cast<int>(ItemId::Coin)) {
      CoinCountText->Value = std::to_string(counts[i]);
    } else {
      ShowItem(position++, ids[i], counts[i]);
    }
  }
}

void UIStoreSmallPackCell::ShowItem(size_t /*position*/, int id, int /*count*/) {
  Log::Error("{} {} Item  is not Show on view! {}", kLogTag, id, ProductID);
}

void UIStoreBigPackCell::InitStoreProduct(std::function<void()> buyAction) {
  UIStoreSmallPackCell::InitStoreProduct(std::move(buyAction));
  if (config) PackNameText->Value = config->Name;
}

void UIStoreBigPackCell::ShowItem(size_t position, int /*id*/, int count) {
  // Items beyond the texts are left out without a log: with two texts, the one at position 2 is
  // not shown.
  if (position < ItemTextList.size()) ItemTextList[position]->Value = fmt::format("×{}", count);
}

void UIStoreSubscribeCell::InitStoreProduct(std::function<void()>) {
  // Binds the button without the base, so the click sound is played by OnSubscriptBtn.
  BuyButton->OnClick.Clear();
  BuyButton->OnClick.Add(this, [this] { OnSubscriptBtn(); });
}

void UIStoreSubscribeCell::OnSubscriptBtn() {
  CommonFunctions::ButtonSound();
  if (auto* form = OpenForm<UISubscribeForm>("UISubscribeForm")) {
    form->ChangePayOrigin(PayOrigin);
    form->Show();
  }
}

// Buying a membership swaps the video side for the member side at once.
void UIStoreWatchAdCell::OnEnable() { Listen<PurchaseSubscriptionEvent>(this, &UIStoreWatchAdCell::Init); }

void UIStoreWatchAdCell::Init() {
  const bool is_member = Torvik::Construct::MK_UserInfoManager::Instance()->IsNoAD();
  Reward->SetActive(is_member);
  AD->SetActive(!is_member);
}

void UIStoreWatchAdCell::OnAdBtn() { OfferFreeCoins(EPlacement::FreeCoins); }

void UIStoreWatchAdCell::OnRewardBtn() { OfferFreeCoins(EPlacement::AllFreeCoins); }

}  // namespace Quillo::UI

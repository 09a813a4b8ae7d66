/*
 * Carries a purchase from the tap to the granted items. Purchase finds the product, sets the busy
 * flag and sends the platform's id to the client, whose callback leads to OnCompleted with a
 * receipt and to OnCancelled without one. OnCompleted passes over repeated orders, grants the
 * items, starts a membership if one was sold, then counts and reports the payment. Both endings go
 * through Finish, which unlocks input and clears the flag so that another purchase can begin.
 */
#include "services/store/purchases.h"

#include <set>

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "puzzle/core/level/level_manager.h"
#include "services/analytics/analytics_utility.h"
#include "services/clients.h"
#include "services/rewards/item_lists.h"
#include "services/rewards/reward_form.h"
#include "services/store/memberships.h"
#include "services/store/store_events.h"
#include "services/store/store_form.h"
#include "ui/ui_manager.h"

namespace Quillo::StageIAP {
namespace {

using namespace Torvik::Construct;
using namespace UI;
using Fendl::Analytics::MK_AnalyticsUtility;

// ProductType values that lead to the item grant; PurchaseSuccessToAddItem passes over other
// types.
constexpr int kConsumable = 0;
constexpr int kLasting = 1;

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }
Services::PurchaseClient& Client() { return *Services::Clients::InUse().purchases; }

void Join(const Membership& membership, const Services::Receipt& receipt) {
  // The receipt's own expiry wins. Without one the membership's term is added to the purchase
  // date, so 7 days bought on the 1st end on the 8th. With no term either, the period ends as it
  // begins.
  const SubscriptionPeriod period{
      receipt.purchase_date,
      receipt.expiry_date.value_or(receipt.purchase_date + membership.term.value_or(std::chrono::days()))};
  // A senior membership is recorded without the period; only the weekly and monthly ones have an
  // end to keep.
  switch (membership.type) {
    case SubscribeType::SeniorMember:
      return Profile().PurchaseSeniorMember();
    case SubscribeType::WeeklyMember:
      return Profile().PurchaseWeeklyMember(period);
    case SubscribeType::MonthlyMember:
      return Profile().PurchaseMonthlyMember(period);
  }
}

}  // namespace

void StageIAPUtility::Purchase(const std::string& productId, PayOrigin origin) {
  if (_isDealingIAPs) return;
  const StoreInfo* product = ProductDateManager::Instance()->GetStoreInfo(productId);
  if (!product) {
    Log::Error("{} store info not find!", productId);
    // The busy flag is not set yet, but the caller may have locked input, as
    // UISubscribeForm::Subscribe does, and OnCancelled releases it.
    return OnCancelled();
  }
  // Set before Buy, so that a callback run from inside Buy has its Finish come last. Set
  // afterwards, the flag would stay on and block later purchases.
  _isDealingIAPs = true;
  Client().Buy(product->ProductIdChannel(), [origin](const std::optional<Services::Receipt>& receipt) {
    receipt ? OnCompleted(*receipt, {origin}) : OnCancelled();
  });
}

void StageIAPUtility::OnCompleted(const Services::Receipt& receipt, ExtraData extra) {
  // The insert fails for an order id already in the set. Such a repeat still unlocks input, but
  // grants, counts and reports nothing.
  if (!OfThisRun<std::set<std::string>>().insert(receipt.order_id).second) return Finish();

  PurchaseSuccessToAddItem(receipt.platform_id, receipt.order_id, extra);
  const StoreInfo* product = ProductDateManager::Instance()->GetStoreInfoByRealId(receipt.platform_id);
  if (!product) return;
  if (const Membership* membership = Membership::SoldAs(product->ProductId)) {
    Join(*membership, receipt);
    // Raised after Join, because listeners such as UISubscribeForm read the membership from the
    // profile at once.
    Raise(PurchaseSubscriptionEvent());
  }

  // Must be read before UpdateUserPurchasData adds one to the count, or no payment would be
  // reported as the first.
  const bool is_first = Profile().TotalPayTimes() == 0;
  UpdateUserPurchasData(*product);
  MK_AnalyticsUtility::PayRecharge(receipt.order_id, receipt.platform_id, extra.origin,
                                   MK_GameLevelManager::CurrentLevel(), is_first,
                                   GetLocalizedPrice(*product).amount);
  MK_AnalyticsUtility::UpdatePaymentProperties();
}

void StageIAPUtility::OnCancelled() {
  Finish();
  ShowForm("UIPurchaseCanceledForm");
}

void StageIAPUtility::Finish() {
  Raise(UIManager::UnlockEvent);
  _isDealingIAPs = false;
}

void StageIAPUtility::PurchaseSuccessToAddItem(const std::string& platformId, const std::string& orderId,
                                               ExtraData extra) {
  // Comes before the checks below, so an unknown product or another type still leaves input
  // unlocked and the flag clear.
  Finish();
  const StoreInfo* product = ProductDateManager::Instance()->GetStoreInfoByRealId(platformId);
  if (!product) return Log::Error("{} store info not find!", platformId);
  const int type = product->PurchaseConfig->ProductType;
  if (type == kConsumable || type == kLasting) ProcessPurchaseConsumable(*product, orderId, extra);
}

void StageIAPUtility::ProcessPurchaseConsumable(const StoreInfo& product, const std::string& orderId,
                                                ExtraData extra) {
  ProcessSuccessAddReward(product, orderId, ItemSource::res_purchase, /*showReward=*/true, extra);
}

void StageIAPUtility::ProcessSuccessAddReward(const StoreInfo& product, const std::string& orderId,
                                              ItemSource source, bool showReward, ExtraData extra) {
  const std::vector<ItemGroup> items = PairItems(product.StoreConfig->ItemId, product.StoreConfig->ItemCount);
  // A product without items is still counted and the store refreshed, but no reward is shown and
  // no PurchaseFinishEvent follows.
  if (items.empty()) {
    Raise(UIManager::UnlockEvent);
    CompleteSuccessAddReward(orderId, product.ProductId, source, extra);
    return Log::Warning("ProcessSuccessAddReward with no itemList");
  }
  const auto on_added = [&] {
    Raise(UIManager::LockEvent);
    MK_AnalyticsUtility::RewardGet(Fendl::Analytics::RewardSource::res_purchase, orderId, items);
    if (showReward) UIRewardForm::Present(items);
    Raise(UIManager::UnlockEvent);
    // The purchase is counted and saved before PurchaseFinishEvent goes out, so its listeners find
    // the profile up to date.
    CompleteSuccessAddReward(orderId, product.ProductId, source, extra);
    Raise(PurchaseFinishEvent());
  };
  const auto on_failed = [] {
    Raise(UIManager::UnlockEvent);
    Log::Error("ProcessSuccessAddReward AddItems failed");
  };
  Profile().AddItems(items, on_added, on_failed, /*isPayCoin=*/true);
}

void StageIAPUtility::CompleteSuccessAddReward(const std::string& /*orderId*/, const std::string& productId,
                                               ItemSource, ExtraData) {
  ProcessSuccessNormal(productId);
  Raise(RefreshStoreViewEvent());
}

void StageIAPUtility::ProcessSuccessNormal(const std::string& productId) {
  // Counts this one product; the totals over all products are kept by DealPlayerData.
  Profile().AddStorePayTimes(productId);
  Profile().SaveData();
}

int StageIAPUtility::DealPlayerData(const StoreInfo& product) {
  // The sheet's dollar price in cents, so 499 adds $4.99, whatever currency was paid. The
  // localized price goes only to analytics.
  const int cents = product.StoreConfig->PriceUSD;
  Profile().AddTotalPayAmount(cents);
  Profile().AddTotalPayTimes(1);
  Profile().SetLatestPaidTime();
  Profile().SaveData();
  return cents;
}

std::map<ItemId, int> StageIAPUtility::GetRewardDic(const std::vector<int>& ids,
                                                    const std::vector<int>& counts) {
  std::map<ItemId, int> totals;
  // A repeated id is summed: ids {1, 2, 1} with counts {5, 1, 3} give 8 of item 1 and 1 of item 2.
  for (const ItemGroup& item : PairItems(ids, counts)) totals[item.ID] += item.Count;
  return totals;
}

Services::LocalizedPrice StageIAPUtility::GetLocalizedPrice(const StoreInfo& product) {
  return GetLocalizedPrice(product.ProductIdChannel());
}

Services::LocalizedPrice StageIAPUtility::GetLocalizedPrice(const std::string& platformId) {
  return Client().PriceOf(platformId);
}

}  // namespace Quillo::StageIAP

#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/item_id.h"
#include "services/analytics/analytics_types.h"

namespace Services {
struct LocalizedPrice;
struct Receipt;
}  // namespace Services

namespace Torvik::Construct {
struct StoreInfo;
enum class ItemSource { res_purchase };
}  // namespace Torvik::Construct

namespace Quillo::StageIAP {

/// Buys the store's products, and hands over what was bought.
class StageIAPUtility {
 public:
  using StoreInfo = Torvik::Construct::StoreInfo;
  using ItemSource = Torvik::Construct::ItemSource;
  /// What travels with a purchase.
  struct ExtraData {
    PayOrigin origin = PayOrigin::none;
  };

  /// By the game's own product id. However it ends, input is unlocked. Ignored while another is under way.
  static void Purchase(const std::string& productId, PayOrigin origin);

  /// Grants the items of a product, by its id at the platform. A subscription has none.
  static void PurchaseSuccessToAddItem(const std::string& platformId, const std::string& orderId,
                                       ExtraData extra);
  static void ProcessPurchaseConsumable(const StoreInfo& product, const std::string& orderId,
                                        ExtraData extra);
  static void ProcessSuccessAddReward(const StoreInfo& product, const std::string& orderId, ItemSource source,
                                      bool showReward, ExtraData extra);
  static void CompleteSuccessAddReward(const std::string& orderId, const std::string& productId,
                                       ItemSource source, ExtraData extra);
  static void ProcessSuccessNormal(const std::string& productId);

  /// Both count the payment in the profile. The second gives the price, in cents.
  static void UpdateUserPurchasData(const StoreInfo& product) { DealPlayerData(product); }
  static int DealPlayerData(const StoreInfo& product);

  /// The total for each item.
  static std::map<ItemId, int> GetRewardDic(const std::vector<int>& ids, const std::vector<int>& counts);
  static Services::LocalizedPrice GetLocalizedPrice(const StoreInfo& product);
  static Services::LocalizedPrice GetLocalizedPrice(const std::string& platformId);

  /// A purchase is under way.
  static inline ThisRun<bool> _isDealingIAPs{false};

 private:
  static void OnCompleted(const Services::Receipt& receipt, ExtraData extra);
  static void OnCancelled();
  static void Finish();
};

}  // namespace Quillo::StageIAP

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/economy_sheets.h"
#include "data/sheets/game_sheets.h"
#include "foundation/singleton.h"
#include "services/ads/placement.h"

namespace Torvik::Construct {

/// The daily bonus's weeks, and the notifications.
class ActivityDateManager : public SimpleSingleton<ActivityDateManager> {
 public:
  void Init() override;
  void InitDailyBonusDate();
  void InitNotificationsDate();

  /// By position, from 1. Out of range is an error in the log, and the first row. Null when there is none.
  const Config::DailyBonusConfigData* GetDailyBonusConfigByIndex(int index) const;
  const Config::NotificationsData* GetNotificationsByID(int id) const;

  const Config::DailyBonusConfigSheet* DailyBonusConfigSheet = nullptr;
  const Config::NotificationsSheet* NotificationsSheet = nullptr;
};

/// The limits and rewards of each advertisement placement.
class AdvertisementDateManager : public SimpleSingleton<AdvertisementDateManager> {
 public:
  void Init() override { InitAdvertisementDate(); }
  void InitAdvertisementDate();

  /// A missing row is an error in the log, and null.
  const Config::AdvertisementConfigData* GetAdvertisementConfigData(
      Quillo::Monetization::EPlacement placementId) const;
  const Config::AdvertisementConfigData* GetAdvertisementConfigData(std::string_view id) const;

  const Config::AdvertisementConfigSheet* AdvertisementConfigSheet = nullptr;
};

/// A product that both the game's store and the app store know.
struct StoreInfo {
  /// Its id in the app store.
  const std::string& ProductIdChannel() const { return PurchaseConfig->ProductIdGP; }

  std::string ProductId;
  const Config::StoreConfigData* StoreConfig = nullptr;
  const Config::PurchaseConfigData* PurchaseConfig = nullptr;
};

/// The store's products. A look-up that finds nothing gives null.
class ProductDateManager : public SimpleSingleton<ProductDateManager> {
 public:
  void Init() override;
  void InitPurchaseDate();
  void InitStoreDate();

  const Config::PurchaseConfigData* GetPurchaseConfigData(std::string_view productId) const;
  std::vector<const Config::PurchaseConfigData*> GetPurchaseConfigDataList() const;
  const Config::StoreConfigData* GetStoreConfigData(std::string_view productId) const;
  std::vector<const Config::StoreConfigData*> GetStoreConfigDataList() const;
  const std::vector<StoreInfo>& GetStoreInfoList() const { return StoreInfoList; }
  const StoreInfo* GetStoreInfo(std::string_view productId) const;
  /// By the id in the app store.
  const StoreInfo* GetStoreInfoByRealId(std::string_view productId) const;
  /// "$4.99". An unknown product is an error in the log, and an empty text.
  std::string GetStoreProductPrice(std::string_view productId) const;
  /// The app store's own price text, which is not known here.
  std::optional<std::string> GetProductPriceString(std::string_view /*productId*/) const {
    return std::nullopt;
  }

  const Config::PurchaseConfigSheet* PurchaseConfigSheet = nullptr;
  std::vector<StoreInfo> StoreInfoList;
  const Config::StoreConfigSheet* StoreConfigSheet = nullptr;
};

}  // namespace Torvik::Construct

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/csv_sheet.h"

namespace Config {

/// Something that the inventory can hold. An id without a row cannot be added.
struct ItemBaseInfoData : SheetRow<ItemBaseInfoData> {
  int ItemId = 0;
  std::string Name;
  std::string Desc;
  int Price = 0;
  std::string Icon;
  int Type = 0;
  int SubType = 0;
  bool IsSuper = false;
  std::vector<int> ItemContent;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price"};

  REFLECT(ItemBaseInfoData, (), ItemId, Name, Desc, Price, Icon, Type, SubType, IsSuper, ItemContent)
};

struct ItemBaseInfoSheet : CSVSheet<ItemBaseInfoSheet, ItemBaseInfoData, &ItemBaseInfoData::ItemId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Item/ItemBaseInfo";
  const ItemBaseInfoData* GetItemBaseInfoData(int ItemId) const { return Find(ItemId); }
};

/// An item that stands for the contents of a bonus.
struct SuperItemInfoData : SheetRow<SuperItemInfoData> {
  int ItemId = 0;
  int BonusId = 0;

  REFLECT(SuperItemInfoData, (), ItemId, BonusId)
};

struct SuperItemInfoSheet : CSVSheet<SuperItemInfoSheet, SuperItemInfoData, &SuperItemInfoData::ItemId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Item/SuperItemInfo";
  const SuperItemInfoData* GetSuperItemInfoData(int ItemId) const { return Find(ItemId); }
};

/// An offer paid in coins. One that costs nothing is a gift.
struct PurchaseInfoData : SheetRow<PurchaseInfoData> {
  std::string PurchaseId;
  std::string Name;  ///< a text id, as is `Desc`
  std::string Desc;
  int Type = 0;
  int GoldCost = 0;
  int BonusId = 0;
  std::string Icon;

  REFLECT(PurchaseInfoData, (), PurchaseId, Name, Desc, Type, GoldCost, BonusId, Icon)
};

struct PurchaseInfoSheet : CSVSheet<PurchaseInfoSheet, PurchaseInfoData, &PurchaseInfoData::PurchaseId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Economy/PurchaseInfo";
  const PurchaseInfoData* GetPurchaseInfoData(std::string_view PurchaseId) const { return Find(PurchaseId); }
};

/// One line of a bonus.
struct BonusItemInfoData : SheetRow<BonusItemInfoData> {
  int BonusId = 0;
  int ItemId = 0;
  int Quantity = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Quantity"};

  REFLECT(BonusItemInfoData, (), BonusId, ItemId, Quantity)
};

struct BonusItemInfoSheet : CSVSheet<BonusItemInfoSheet, BonusItemInfoData, &BonusItemInfoData::BonusId,
                                     std::vector<const BonusItemInfoData*>> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Item/BonusItemInfo";
  /// All lines of the bonus, in file order.
  const std::vector<const BonusItemInfoData*>* GetBonusItemInfoData(int BonusId) const {
    return FindEntry(BonusId);
  }
};

/// The offer of extra moves.
struct BuyStepsData : SheetRow<BuyStepsData> {
  int BuyTimes = 0;
  int GoldCost = 0;
  int Steps = 0;
  int Bonus = 0;
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"GoldCost", "Steps"};

  REFLECT(BuyStepsData, (), BuyTimes, GoldCost, Steps, Bonus, Desc)
};

struct BuyStepsSheet : CSVSheet<BuyStepsSheet, BuyStepsData, &BuyStepsData::BuyTimes> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Item/BuySteps";
  const BuyStepsData* GetBuyStepsData(int BuyTimes) const { return Find(BuyTimes); }
};

/// A product of the store, and what it grants.
struct StoreConfigData : SheetRow<StoreConfigData> {
  std::string ProductId;
  std::string Name;
  std::string Desc;
  std::vector<int> ItemId;
  std::vector<int> ItemCount;
  int PriceUSD = 0;  ///< cents
  bool Enable = false;
  int Icon = 0;
  std::string Tag;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"ItemCount", "PriceUSD"};

  REFLECT(StoreConfigData, (), ProductId, Name, Desc, ItemId, ItemCount, PriceUSD, Enable, Icon, Tag)
};

struct StoreConfigSheet : CSVSheet<StoreConfigSheet, StoreConfigData, &StoreConfigData::ProductId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Economy/StoreConfig";
  const StoreConfigData* GetStoreConfigData(std::string_view ProductId) const { return Find(ProductId); }
};

/// A product as the app store knows it.
struct PurchaseConfigData : SheetRow<PurchaseConfigData> {
  std::string ProductId;
  int ProductType = 0;  ///< 0 consumable, 1 lasting, 2 subscription
  std::string ProductIdGP;
  std::string ProductIdAS;
  int ProductPosition = 0;

  REFLECT(PurchaseConfigData, (), ProductId, ProductType, ProductIdGP, ProductIdAS, ProductPosition)
};

struct PurchaseConfigSheet
    : CSVSheet<PurchaseConfigSheet, PurchaseConfigData, &PurchaseConfigData::ProductId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Economy/PurchaseConfig";
  const PurchaseConfigData* GetPurchaseConfigData(std::string_view ProductId) const {
    return Find(ProductId);
  }
};

/// A placement's limits and rewards. A limit of 0 is no limit.
struct AdvertisementConfigData : SheetRow<AdvertisementConfigData> {
  std::string ID;  ///< the name of an `EPlacement`
  int UnlockLevel = 0;
  int DailyLimit = 0;
  int CDTime = 0;  ///< seconds between two shows
  int GlobalLimit = 0;
  std::vector<int> ItemId;
  std::vector<int> ItemCount;

  /// Never below 0. A `DailyLimit` below 0 holds from a day's first show on, so that one show a day is let
  /// through; a `GlobalLimit` of 0 or less means no limit.
  static constexpr std::string_view kCounts[] = {"CDTime", "ItemCount"};

  REFLECT(AdvertisementConfigData, (), ID, UnlockLevel, DailyLimit, CDTime, GlobalLimit, ItemId, ItemCount)
};

struct AdvertisementConfigSheet
    : CSVSheet<AdvertisementConfigSheet, AdvertisementConfigData, &AdvertisementConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Economy/AdvertisementConfig";
  const AdvertisementConfigData* GetAdvertisementConfigData(std::string_view ID) const { return Find(ID); }
};

}  // namespace Config

/*
 * Loads the game's CSV sheets through the config manager and answers look-ups in them by position,
 * id or store product. Each manager holds plain pointers to its sheets, null until its Init has
 * run, and the getters use them directly, so Init has to come first. A sheet without a file is
 * logged and loading goes on. The store part also joins two sheets into StoreInfoList, whose
 * entries point back at the rows of both.
 */
#include "data/sheet_accessors.h"

#include "data/lookup.h"
#include "data/sheets/config_manager.h"

namespace Torvik::Construct {
namespace {

void ReportLoadFailure(std::string_view sheet_name) { Log::Error("[{0}] Load {0} Fail!", sheet_name); }

// The sheet is used at once even when its file is missing, so LoadCSVSheet has to return one in
// either case; HasFile tells the two apart.
template <class Sheet>
void Load(const Sheet*& sheet, std::string_view name) {
  sheet = MK_ConfManager::Instance()->LoadCSVSheet<Sheet>();
  if (!sheet->HasFile()) ReportLoadFailure(name);
}

// Takes the rows by reference and loops by reference, so the pointers lead to the sheet's own rows
// and not to copies that end with the call.
template <class Row>
std::vector<const Row*> ListOf(const std::vector<Row>& rows) {
  std::vector<const Row*> list;
  for (const Row& row : rows) list.push_back(&row);
  return list;
}

}  // namespace

void ActivityDateManager::Init() {
  InitDailyBonusDate();
  InitNotificationsDate();
}

void ActivityDateManager::InitDailyBonusDate() { Load(DailyBonusConfigSheet, "DailyBonusConfigSheet"); }

void ActivityDateManager::InitNotificationsDate() { Load(NotificationsSheet, "NotificationsSheet"); }

const Config::DailyBonusConfigData* ActivityDateManager::GetDailyBonusConfigByIndex(int index) const {
  const auto& weeks = DailyBonusConfigSheet->DataArray;
  // Index 3 reads weeks[2]; index 0, or 5 in a sheet of four weeks, is logged and gets weeks[0].
  if (index >= 1 && index <= std::ssize(weeks)) return &weeks[index - 1];
  ReportLoadFailure("DailyBonusSheet");
  return weeks.empty() ? nullptr : &weeks.front();
}

const Config::NotificationsData* ActivityDateManager::GetNotificationsByID(int id) const {
  // Only an empty sheet is logged; an id missing from a filled one gives null in silence.
  if (NotificationsSheet->DataArray.empty()) ReportLoadFailure("NotificationsSheet");
  return FindBy(NotificationsSheet->DataArray, &Config::NotificationsData::ID, id);
}

void AdvertisementDateManager::InitAdvertisementDate() {
  Load(AdvertisementConfigSheet, "AdvertisementConfigSheet");
}

const Config::AdvertisementConfigData* AdvertisementDateManager::GetAdvertisementConfigData(
    Quillo::Monetization::EPlacement placementId) const {
  return GetAdvertisementConfigData(EnumName(placementId));
}

const Config::AdvertisementConfigData* AdvertisementDateManager::GetAdvertisementConfigData(
    std::string_view id) const {
  const auto& rows = AdvertisementConfigSheet->DataArray;
  if (rows.empty()) {
    ReportLoadFailure("AdvertisementConfigSheet");
    return nullptr;
  }
  const auto* row = FindBy(rows, &Config::AdvertisementConfigData::ID, id);
  if (!row) Log::Error("[AdvertisementConfigSheet] AdvertisementConfigSheet not have {}!", id);
  return row;
}

void ProductDateManager::Init() {
  // Purchases go first, because InitStoreDate looks up each store row in that sheet.
  InitPurchaseDate();
  InitStoreDate();
}

void ProductDateManager::InitPurchaseDate() { Load(PurchaseConfigSheet, "PurchaseConfigSheet"); }

void ProductDateManager::InitStoreDate() {
  Load(StoreConfigSheet, "StoreConfigSheet");
  // A second call rebuilds the list instead of doubling it. Pointers that GetStoreInfo gave out
  // earlier end here.
  StoreInfoList.clear();
  for (const auto& row : StoreConfigSheet->DataArray) {
    // A store row without a purchase row is left out, so ProductIdChannel can follow
    // PurchaseConfig for each entry in the list.
    if (const auto* purchase = GetPurchaseConfigData(row.ProductId)) {
      StoreInfoList.push_back({row.ProductId, &row, purchase});
    } else {
      Log::Error("[StoreInfo] PurchaseConfig {} is null!", row.ProductId);
    }
  }
}

const Config::PurchaseConfigData* ProductDateManager::GetPurchaseConfigData(
    std::string_view productId) const {
  return PurchaseConfigSheet->GetPurchaseConfigData(productId);
}

std::vector<const Config::PurchaseConfigData*> ProductDateManager::GetPurchaseConfigDataList() const {
  return ListOf(PurchaseConfigSheet->DataArray);
}

const Config::StoreConfigData* ProductDateManager::GetStoreConfigData(std::string_view productId) const {
  return StoreConfigSheet->GetStoreConfigData(productId);
}

std::vector<const Config::StoreConfigData*> ProductDateManager::GetStoreConfigDataList() const {
  return ListOf(StoreConfigSheet->DataArray);
}

const StoreInfo* ProductDateManager::GetStoreInfo(std::string_view productId) const {
  return FindBy(StoreInfoList, &StoreInfo::ProductId, productId);
}

const StoreInfo* ProductDateManager::GetStoreInfoByRealId(std::string_view productId) const {
  const auto found = std::ranges::find(StoreInfoList, productId, &StoreInfo::ProductIdChannel);
  return found == StoreInfoList.end() ? nullptr : &*found;
}

std::string ProductDateManager::GetStoreProductPrice(std::string_view productId) const {
  // The price is held in cents: 499 / 100.0 prints as "$4.99", while dividing by a whole 100 would
  // drop the 99.
  if (const auto* row = GetStoreConfigData(productId)) return fmt::format("${:.2f}", row->PriceUSD / 100.0);
  Log::Error("[StoreConfigSheet] No price for the product {}", productId);
  return {};
}

}  // namespace Torvik::Construct

// The profile's advertisement records and payment statistics.

#include "data/lookup.h"
#include "data/profile/user_info_manager.h"
#include "engine/base/random.h"
#include "services/analytics/analytics_utility.h"
#include "services/store/payment_manager.h"

namespace Torvik::Construct {

using Fendl::Analytics::MK_AnalyticsUtility;

// The reference stays valid while further records are appended, because the records sit in a
// deque. Changes made through it are not saved here.
AdUnitRecord& MK_UserInfoManager::GetTimePointAndCount(EAdUnit adUnitId) {
  return FindOrAdd(AdUnitRecords(), &AdUnitRecord::AdUnitType, adUnitId);
}

PlacementRecord& MK_UserInfoManager::GetTimePointAndCount(EPlacement placementId) {
  return FindOrAdd(PlacementRecords(), &PlacementRecord::PlacementType, placementId);
}

// 0 marks a boost not yet drawn. Once drawn, it stays the same over repeated calls until
// `RefreshAdRewardBoost` draws again.
int MK_UserInfoManager::AdRewardBoost() {
  if (Info.AdvertisementData.AdRewardBoost == 0) RefreshAdRewardBoost();
  return Info.AdvertisementData.AdRewardBoost;
}

void MK_UserInfoManager::RefreshAdRewardBoost() { Info.AdvertisementData.AdRewardBoost = GetRandomBoost(); }

int MK_UserInfoManager::GetRandomBoost() {
  return Random::Fresh().Range(static_cast<int>(ItemId::Boost1), static_cast<int>(ItemId::Boost3) + 1);
}

// The first amount that isn't 0 stays as the first payment. Payments of 199 and then 499 cents
// give a total of 698, a first of 199 and a largest of 499.
void MK_UserInfoManager::AddTotalPayAmount(int cent) {
  auto& paid = Info.UserPurchasData;
  paid.TotalPayAmount += cent;
  if (paid.FirstPayAmount == 0) paid.FirstPayAmount = cent;
  paid.MaxSinglePayAmount = std::max(paid.MaxSinglePayAmount, cent);
  paid.DailyPayAmount += cent;
  paid.DailyMaxPayAmount = std::max(paid.DailyMaxPayAmount, paid.DailyPayAmount);
}

void MK_UserInfoManager::AddTotalPayTimes(int count) {
  // Asked before the count rises below; afterwards the first purchase could no longer be told from
  // later ones.
  if (TotalPayTimes() == 0) MK_AnalyticsUtility::AF_FirstPurchase();
  MK_AnalyticsUtility::AF_Purchase();
  Info.UserPurchasData.TotalPayTimes += count;
}

void MK_UserInfoManager::SetLatestPaidTime() {
  auto& paid = Info.UserPurchasData;
  // Compares with the previous payment, so it must run before `LatestPaidTime` is overwritten.
  // Payments at 23:50 and 00:10 UTC count as two days, and a first payment counts too, as 0 lies
  // in 1970.
  if (!TimeUtility::IsSameDayUtc(LatestPaidTime(), TimeUtility::UtcNow())) ++paid.TotalPayDays;
  paid.LatestPaidTime = TimeUtility::Timestamp();
  if (paid.FirstPayTime == 0) paid.FirstPayTime = paid.LatestPaidTime;
}

void MK_UserInfoManager::DeleteStorePayTimes(const std::string& productId) {
  // The check keeps `operator[]` from adding an entry for a product that was never counted.
  if (GetStorePayTimes(productId) != 0) Info.UserPurchasData.StorePayTimes[productId] = 0;
}

int MK_UserInfoManager::GetStorePayTimes(const std::string& productId) const {
  const auto& times = Info.UserPurchasData.StorePayTimes;
  const auto found = times.find(productId);
  return found == times.end() ? 0 : found->second;
}

void MK_UserInfoManager::OnPaySuccess(const std::string& productID) {
  MK_UserPaymentManager::Instance()->OnPaySuccess(productID);
  // Saved after the payment manager has run, so that a record it adds to the list is stored too.
  Info.SavePaymentRecordList();
}

// Without a payment this is the Unix epoch, not an empty value.
DateTime MK_UserInfoManager::LatestPaidTime() const {
  return TimeUtility::DateTimeFromEpochWithSeconds(Info.UserPurchasData.LatestPaidTime);
}

DateTime MK_UserInfoManager::FirstPayTime() const {
  return TimeUtility::DateTimeFromEpochWithSeconds(Info.UserPurchasData.FirstPayTime);
}

}  // namespace Torvik::Construct

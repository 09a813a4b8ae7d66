#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "collection/model/box_type.h"
#include "engine/base/serialize.h"
#include "foundation/prelude.h"
#include "services/ads/placement.h"

// The plain values inside the player's record and settings. Times are Unix seconds, and 0 is never.
// Amounts of money are US cents.

struct MK_UserPaymentRecord {
  int64_t payTime = 0;
  std::string commodityName;
  float price = 0;

  static constexpr std::string_view kNeededFields[] = {"payTime", "commodityName", "price"};

  REFLECT(MK_UserPaymentRecord, (), payTime, commodityName, price)
};

namespace Torvik::Construct {

/// One entry of the inventory.
struct UserItemData {
  static UserItemData Zero(int itemId) { return {itemId, 0}; }

  int itemId = 0;
  int quantity = 0;

  static constexpr std::string_view kNeededFields[] = {"itemId", "quantity"};

  REFLECT(UserItemData, (), itemId, quantity)
};

/// Both are 0 before the first week begins.
struct DailyBonusData {
  int DailyBonusDay = 0;          ///< the day to collect next, 1 to 7
  int DailyBonusConfigIndex = 0;  ///< this week's row of the sheet, from 1

  REFLECT(DailyBonusData, (), DailyBonusDay, DailyBonusConfigIndex)
};

struct UserLoginData {
  int64_t FirstLoginTime = 0;
  int TotalLoginDays = 0;  ///< UTC days on which the game was started
  int64_t LastLoginTime = 0;
  Construct::DailyBonusData DailyBonusData;

  REFLECT(UserLoginData, (), FirstLoginTime, TotalLoginDays, LastLoginTime, DailyBonusData)
};

enum class SubscribeType { SeniorMember = 1, WeeklyMember, MonthlyMember };
REFLECT_ENUM(SubscribeType, SeniorMember, WeeklyMember, MonthlyMember)

/// The period of one membership.
struct VIPData {
  int64_t StartTime = 0;
  int64_t ExpiringTime = 0;  ///< 0 never ends
  int64_t LastPurchaseTime = 0;
  int64_t FirstPurchaseTime = 0;

  REFLECT(VIPData, (), StartTime, ExpiringTime, LastPurchaseTime, FirstPurchaseTime)
};

/// The gift doll that a member was given last.
struct SubscribeMembershipDoll {
  int DollID = 0;
  int SkinRarity = 0;
  int Count = 0;
  std::string UnlockTime;  ///< its month, YYYYMM

  REFLECT(SubscribeMembershipDoll, (), DollID, SkinRarity, Count, UnlockTime)
};

/// Payment statistics, memberships, and what was taken of their benefits.
struct UserPurchasData {
  int64_t TotalPayAmount = 0;
  int TotalPayTimes = 0;
  int64_t LatestPaidTime = 0;
  std::map<std::string, int> StorePayTimes;
  int FirstPayAmount = 0;
  int64_t FirstPayTime = 0;
  int64_t DailyPayAmount = 0;  ///< never reset
  int64_t DailyMaxPayAmount = 0;
  int MaxSinglePayAmount = 0;
  int TotalPayDays = 0;
  std::vector<int> PaymentRecord;
  VIPData SeniorMember;
  VIPData WeeklyMember;
  VIPData MonthlyMember;
  Construct::SubscribeMembershipDoll SubscribeMembershipDoll;
  int MonthlySuperballPurchaseCount = 0;
  int64_t LastMonthlySuperballPurchaseTime = 0;
  int64_t LastFreeItemBoxOpenTime = 0;
  int64_t LastFreeDollBoxOpenTime = 0;

  REFLECT(UserPurchasData, (), TotalPayAmount, TotalPayTimes, LatestPaidTime, StorePayTimes, FirstPayAmount,
          FirstPayTime, DailyPayAmount, DailyMaxPayAmount, MaxSinglePayAmount, TotalPayDays, PaymentRecord,
          SeniorMember, WeeklyMember, MonthlyMember, SubscribeMembershipDoll, MonthlySuperballPurchaseCount,
          LastMonthlySuperballPurchaseTime, LastFreeItemBoxOpenTime, LastFreeDollBoxOpenTime)
};

struct FreeBox {
  BoxType Type = BoxType::Default;
  int64_t LastOpenTime = 0;

  REFLECT(FreeBox, (), Type, LastOpenTime)
};

struct UserItem {
  FreeBox SeniorMembershipFreeBox;
  FreeBox SubscribeMembershipFreeBox;

  REFLECT(UserItem, (), SeniorMembershipFreeBox, SubscribeMembershipFreeBox)
};

/// When each prompt was last shown.
struct PopRecord {
  int64_t LastPopFreeDollBoxTipTime = 0;
  int64_t LastPopFreeItemBoxTipTime = 0;
  int64_t LastRateUsPopTime = 0;
  bool IsRateUs = false;  ///< the player has pressed the rate button

  REFLECT(PopRecord, (), LastPopFreeDollBoxTipTime, LastPopFreeItemBoxTipTime, LastRateUsPopTime, IsRateUs)
};

struct AdUnitRecord {
  Quillo::Monetization::EAdUnit AdUnitType{};
  int64_t LastShowTime = 0;
  int DailyShowCount = 0;

  static constexpr std::string_view kNeededFields[] = {"AdUnitType", "DailyShowCount"};

  REFLECT(AdUnitRecord, (), AdUnitType, LastShowTime, DailyShowCount)
};

struct PlacementRecord {
  Quillo::Monetization::EPlacement PlacementType{};
  int64_t LastShowTime = 0;
  int DailyShowCount = 0;
  int TotalShowCount = 0;

  static constexpr std::string_view kNeededFields[] = {"PlacementType", "DailyShowCount", "TotalShowCount"};

  REFLECT(PlacementRecord, (), PlacementType, LastShowTime, DailyShowCount, TotalShowCount)
};

/// Deques, so that a record stays where it is while others are added.
struct AdvertisementRecord {
  std::deque<AdUnitRecord> AdUnitRecords;
  std::deque<PlacementRecord> PlacementRecords;

  REFLECT(AdvertisementRecord, (), AdUnitRecords, PlacementRecords)
};

struct AdvertisementData {
  Construct::AdvertisementRecord AdvertisementRecord;
  int AdRewardBoost = 0;  ///< the boost that the next video offers; 0 until it is drawn

  REFLECT(AdvertisementData, (), AdvertisementRecord, AdRewardBoost)
};

}  // namespace Torvik::Construct

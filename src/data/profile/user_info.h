#pragma once

#include <list>

#include "data/profile/profile_records.h"
#include "data/stored_record.h"

/// The player's stored record: progress, inventory, logins and purchases.
class MK_UserInfo : public StoredRecord {
 public:
  /// The length of `ItemCostList` and `ItemBuyList`.
  static constexpr size_t kCounterSlots = 8;

  MK_UserInfo();

  /// Starts a new day: zeroes today's counters and counts a login day. The caller checks the calendar.
  void UpdateDayInfos();

  STORED_FIELD(MaxPaidAmount, 0.f);
  STORED_FIELD(PaidAmount, 0.f);
  STORED_FIELD(PaidAmountDailyMax, 0.f);
  STORED_FIELD(PaidAmountToday, 0.f);
  STORED_FIELD(FirstPaidAmount, 0.f);
  STORED_FIELD(PaidNum, 0);
  STORED_FIELD(PaidDays, 0);
  STORED_FIELD(LastPaidDate, std::string());
  STORED_FIELD(FirstPaidDate, std::string());
  STORED_FIELD(UserName, std::string("Name"));
  STORED_FIELD(Level, 1);                      ///< the level to play next
  STORED_FIELD(TotalChallengeTime, 0);         ///< attempts at the current level
  STORED_TIME_FIELD(LifeRecoverStartTime, 0);  ///< 0 while lives are full
  STORED_FIELD(
      ItemDataList,
      std::list<Torvik::Construct::UserItemData>());  ///< a list, so that entries stay where they are
  STORED_FIELD(LoginId, std::string("Tov_"));
  STORED_FIELD(UDID, std::string("1"));  ///< the bound social account
  STORED_FIELD(Email, std::string());
  STORED_FIELD(HasLoginFb, false);
  STORED_FIELD(IsNewUser, true);
  STORED_FIELD(IsPendingFBReward, false);
  STORED_FIELD(IsFirstLoginFb, true);
  STORED_FIELD(InstallDateTick, int64_t{0});
  STORED_FIELD(LastLoginTick, int64_t{0});
  STORED_FIELD(FBLoginTick, int64_t{0});  ///< local time, in 100 ns since the year 1
  STORED_FIELD(LastYear, 0);
  STORED_FIELD(LastDay, 0);  ///< local day of the year of the last daily reset
  STORED_FIELD(ShareCountToday, 0);
  STORED_FIELD(LastNotifLevel, -1);
  STORED_FIELD(LastNotifYear, 0);
  STORED_FIELD(LastNotifDay, 0);
  STORED_FIELD(SessionCount, 0);
  STORED_FIELD(SessionCountToday, 0);
  STORED_FIELD(UnlockHouseCount, 0);
  STORED_FIELD(PlayCount, 0);
  STORED_FIELD(LoginDays, 1);
  STORED_FIELD(LoginBonusDay, 0);
  STORED_FIELD(TotalLoginBonusDay, 0);
  STORED_FIELD(FailedTime, 0);  ///< failures since the last win
  STORED_FIELD(MailReadList, std::vector<int>());
  STORED_FIELD(ItemCostList,
               std::vector<int>(kCounterSlots));  ///< coins spent, then uses of the boosts and tools
  STORED_FIELD(ItemBuyList,
               std::vector<int>(kCounterSlots));  ///< purchases of the boosts, the tools and extra moves
  STORED_FIELD(FinishedTutorial, std::vector<int>());
  STORED_FIELD(BonusLevelUnlocked, std::vector<std::string>());
  STORED_FIELD(BonusLevelFinished, std::vector<std::string>());
  STORED_TIME_FIELD(InfiniteLifeStartTime, 0);
  STORED_FIELD(InfiniteLifeDuration, 0);  ///< seconds
  STORED_FIELD(ABTestId, 0);
  STORED_FIELD(PaymentRecordList, std::vector<MK_UserPaymentRecord>());
  STORED_FIELD(UserAge, -1);  ///< -1 until given
  STORED_FIELD(UserPurchasData, Torvik::Construct::UserPurchasData());
  STORED_FIELD(UserLoginData, Torvik::Construct::UserLoginData());
  STORED_FIELD(AdvertisementData, Torvik::Construct::AdvertisementData());
  STORED_FIELD(UserItem, Torvik::Construct::UserItem());
};

/// The player's stored settings, and when each prompt was last shown.
class MK_UserSetting : public StoredRecord {
 public:
  MK_UserSetting();

  /// Lets any two cells be swapped, match or no match. Never stored.
  static inline ThisRun<bool> FreeSwitch{false};

  STORED_FIELD(Style, 0);
  STORED_FIELD(PanKind, 0);
  STORED_FIELD(MusicVolume, 1.f);
  STORED_FIELD(SeVolume, 1.f);
  STORED_FIELD(IsNotificationOn, true);
  STORED_FIELD(DebugTimeOffset, int64_t{0});  ///< in 100 ns; no clock applies it
  STORED_FIELD(PopRecord, Torvik::Construct::PopRecord());
};

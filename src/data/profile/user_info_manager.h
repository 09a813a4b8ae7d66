#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_id.h"
#include "data/profile/lives.h"
#include "data/profile/user_info.h"
#include "foundation/singleton.h"
#include "foundation/time/time_utility.h"

class MK_UserInfoForPack;
namespace Config {
struct FreeDollsConfigData;
}

namespace Torvik::Construct {

/// A bought period of membership.
struct SubscriptionPeriod {
  DateTime PurchaseDate;
  DateTime ExpireDate;
};

/// The player's profile: inventory, coins, lives, calendar, memberships and statistics.
/// It raises no event when something changes; the screen that made the change does.
///
/// Asking for a quantity makes an inventory entry if there is none, so those readers are not const.
class MK_UserInfoManager : public SimpleSingleton<MK_UserInfoManager> {
 public:
  using EAdUnit = Quillo::Monetization::EAdUnit;
  using EPlacement = Quillo::Monetization::EPlacement;

  static constexpr std::string_view SeniorMembershipFreeBox_Name = "SeniorMembershipFreeBox";
  static constexpr std::string_view SubscribeMembershipFreeBox_Name = "SubscribeMembershipFreeBox";

  MK_UserInfoManager();
  ~MK_UserInfoManager();

  // ---- Starting and saving

  /// Loads both records.
  void Init() override;
  /// Once while loading: equips a new player, catches up on lives and counts the login.
  void PostInit();
  /// Saves both records whole, and flushes the store.
  void SaveData();
  /// Makes the coin counters read the balance again.
  void BroadcastMainInfoChange();
  ::MK_UserInfoForPack* MK_UserInfoForPack();

  // ---- Inventory

  /// Null when there is no entry.
  UserItemData* GetUserItemData(AnyItemId itemId);
  int GetUserItemQuantity(AnyItemId itemId, int defaultValue = 0);
  /// Not saved, unless it makes the entry.
  void SetUserItemData(AnyItemId itemId, int count);
  /// Refuses an id that the item sheet lacks. Lives stop at their maximum.
  void AddItem(AnyItemId addItemId, int addItemQuantity, bool isSave, bool isPayCoin);
  /// Adds a boost or a tool that was bought for coins, and counts the purchase.
  void AddItem(ItemId addItemId, int addItemQuantity);
  /// Succeeds even when a line is refused: a caller that tried again would grant the others twice.
  void AddItems(const std::vector<ItemGroup>& items, const std::function<void()>& onSuccess = {},
                const std::function<void()>& onFailed = {}, bool isPayCoin = false);
  void AddItems(const std::vector<int>& addItemsId, const std::vector<int>& addItemsQuantity,
                const std::function<void()>& onSuccess = {}, const std::function<void()>& onFailed = {},
                bool isPayCoin = false);
  /// False, and nothing is taken, when too few are held.
  bool UseUserItem(AnyItemId itemId, int count);
  /// Uses one of each.
  void UseCostBoost(const std::vector<int>& costBoostId);
  void RecieveItemBonus(int /*bonusId*/) {}
  void ShowPanelSingleGiftPopup(int /*rewardId*/, int /*rewardCount*/, Canvas* /*canvas*/) {}

  bool HasPower(AnyItemId itemId, int count) { return GetUserItemQuantity(itemId) >= count; }
  /// Uses a tool in a level. Does nothing when too few are held.
  void CostPower(AnyItemId itemId, int count);
  void AddPower(AnyItemId itemId, int count);
  /// Not saved.
  void SetPower(AnyItemId itemId, int count);

  int Hammer() { return GetUserItemQuantity(ItemId::Hammer); }
  int BoomHammer() { return GetUserItemQuantity(ItemId::BoomHammer); }
  int ExchangeGlove() { return GetUserItemQuantity(ItemId::ExchangeGlove); }
  void SetHammer(int count) { SetUserItemData(ItemId::Hammer, count); }
  void SetBoomHammer(int count) { SetUserItemData(ItemId::BoomHammer, count); }
  void SetExchangeGlove(int count) { SetUserItemData(ItemId::ExchangeGlove, count); }

  int GeneralBoxTicket() { return GetUserItemQuantity(ItemId::GeneralBoxTicket); }
  int SuperBoxTicket() { return GetUserItemQuantity(ItemId::SuperBoxTicket); }
  int ItemBoxTicket() { return GetUserItemQuantity(ItemId::ItemBoxTicket); }
  bool CostGeneralBoxTicket(int count) { return CostTicket(ItemId::GeneralBoxTicket, count); }
  bool CostSuperBoxTicket(int count) { return CostTicket(ItemId::SuperBoxTicket, count); }
  bool CostItemBoxTicket(int count) { return CostTicket(ItemId::ItemBoxTicket, count); }

  // ---- Coins

  int Coin() { return GetUserItemQuantity(ItemId::Coin); }
  int FreeCoin() { return GetUserItemQuantity(ItemId::FreeCoin); }
  int PayCoin() { return GetUserItemQuantity(ItemId::PayCoin); }
  int TotalCostCoin() const;
  bool HasCoin(int count) { return Coin() >= count; }
  /// How many are missing to pay `count`.
  int CoinDiff(int count);
  /// False, and nothing changes, for 0 and when the balance would go below 0 or overflow.
  bool ModifyCoin(int count);
  bool AddCoin(int count, bool isPayCoin = false);
  /// As much of a reward as the balance has room for: a win's pay near the top is capped, not lost. Gives
  /// what was added.
  int AddCoinUpToTheMost(int count);
  bool CostCoin(int count);
  void SetCoin(int count);

  // ---- Lives

  /// The inventory's entry. Only the life manager writes it.
  int LifeCount() { return GetUserItemQuantity(ItemId::Life); }
  void SetLifeCount(int count) { SetUserItemData(ItemId::Life, count); }
  bool HasLife() { return lives_.LifeCount() > 0; }
  bool IsLifeFull() { return lives_.LifeCount() == GetMaxLifeCount(); }
  /// -1 while lives are infinite.
  int GetLifeCount() { return IsInfiniteLifePeriod() ? -1 : lives_.LifeCount(); }
  int GetMaxLifeCount() const { return lives_.MaxLifeCount(); }
  bool IsInfiniteLifePeriod() const { return lives_.IsInfiniteLifePeriod(); }
  int GetTotalRemainingSec() { return lives_.GetTotalRemainingSec(); }
  std::string FormatLifeRecTime() { return lives_.FormatLifeRecTime(); }
  void CostLife(int cost);
  void AddLife(int AddCount);
  void SetLife(int count);
  void FailedAGame(int cost) { lives_.FailedAGame(cost); }
  /// Not saved.
  void ClearFailedAGame() { Info.FailedTime = 0; }
  void AddInfiniteLifeTime(int time);
  /// Every frame, once loading is done.
  void Tick() { lives_.UpdateLife(); }

  // ---- Logins and the daily bonus

  bool IsNewUser() const { return Info.IsNewUser; }
  /// Before any record is read: a save that has lost its player, who the last good copy says had reached the
  /// main scene, is replaced by that copy, rather than read as a new player's.
  static void KeepPlayerOfLastGood();
  /// The player has reached the main scene, and is new no longer.
  void UpdateIsNewUser();
  /// True once for each new local day.
  bool UpdateLastDay();
  void UpdateLoginData();
  Construct::UserLoginData& UserLoginData() { return Info.UserLoginData; }
  DateTime FirstLoginTime() const;
  DateTime LastLoginTime() const;
  int TotalLoginDays() const { return Info.UserLoginData.TotalLoginDays; }

  int DailyBonusDay() const { return Info.UserLoginData.DailyBonusData.DailyBonusDay; }
  int DailyBonusConfigIndex() const { return Info.UserLoginData.DailyBonusData.DailyBonusConfigIndex; }
  bool IsDailyBonusActive() const;
  /// Whether a reward is waiting. Begins the first week when the bonus has just been unlocked.
  bool IsDailyBonusShow();
  void StartNewDailyBonusLoop();
  /// After the day's reward has been granted.
  void CollectDailyBonus();
  void CheatChangeDailyBonusDay(int day);

  // ---- Memberships

  Construct::UserPurchasData& UserPurchasData() { return Info.UserPurchasData; }
  bool IsInSeniorMember() const;
  bool IsInWeeklyMember() const;
  bool IsInMonthlyMember() const;
  bool IsSubscribe(SubscribeType type) const;
  bool IsNoAD() const { return IsInSeniorMember() || HasFreeItemBox(); }
  bool HasFreeItemBox() const { return IsInWeeklyMember() || IsInMonthlyMember(); }
  /// It never ends.
  void PurchaseSeniorMember();
  void PurchaseWeeklyMember(const SubscriptionPeriod& Data);
  void PurchaseMonthlyMember(const SubscriptionPeriod& Data);
  int64_t WeeklyMemberLastPurchaseTime() const { return Info.UserPurchasData.WeeklyMember.LastPurchaseTime; }
  int64_t WeeklyMemberExpiringTime() const { return Info.UserPurchasData.WeeklyMember.ExpiringTime; }
  int64_t MonthlyMemberLastPurchaseTime() const {
    return Info.UserPurchasData.MonthlyMember.LastPurchaseTime;
  }
  int64_t MonthlyMemberExpiringTime() const { return Info.UserPurchasData.MonthlyMember.ExpiringTime; }
  const Construct::SubscribeMembershipDoll& SubscribeMembershipDoll() const {
    return Info.UserPurchasData.SubscribeMembershipDoll;
  }
  /// Null forgets the gift.
  void SetSubscribeMembershipDoll(const Config::FreeDollsConfigData* data);

  // Each free box opens once in a week, which begins on Sunday at 00:00 UTC.
  bool IsFreeItemBoxUnlock() const;
  bool IsFreeDollBoxUnlock() const;
  /// Negative once the box is free.
  TimeSpan GetFreeItemBoxUnlockTime() const;
  TimeSpan GetFreeDollBoxUnlockTime() const;
  DateTime LastFreeItemBoxOpenTime() const;
  DateTime LastFreeDollBoxOpenTime() const;
  void SetLastFreeItemBoxOpenTime();
  void SetLastFreeDollBoxOpenTime();

  Construct::UserItem& UserItem() { return Info.UserItem; }
  bool HasSeniorMembershipFreeBox() const;
  bool HasSubscribeMembershipFreeBox() const;

  /// None when the tuning sheet does not hold it.
  std::optional<int> SeniorMemberSuperballPrice() const;
  int SeniorMemberSuperballMonthlyLimit() const;
  /// In this UTC month.
  int MonthlySuperballPurchaseCount();
  bool IsMonthlySuperballUnlock();
  void RecordMonthlySuperballPurchase();
  DateTime LastMonthlySuperballPurchaseTime() const;

  // ---- Prompts

  int FreeBoxPopLevelLimit() const;
  /// Each tip may show once in a week.
  bool CouldPopFreeDollBoxTip() const;
  bool CouldPopFreeItemBoxTip() const;
  void SetPopFreeDollBoxTipTime();
  void SetPopFreeItemBoxTipTime();
  DateTime LastPopFreeDollBoxTipTime() const;
  DateTime LastPopFreeItemBoxTipTime() const;

  /// Days between two prompts.
  int RateUsCD() const;
  int RateUsPopLevelLimit() const;
  bool CouldPopRateUs() const;
  void SetRateUsPopTime();
  DateTime LastRateUsPopTime() const;
  bool IsRateUs() const { return Setting.PopRecord.IsRateUs; }
  void SetRateUsState();

  // ---- Account and settings

  int UserAge() const { return Info.UserAge; }
  void SetUserAge(int age);
  bool UserAcceptedTerms() const;
  void SetUserAcceptedTerms(bool accepted);
  void OverwriteFbId(bool isBind, std::string_view fbId);
  bool HasUdidRecord() const { return !Info.UDID.empty(); }
  std::string GetLoginId();
  /// Not saved.
  void AddMailRead(int mailId);
  /// Puts the player's name in place of "{RP:PLAYERNAME}", in any letter case.
  std::string FillTextInfo(std::string_view text) const;
  bool IsNotificationOn() const { return Setting.IsNotificationOn; }
  void SwitchNotification();
  TimeSpan GetDebugOffsetTime() const;
  void SetDebugOffsetTime(int minutes);
  /// Ends the run of first-attempt wins, if the current level has been tried before.
  void ResetConsecutive();
  bool CanReceiveSkinTicket(bool /*isStartLevel*/) const { return false; }

  // ---- Advertisement records. The caller saves.

  Construct::AdvertisementData& AdvertisementData() { return Info.AdvertisementData; }
  Construct::AdvertisementRecord& AdvertisementRecord() { return Info.AdvertisementData.AdvertisementRecord; }
  std::deque<AdUnitRecord>& AdUnitRecords() { return AdvertisementRecord().AdUnitRecords; }
  std::deque<PlacementRecord>& PlacementRecords() { return AdvertisementRecord().PlacementRecords; }
  /// Made on first use.
  AdUnitRecord& GetTimePointAndCount(EAdUnit adUnitId);
  PlacementRecord& GetTimePointAndCount(EPlacement placementId);
  void SetTimePoint(EAdUnit adUnitId, int64_t time) { GetTimePointAndCount(adUnitId).LastShowTime = time; }
  void SetTimePoint(EPlacement placementId, int64_t time) {
    GetTimePointAndCount(placementId).LastShowTime = time;
  }
  void SetCount(EAdUnit adUnitId, int count) { GetTimePointAndCount(adUnitId).DailyShowCount = count; }
  void SetCount(EPlacement placementId, int count) {
    GetTimePointAndCount(placementId).DailyShowCount = count;
  }
  void AddTotalCount(EPlacement placementId) { ++GetTimePointAndCount(placementId).TotalShowCount; }
  /// The item id of the boost that the next video offers.
  int AdRewardBoost();
  void RefreshAdRewardBoost();
  static int GetRandomBoost();

  // ---- Payment statistics, in US cents. The caller saves.

  void AddTotalPayAmount(int cent);
  void AddTotalPayTimes(int count);
  void SetLatestPaidTime();
  void AddStorePayTimes(const std::string& productId) { ++Info.UserPurchasData.StorePayTimes[productId]; }
  void DeleteStorePayTimes(const std::string& productId);
  int GetStorePayTimes(const std::string& productId) const;
  bool IsFirstStorePay(const std::string& productId) const { return GetStorePayTimes(productId) == 0; }
  /// Adds a payment record, and saves the list of them.
  void OnPaySuccess(const std::string& productID);
  int64_t TotalPayAmount() const { return Info.UserPurchasData.TotalPayAmount; }
  int TotalPayTimes() const { return Info.UserPurchasData.TotalPayTimes; }
  int TotalPayDays() const { return Info.UserPurchasData.TotalPayDays; }
  int FirstPayAmount() const { return Info.UserPurchasData.FirstPayAmount; }
  int MaxSinglePayAmount() const { return Info.UserPurchasData.MaxSinglePayAmount; }
  int64_t DailyPayAmount() const { return Info.UserPurchasData.DailyPayAmount; }
  int64_t DailyMaxPayAmount() const { return Info.UserPurchasData.DailyMaxPayAmount; }
  DateTime LatestPaidTime() const;
  DateTime FirstPayTime() const;

  MK_UserInfo Info;
  MK_UserSetting Setting;
  /// Set by every `SaveData`, and cleared by whoever has sent the profile on.
  bool hasDataChanged = false;
  std::string payOrigin = "none";

 private:
  void InitAsNewUser();
  /// A save that reads as a new player's while it shows play (a level won, dolls or items beyond the gifts)
  /// has lost its flag: the player is kept, rather than given the new player's coins again.
  void KeepPlayerWhoShowsProgress();
  /// Whether the save held its list of items as the game started: a player's list is stored once and kept.
  bool items_were_stored_ = true;
  /// As the list is read: one that lacks the coins or the lives, which every player has, is damage, and is
  /// taken from the last good copy, with a line; else it waits for a new player's
  /// (`GiveNewPlayersEssentials`).
  void KeepEveryPlayersItems();
  void GiveNewPlayersEssentials();
  bool items_lack_essentials_ = false;
  /// Names the stored items that the game does not know, which are kept.
  void NameUnknownItems() const;
  /// A level or a quantity that no play can reach is logged, and brought into range.
  void KeepStoredNumbersInRange();
  /// Starts the first week, when the bonus is unlocked and has not begun. True if it did.
  bool TryBeginDailyBonus();
  bool HasDailyBonusBegun() const { return DailyBonusDay() != 0 && DailyBonusConfigIndex() != 0; }
  void AddToEntry(AnyItemId itemId, int quantity, bool isSave, bool isPayCoin);
  void MirrorCoins(bool isPayCoin);
  void CountUse(size_t slot, int count);
  bool CostTicket(ItemId ticket, int count);

  MK_UserLifeManager lives_{*this};
  std::unique_ptr<::MK_UserInfoForPack> pack_history_;
};

}  // namespace Torvik::Construct

// What the profile keeps by the calendar: logins, the daily bonus, memberships and prompts.

#include <chrono>

#include "collection/model/doll_date_manager.h"
#include "data/key_value_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "puzzle/core/level/level_manager.h"

namespace Torvik::Construct {
namespace {

using namespace std::chrono;

constexpr int kBonusDays = 7;

int Tuning(std::string_view key) { return KeyValueManager::Instance()->GetInt(key); }
int CurrentLevel() { return MK_GameLevelManager::CurrentLevel(); }
int64_t Now() { return TimeUtility::Timestamp(); }
DateTime DateOf(int64_t stamp) { return TimeUtility::DateTimeFromEpochWithSeconds(stamp); }
// Floors to the UTC day, so a stamp before 1970 also falls on the day that contains it.
sys_days DayOf(int64_t stamp) { return floor<days>(sys_seconds(seconds(stamp))); }

// Leaves the day out, so that comparing two results goes by calendar month: 31 January and 1
// February differ.
year_month MonthOf(int64_t stamp) {
  const year_month_day date(DayOf(stamp));
  return date.year() / date.month();
}

/// Sunday, 00:00 UTC.
sys_days WeekStart(int64_t stamp) { return DayOf(stamp) - (weekday(DayOf(stamp)) - Sunday); }

// Negative once the stamp's week is over. A stamp on a Wednesday goes back 3 days to Sunday, and
// the week ends 7 days after that.
TimeSpan UntilWeekEnds(int64_t stamp) { return WeekStart(stamp) + weeks(1) - TimeUtility::UtcNow(); }

/// Whether something that is allowed once in a week, and last happened at `stamp`, is allowed now: only
/// after that week, as a clock set back before it would give the week's box again.
bool IsFreshWeek(int64_t stamp) { return stamp <= 0 || UntilWeekEnds(stamp) < TimeSpan::zero(); }

// A start of 0 means never bought, and an end of 0 means that the period does not run out.
// Otherwise both ends belong to the period.
bool IsActive(const VIPData& period) {
  if (period.StartTime == 0) return false;
  return period.ExpiringTime == 0 || (period.StartTime <= Now() && Now() <= period.ExpiringTime);
}

// A renewal replaces the start and the end; time left from the old period is not carried over.
// Only the first purchase time survives later calls.
void BeginPeriod(VIPData& period, int64_t start, int64_t end) {
  period.StartTime = period.LastPurchaseTime = start;
  period.ExpiringTime = end;
  if (period.FirstPurchaseTime == 0) period.FirstPurchaseTime = start;
}

void BeginPeriod(VIPData& period, const SubscriptionPeriod& bought) {
  BeginPeriod(period, TimeUtility::GetSecondsFromEpoch(bought.PurchaseDate),
              TimeUtility::GetSecondsFromEpoch(bought.ExpireDate));
}

// Without a row in the sheet there is no box. A box never opened is ready at once; otherwise CD
// counts hours, so 24 asks for 86400 seconds since the last opening.
bool HasCooledDown(const FreeBox& box, std::string_view row_name) {
  const auto* row = DollDateManager::Instance()->GetFreeBoxsConfig(row_name);
  return row && (box.LastOpenTime == 0 || seconds(Now() - box.LastOpenTime) >= hours(row->CD));
}

// Turns a count of login days into a bonus day from 1 to 7: 6 gives 7, 7 gives 1 and 8 gives 2.
int BonusDayAfter(int login_days) { return login_days % kBonusDays + 1; }

}  // namespace

// ---- Logins

bool MK_UserInfoManager::UpdateLastDay() {
  // Goes by the device's local calendar, while the login days below go by UTC.
  const local_days today = floor<days>(TimeUtility::DeviceNow());
  const year this_year = year_month_day(today).year();
  const int day_of_year = static_cast<int>((today - local_days(this_year / January / 1)).count()) + 1;
  // The year is compared first, so day 1 of 2025 comes after day 366 of 2024. The same day again,
  // or an earlier one on a clock set back, returns false and stores nothing.
  if (std::pair(static_cast<int>(this_year), day_of_year) <= std::pair(Info.LastYear, Info.LastDay))
    return false;
  Info.LastYear = static_cast<int>(this_year);
  Info.LastDay = day_of_year;
  Info.SaveLastYear();
  Info.SaveLastDay();
  return true;
}

// The order matters: the day is compared with the previous login before that stamp moves on. While
// the stamp is still 0, it stands for a day in 1970, so the first login counts as a day.
void MK_UserInfoManager::UpdateLoginData() {
  auto& logins = Info.UserLoginData;
  const int64_t now = Now();
  if (logins.FirstLoginTime == 0) logins.FirstLoginTime = now;
  // Only a day after the latest one counted: a clock set back counts nothing, nor does it again on its way
  // forward.
  if (DayOf(now) > DayOf(logins.LastLoginTime)) ++logins.TotalLoginDays;
  logins.LastLoginTime = std::max(logins.LastLoginTime, now);
  Info.SaveAllData();
}

DateTime MK_UserInfoManager::FirstLoginTime() const { return DateOf(Info.UserLoginData.FirstLoginTime); }
DateTime MK_UserInfoManager::LastLoginTime() const { return DateOf(Info.UserLoginData.LastLoginTime); }

// ---- The daily bonus

bool MK_UserInfoManager::IsDailyBonusActive() const {
  // Strictly above the unlock level: with 10 in the sheet, the bonus opens at level 11.
  return Tuning("DailyBonusUnlockLevel") < CurrentLevel();
}

// The bonus is due while the stored day differs from the one that the login days point to. With 3
// login days that is day 4; collecting stores 4, and the next login day moves it to 5. Before the
// bonus has begun, asking may begin it and so change the profile.
bool MK_UserInfoManager::IsDailyBonusShow() {
  return HasDailyBonusBegun() ? DailyBonusDay() != BonusDayAfter(TotalLoginDays()) : TryBeginDailyBonus();
}

// True only for the call that begins the bonus. The day is set before the loop starts, as starting
// the loop also saves it.
bool MK_UserInfoManager::TryBeginDailyBonus() {
  if (HasDailyBonusBegun() || !IsDailyBonusActive()) return false;
  Info.UserLoginData.DailyBonusData.DailyBonusDay = 1;
  StartNewDailyBonusLoop();
  return true;
}

// The index counts from 1 and wraps after the last row: with 4 rows, 4 goes to 5 and then back to
// 1.
void MK_UserInfoManager::StartNewDailyBonusLoop() {
  int& week = Info.UserLoginData.DailyBonusData.DailyBonusConfigIndex;
  if (++week > std::ssize(ActivityDateManager::Instance()->DailyBonusConfigSheet->DataArray)) week = 1;
  SaveData();
}

void MK_UserInfoManager::CollectDailyBonus() {
  Info.UserLoginData.DailyBonusData.DailyBonusDay = BonusDayAfter(TotalLoginDays());
  // Day 1 means that the login days have reached a multiple of 7, so the next row of the bonus
  // sheet takes over.
  if (DailyBonusDay() == 1) StartNewDailyBonusLoop();
  SaveData();
}

void MK_UserInfoManager::CheatChangeDailyBonusDay(int day) {
  if (day < 0 || day > kBonusDays) return;
  // Begun before the day is written, since beginning sets the day to 1 and would overwrite the one
  // asked for.
  TryBeginDailyBonus();
  // Equal numbers leave the bonus due: a stored day of 3 with 3 login days points to day 4.
  Info.UserLoginData.DailyBonusData.DailyBonusDay = Info.UserLoginData.TotalLoginDays = day;
  Info.SaveAllData();
}

// ---- Memberships

bool MK_UserInfoManager::IsInSeniorMember() const { return IsActive(Info.UserPurchasData.SeniorMember); }
bool MK_UserInfoManager::IsInWeeklyMember() const { return IsActive(Info.UserPurchasData.WeeklyMember); }
bool MK_UserInfoManager::IsInMonthlyMember() const { return IsActive(Info.UserPurchasData.MonthlyMember); }

bool MK_UserInfoManager::IsSubscribe(SubscribeType type) const {
  switch (type) {
    case SubscribeType::SeniorMember:
      return IsInSeniorMember();
    case SubscribeType::WeeklyMember:
      return IsInWeeklyMember();
    case SubscribeType::MonthlyMember:
      return IsInMonthlyMember();
  }
  // Reached only by a value outside the cases above, which counts as no membership.
  return false;
}

void MK_UserInfoManager::PurchaseSeniorMember() {
  // The end of 0 makes this membership last without a limit, as IsActive reads it.
  BeginPeriod(Info.UserPurchasData.SeniorMember, Now(), 0);
  SaveData();
}

void MK_UserInfoManager::PurchaseWeeklyMember(const SubscriptionPeriod& Data) {
  BeginPeriod(Info.UserPurchasData.WeeklyMember, Data);
  SaveData();
}

void MK_UserInfoManager::PurchaseMonthlyMember(const SubscriptionPeriod& Data) {
  BeginPeriod(Info.UserPurchasData.MonthlyMember, Data);
  SaveData();
}

// The previous gift is dropped in either case, so null clears it.
void MK_UserInfoManager::SetSubscribeMembershipDoll(const Config::FreeDollsConfigData* data) {
  auto& gift = Info.UserPurchasData.SubscribeMembershipDoll;
  gift = {};
  if (data)
    gift = {.DollID = data->DollID, .SkinRarity = data->SkinRarity, .Count = 1, .UnlockTime = data->ShowTime};
  SaveData();
}

// ---- Members' boxes

bool MK_UserInfoManager::IsFreeItemBoxUnlock() const {
  return IsFreshWeek(Info.UserPurchasData.LastFreeItemBoxOpenTime);
}

bool MK_UserInfoManager::IsFreeDollBoxUnlock() const {
  return IsFreshWeek(Info.UserPurchasData.LastFreeDollBoxOpenTime);
}

// Negative once the week is over, and also for a box never opened, whose stamp of 0 lies in 1970.
TimeSpan MK_UserInfoManager::GetFreeItemBoxUnlockTime() const {
  return UntilWeekEnds(Info.UserPurchasData.LastFreeItemBoxOpenTime);
}

TimeSpan MK_UserInfoManager::GetFreeDollBoxUnlockTime() const {
  return UntilWeekEnds(Info.UserPurchasData.LastFreeDollBoxOpenTime);
}

DateTime MK_UserInfoManager::LastFreeItemBoxOpenTime() const {
  return DateOf(Info.UserPurchasData.LastFreeItemBoxOpenTime);
}

DateTime MK_UserInfoManager::LastFreeDollBoxOpenTime() const {
  return DateOf(Info.UserPurchasData.LastFreeDollBoxOpenTime);
}

// This stamp is what closes the box until the next Sunday, 00:00 UTC, however late in the week it
// was opened.
void MK_UserInfoManager::SetLastFreeItemBoxOpenTime() {
  Info.UserPurchasData.LastFreeItemBoxOpenTime = Now();
  SaveData();
}

void MK_UserInfoManager::SetLastFreeDollBoxOpenTime() {
  Info.UserPurchasData.LastFreeDollBoxOpenTime = Now();
  SaveData();
}

// Waits a number of hours since the last opening, unlike the boxes above, which go by the calendar
// week.
bool MK_UserInfoManager::HasSeniorMembershipFreeBox() const {
  return IsInSeniorMember() &&
         HasCooledDown(Info.UserItem.SeniorMembershipFreeBox, SeniorMembershipFreeBox_Name);
}

bool MK_UserInfoManager::HasSubscribeMembershipFreeBox() const {
  return HasFreeItemBox() &&
         HasCooledDown(Info.UserItem.SubscribeMembershipFreeBox, SubscribeMembershipFreeBox_Name);
}

// Optional, so that a price missing from the sheet is not taken for a price of 0.
std::optional<int> MK_UserInfoManager::SeniorMemberSuperballPrice() const {
  return KeyValueManager::Instance()->FindInt("SeniorMemberSuperballPrice");
}

int MK_UserInfoManager::SeniorMemberSuperballMonthlyLimit() const {
  return Tuning("SeniorMemberSuperballMonthlyLimit");
}

// Not a plain read: the first call in a later UTC month sets the count back to 0 and saves. Go
// through it rather than the field, which may still hold last month's count.
int MK_UserInfoManager::MonthlySuperballPurchaseCount() {
  int& count = Info.UserPurchasData.MonthlySuperballPurchaseCount;
  const int64_t latest = Info.UserPurchasData.LastMonthlySuperballPurchaseTime;
  // A month before the latest purchase's, on a clock set back, is no new month.
  if (count != 0 && latest != 0 && MonthOf(latest) < MonthOf(Now())) {
    count = 0;
    SaveData();
  }
  return count;
}

// A limit that the sheet lacks reads as 0, so nothing is unlocked then.
bool MK_UserInfoManager::IsMonthlySuperballUnlock() {
  return MonthlySuperballPurchaseCount() < SeniorMemberSuperballMonthlyLimit();
}

void MK_UserInfoManager::RecordMonthlySuperballPurchase() {
  // Asking through the method drops an earlier month's count before 1 is added.
  const int count = MonthlySuperballPurchaseCount() + 1;
  // Going over the limit is only logged; the purchase is still recorded.
  if (const int limit = SeniorMemberSuperballMonthlyLimit(); count > limit) {
    Log::Error("[RecordMonthlySuperballPurchase] Over Superball Monthly Limit! Cur:{0} Limit:{1}", count,
               limit);
  }
  Info.UserPurchasData.MonthlySuperballPurchaseCount = count;
  int64_t& latest = Info.UserPurchasData.LastMonthlySuperballPurchaseTime;
  // The stamp never moves back. If a purchase on a clock set back from March to February stored
  // February, the return to March would look like a new month and clear the count.
  latest = std::max(latest, Now());
  SaveData();
}

DateTime MK_UserInfoManager::LastMonthlySuperballPurchaseTime() const {
  return DateOf(Info.UserPurchasData.LastMonthlySuperballPurchaseTime);
}

// ---- Prompts

int MK_UserInfoManager::FreeBoxPopLevelLimit() const { return Tuning("FreeBoxPopLevelLimit"); }

// The limit itself is enough here. The week is measured from the tip's own stamp, not from the
// opening of the box, so showing the tip and opening the box do not affect each other.
bool MK_UserInfoManager::CouldPopFreeDollBoxTip() const {
  return CurrentLevel() >= FreeBoxPopLevelLimit() && IsFreshWeek(Setting.PopRecord.LastPopFreeDollBoxTipTime);
}

bool MK_UserInfoManager::CouldPopFreeItemBoxTip() const {
  return CurrentLevel() >= FreeBoxPopLevelLimit() && IsFreshWeek(Setting.PopRecord.LastPopFreeItemBoxTipTime);
}

// Prompt times lie in Setting, which is saved apart from Info.
void MK_UserInfoManager::SetPopFreeDollBoxTipTime() {
  Setting.PopRecord.LastPopFreeDollBoxTipTime = Now();
  Setting.SaveAllData();
}

void MK_UserInfoManager::SetPopFreeItemBoxTipTime() {
  Setting.PopRecord.LastPopFreeItemBoxTipTime = Now();
  Setting.SaveAllData();
}

DateTime MK_UserInfoManager::LastPopFreeDollBoxTipTime() const {
  return DateOf(Setting.PopRecord.LastPopFreeDollBoxTipTime);
}

DateTime MK_UserInfoManager::LastPopFreeItemBoxTipTime() const {
  return DateOf(Setting.PopRecord.LastPopFreeItemBoxTipTime);
}

int MK_UserInfoManager::RateUsCD() const { return Tuning("RateUsCD"); }
int MK_UserInfoManager::RateUsPopLevelLimit() const { return Tuning("RateUsPopLevelLimit"); }

// Once the player is marked as having rated, the prompt stays away. Otherwise RateUsCD counts
// days: 3 asks for 259200 seconds since the latest prompt. A first prompt waits only for the
// level.
bool MK_UserInfoManager::CouldPopRateUs() const {
  if (IsRateUs() || CurrentLevel() < RateUsPopLevelLimit()) return false;
  const int64_t latest = Setting.PopRecord.LastRateUsPopTime;
  return latest == 0 || seconds(Now() - latest) >= days(RateUsCD());
}

void MK_UserInfoManager::SetRateUsPopTime() {
  Setting.PopRecord.LastRateUsPopTime = Now();
  Setting.SaveAllData();
}

DateTime MK_UserInfoManager::LastRateUsPopTime() const { return DateOf(Setting.PopRecord.LastRateUsPopTime); }

void MK_UserInfoManager::SetRateUsState() {
  Setting.PopRecord.IsRateUs = true;
  Setting.SaveAllData();
}

}  // namespace Torvik::Construct

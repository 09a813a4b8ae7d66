/*
 * Keeps the player's lives, the timer that gives them back, and periods of infinite lives. The
 * start times lie in the owner's Info, and the life count is cached here, so WriteLifeCount
 * changes the cache and the owner together. InitConfig has to run first, as it sets the maximum
 * and the interval. UpdateLife then turns the time passed into lives, and the remaining times are
 * worked out from the stored starts.
 */
#include "data/profile/lives.h"

#include "data/key_value_manager.h"
#include "data/numbers.h"
#include "data/profile/user_info_manager.h"
#include "foundation/utility/construct_utility.h"

namespace Torvik {
namespace {

int64_t Now() { return MK_ConstructUtility::GetTimeStamp(); }

int Tuning(std::string_view key) { return Construct::KeyValueManager::Instance()->GetInt(key); }

// With a start of 1000 and a duration of 300, time 1100 gives 200, and anything from 1300 on gives
// 0.
int SecondsLeft(int64_t start, int duration) { return std::max(Saturate(start + duration - Now()), 0); }

}  // namespace

void MK_UserLifeManager::InitConfig() {
  const std::optional<int> most = Construct::KeyValueManager::Instance()->FindInt("LifeMax");
  max_is_known_ = most && *most >= 1;
  LIFE_MAX_COUNT = max_is_known_ ? *most : 1;
  LIFE_RECOVER_DURATION = std::max(Tuning("LifeRecoverTime"), 0);
}

void MK_UserLifeManager::KeepWhatIsHeld() {
  if (!max_is_known_) LIFE_MAX_COUNT = std::max(LIFE_MAX_COUNT, LifeCount());
}

void MK_UserLifeManager::InitAsNewUser() { WriteLifeCount(Tuning("InitialLife")); }

void MK_UserLifeManager::InitFromUserData() { isInfiniteLifePeriod = owner_.Info.InfiniteLifeStartTime != 0; }

void MK_UserLifeManager::UpdateLife() {
  KeepWhatIsHeld();
  if (isInfiniteLifePeriod && GetInfiniteLifeRecTime() == 0) ClearInfiniteLife();
  if (LifeCount() >= LIFE_MAX_COUNT) return UpdateLifeCount(LIFE_MAX_COUNT, false);

  // A clock that was set back starts the interval again; it never takes a life away.
  const int64_t now = Now();
  // A reference, so that a restart on the next line also moves the start used in the division. A
  // copy of 0 would make the whole time since 1970 count as waiting.
  const int64_t& start = owner_.Info.LifeRecoverStartTime;
  if (start == 0 || start > now) UpdateLifeRecStartTime(now);
  // Guards the division below; with an interval of 0, no life comes back by time.
  if (LIFE_RECOVER_DURATION == 0) return;
  // Whole intervals only: 1500 seconds at 600 each give 2 lives.
  const int64_t due = (now - start) / LIFE_RECOVER_DURATION;
  if (due > 0) UpdateLifeCount(std::min(Saturate(LifeCount() + due), LIFE_MAX_COUNT), true);
}

int MK_UserLifeManager::LifeCount() {
  if (!_lifeCountCache) _lifeCountCache = owner_.LifeCount();
  return *_lifeCountCache;
}

void MK_UserLifeManager::WriteLifeCount(int count) {
  _lifeCountCache = count;
  owner_.SetLifeCount(count);
  owner_.Info.SaveItemDataList();
}

void MK_UserLifeManager::UpdateLifeCount(int count, bool updateByTime) {
  const int64_t rise = int64_t{count} - LifeCount();
  if (rise == 0) return;
  const int64_t start = owner_.Info.LifeRecoverStartTime;
  // A full count stops the timer with a start of 0, and the first loss from there starts it. A
  // life lost while it runs leaves the start alone, so the wait does not begin again.
  if (count == LIFE_MAX_COUNT) {
    UpdateLifeRecStartTime(0);
  } else if (start == 0) {
    UpdateLifeRecStartTime(Now());
  } else if (updateByTime && rise > 0) {
    // Moves on by the intervals used, not to the present, so that the 300 seconds left over from
    // 1500 count towards the next life.
    UpdateLifeRecStartTime(start + rise * LIFE_RECOVER_DURATION);
  }
  WriteLifeCount(count);
}

void MK_UserLifeManager::CostLife(int cost) {
  const int count = LifeCount();
  if (isInfiniteLifePeriod || cost <= 0 || count < cost) return;
  // Lowers the owner's count but not the cache, so UpdateLifeCount still sees the drop and sets
  // the timer.
  owner_.UseUserItem(ItemId::Life, cost);
  UpdateLifeCount(count - cost, false);
}

void MK_UserLifeManager::AddLife(int AddCount) {
  if (LifeCount() >= LIFE_MAX_COUNT) return;
  UpdateLifeCount(std::clamp(SaturatingAdd(LifeCount(), AddCount), 0, LIFE_MAX_COUNT), false);
}

void MK_UserLifeManager::SetLife(int count) {
  const int change = Saturate(int64_t{std::clamp(count, 0, LIFE_MAX_COUNT)} - LifeCount());
  if (change > 0) AddLife(change);
  if (change < 0) FailedAGame(-change);
}

void MK_UserLifeManager::FailedAGame(int cost) {
  CostLife(cost);
  // A failure counts even when CostLife took nothing, as in an infinite period.
  ++owner_.Info.FailedTime;
  owner_.Info.SaveFailedTime();
}

void MK_UserLifeManager::AddInfiniteLifeTime(int time) {
  int& duration = owner_.Info.InfiniteLifeDuration;
  // A running period is lengthened from its old start; otherwise a new one begins now.
  if (isInfiniteLifePeriod) {
    duration = SaturatingAdd(duration, time);
  } else {
    duration = time;
    UpdateInfiniteRecStartTime(Now());
    isInfiniteLifePeriod = true;
  }
  UpdateLifeCount(LIFE_MAX_COUNT, false);
}

void MK_UserLifeManager::ClearInfiniteLife() {
  isInfiniteLifePeriod = false;
  owner_.Info.InfiniteLifeDuration = 0;
  UpdateInfiniteRecStartTime(0);
}

int MK_UserLifeManager::GetLifeRecTime() const {
  // A start ahead of a clock set back would show more than one interval, so the result is capped
  // at one.
  return std::min(SecondsLeft(owner_.Info.LifeRecoverStartTime, LIFE_RECOVER_DURATION),
                  LIFE_RECOVER_DURATION);
}

int MK_UserLifeManager::GetInfiniteLifeRecTime() const {
  return SecondsLeft(owner_.Info.InfiniteLifeStartTime, owner_.Info.InfiniteLifeDuration);
}

int MK_UserLifeManager::GetTotalRemainingSec() {
  const int64_t missing = int64_t{LIFE_MAX_COUNT} - LifeCount();
  // The running interval plus a full one for each further life: with 3 of 5 lives, 200 seconds
  // left and an interval of 600, that is 800.
  return missing <= 0 ? 0 : Saturate(GetLifeRecTime() + (missing - 1) * LIFE_RECOVER_DURATION);
}

std::string MK_UserLifeManager::FormatLifeRecTime() {
  if (isInfiniteLifePeriod) return FormattingTime(GetInfiniteLifeRecTime());
  return LifeCount() < LIFE_MAX_COUNT ? FormattingTime(GetLifeRecTime()) : "Full";
}

std::string MK_UserLifeManager::FormattingTime(int time) {
  // Minutes are not split into hours: 3725 seconds read 62:05.
  return fmt::format("{:02}:{:02}", time / 60, time % 60);
}

void MK_UserLifeManager::UpdateLifeRecStartTime(int64_t time) {
  // Saves only when the value really changes.
  if (std::exchange(owner_.Info.LifeRecoverStartTime, time) != time) owner_.Info.SaveLifeRecoverStartTime();
}

void MK_UserLifeManager::UpdateInfiniteRecStartTime(int64_t time) {
  if (std::exchange(owner_.Info.InfiniteLifeStartTime, time) != time) owner_.Info.SaveInfiniteLifeStartTime();
}

}  // namespace Torvik

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Torvik {

namespace Construct {
class MK_UserInfoManager;
}

/// The player's lives. They come back one at a time by the device's clock, so also while the game is closed.
/// The rest of the game reaches them through the profile. Times are seconds.
class MK_UserLifeManager {
 public:
  explicit MK_UserLifeManager(Construct::MK_UserInfoManager& owner) : owner_(owner) {}

  /// Reads the maximum and the recovery time. While the maximum cannot be read, it is the most lives held
  /// this run, and at least 1: what the player holds is never cut to a value that is not there.
  void InitConfig();
  void InitAsNewUser();
  void InitFromUserData();
  /// Gives the lives that are due, and ends an infinite period that has run out.
  void UpdateLife();

  int LifeCount();
  int MaxLifeCount() const { return LIFE_MAX_COUNT; }
  /// Takes nothing when fewer are held, or while lives are infinite.
  void CostLife(int cost);
  void AddLife(int AddCount);
  /// Lowering the count is counted as a failed level.
  void SetLife(int count);
  void FailedAGame(int cost);

  bool IsInfiniteLifePeriod() const { return isInfiniteLifePeriod; }
  /// Starts or extends the period, and fills the lives.
  void AddInfiniteLifeTime(int time);
  void ClearInfiniteLife();

  /// Until the next life.
  int GetLifeRecTime() const;
  /// Until the infinite period ends.
  int GetInfiniteLifeRecTime() const;
  /// Until the lives are full.
  int GetTotalRemainingSec();
  /// The timer beside the lives.
  std::string FormatLifeRecTime();
  /// "mm:ss", however many the minutes.
  static std::string FormattingTime(int time);

  /// Every change of the count passes here. A rise `updateByTime` uses up whole recovery intervals.
  void UpdateLifeCount(int count, bool updateByTime);
  void UpdateLifeRecStartTime(int64_t time);
  void UpdateInfiniteRecStartTime(int64_t time);
  void UpdateLife2RecStartTime(int /*time*/) {}
  void UpdateLifeNotification() {}
  void UpdateLife2Notification() {}

 private:
  void WriteLifeCount(int count);
  /// Raises a maximum that could not be read to the lives held.
  void KeepWhatIsHeld();

  Construct::MK_UserInfoManager& owner_;
  int LIFE_MAX_COUNT = 0;
  int LIFE_RECOVER_DURATION = 0;
  bool max_is_known_ = false;
  std::optional<int> _lifeCountCache;
  bool isInfiniteLifePeriod = false;
};

}  // namespace Torvik

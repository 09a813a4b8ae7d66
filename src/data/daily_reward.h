#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/economy_sheets.h"
#include "foundation/singleton.h"

/// A rule for a daily reward: whom it is for, and what each of its slots can hold.
struct MK_ParsedDailyReward {
  using Rewards = std::vector<Config::BonusItemInfoData>;

  static constexpr int HOUR_TO_SECOND = 3600;
  static constexpr int WEEK_DAY_COUNT = 7;

  /// From two lists written "a;b;c". Stops at the end of the shorter; what is no number is 0.
  static Rewards ParseRewards(std::string_view itemIds, std::string_view quantities);

  bool Check(int lastLoginTime, int currentLevel) const;
  /// One choice for each slot; 0 for an empty one. The first six try not to repeat the item before them.
  std::vector<int> GetRandomIndex() const;
  /// Leaves out a choice that its slot does not have.
  Rewards GetRewards(const std::vector<int>& indexes) const;

  std::string name;
  // Each window includes its lower bound and excludes its upper one.
  int _lastLoginTimeMin = 0;
  int _lastLoginTimeMax = 0;
  int _levelMin = 0;
  int _levelMax = 0;
  std::array<Rewards, 8> possibleReward;
};

/// The frame of a daily reward by rules. It has none: players get the profile's seven-day bonus instead.
class MK_DailyRewardManager : public SimpleSingleton<MK_DailyRewardManager> {
 public:
  static constexpr int TIME_DAY = 86400;
  static constexpr int WEEK_DAY_COUNT = 7;
  static constexpr std::string_view KEY_LAST_LOGIN_TIME = "LAST_LOGIN_TIME";

  bool CheckDailyRewardInfo() const { return false; }
  void ShowDailyReward() {}
  void TrySaveDailyRewardInfo(std::function<void()> onSuccess, std::function<void()> onFail);
  /// Forgets both handlers, uncalled.
  void OnSaveDailyRewardResponse(int responseType, std::span<const uint8_t> data);

  std::vector<MK_ParsedDailyReward> _configs;
  bool _checked = false;
  MK_ParsedDailyReward::Rewards _rewards;
  int _lastLoginTime = 0;

 private:
  std::function<void()> _onSuccess;
  std::function<void()> _onFail;
};

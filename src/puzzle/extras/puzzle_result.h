#pragma once

#include <array>
#include <map>

#include "engine/base/lifetime.h"

namespace Torvik::Construct {

/// What the last level left for the collection game. It lives as long as the process, and is not saved.
class MK_PuzzleResultToConstruct {
 public:
  enum class Condition {
    WonWithMoney,
    WonWithCoins,
    WonOnTheLastMove,
    WonManyCoins,
    WonEasily,
    WinningStreak,
    Won,
    LostNarrowly,
    LostTheLastLife,
    LosingStreak,
    Lost
  };

  /// For a new level. Streaks and item uses stay.
  void Reset();
  void AddUseItem(int itemId) { ++UseItemDict[itemId]; }
  void ClearUseItem() { UseItemDict.clear(); }
  /// Sets the conditions that hold now. They stay set until `Reset`.
  void CheckCondition();
  bool Has(Condition condition) const { return _conditions[static_cast<int>(condition)]; }

  bool IsSuccess = false;
  bool IsFail = false;
  int ContinuousSuccessCount = 0;
  int ContinuousFailCount = 0;
  bool IsPaidCoin = false;
  bool IsPaidMoney = false;
  int MovesLeft = 0;
  bool GetManyCoin = false;
  int TargetCountLeft = 0;
  int RewardCoin = 0;
  int RewardTicket = 0;
  std::map<int, int> UseItemDict;

 private:
  std::array<bool, 11> _conditions{};
};

}  // namespace Torvik::Construct

/// Writes a level's outcome into the result.
class MK_UserDataInMatchManager {
 public:
  static void ModifyDataWhileSuccess();
  static void ModifyDataWhileFail();
  static void RecordDataWhileAddMove() { ++PlusFiveCount; }
  static void ResetMoreMovePanelIndex() { PlusFiveCount = 0; }

  /// How often extra moves were bought in this level.
  static inline engine::ThisRun<int> PlusFiveCount{0};

 private:
  static void RecordSuccessDataToConstruct();
  static void RecordFailDataToConstruct();
};

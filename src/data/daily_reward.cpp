/*
 * Turns the text of a reward rule into choices, tests whether a player falls under it, and draws
 * one choice for each slot. GetRandomIndex gives positions within `possibleReward`, which
 * GetRewards later looks up, so the lists must stay the same in between. The manager here just
 * keeps a pair of handlers and lets them go.
 */
#include "data/daily_reward.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"

MK_ParsedDailyReward::Rewards MK_ParsedDailyReward::ParseRewards(std::string_view itemIds,
                                                                 std::string_view quantities) {
  const auto ids = Split(itemIds, ';');
  const auto counts = Split(quantities, ';');
  // "5;6;7" with "10;20" gives two rewards, 10 of item 5 and 20 of item 6.
  Rewards rewards(std::min(ids.size(), counts.size()));
  for (size_t i = 0; i < rewards.size(); ++i) {
    rewards[i].ItemId = StringConverter::StringToInt(ids[i]);
    rewards[i].Quantity = StringConverter::StringToInt(counts[i]);
  }
  return rewards;
}

bool MK_ParsedDailyReward::Check(int lastLoginTime, int currentLevel) const {
  return _lastLoginTimeMin <= lastLoginTime && lastLoginTime < _lastLoginTimeMax &&
         _levelMin <= currentLevel && currentLevel < _levelMax;
}

std::vector<int> MK_ParsedDailyReward::GetRandomIndex() const {
  constexpr size_t kVariedSlots = 6;
  std::vector<int> indexes(possibleReward.size());
  int previous_item = -1;
  for (size_t slot = 0; slot < indexes.size(); ++slot) {
    const Rewards& choices = possibleReward[slot];
    // Leaves the index at 0 and `previous_item` as it was, so the next slot is compared with the
    // last filled one.
    if (choices.empty()) continue;
    const int count = static_cast<int>(choices.size());
    int index = Random::Shared().Range(0, count);
    // Steps on once and wraps round, so index 2 of 3 becomes 0. A repeat remains when the slot has
    // a single choice or the next one is the same item.
    if (slot < kVariedSlots && choices[index].ItemId == previous_item) index = (index + 1) % count;
    indexes[slot] = index;
    previous_item = choices[index].ItemId;
  }
  return indexes;
}

MK_ParsedDailyReward::Rewards MK_ParsedDailyReward::GetRewards(const std::vector<int>& indexes) const {
  Rewards rewards;
  for (size_t slot = 0; slot < std::min(indexes.size(), possibleReward.size()); ++slot) {
    const int index = indexes[slot];
    // A skipped slot leaves no gap, so positions in the result need not match slot numbers.
    if (index >= 0 && index < std::ssize(possibleReward[slot]))
      rewards.push_back(possibleReward[slot][index]);
  }
  return rewards;
}

void MK_DailyRewardManager::TrySaveDailyRewardInfo(std::function<void()> onSuccess,
                                                   std::function<void()> onFail) {
  _onSuccess = std::move(onSuccess);
  _onFail = std::move(onFail);
}

void MK_DailyRewardManager::OnSaveDailyRewardResponse(int /*responseType*/,
                                                      std::span<const uint8_t> /*data*/) {
  _onSuccess = nullptr;
  _onFail = nullptr;
}

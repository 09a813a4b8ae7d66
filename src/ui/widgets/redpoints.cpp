/*
 * Links badge types to the cells that show them and to the functions that count for them. A
 * refresh needs both a registered cell and an entry of counters; it sums the counters and passes
 * the result to ShowRedpoint. Events reach the same refresh through RedpointTriggerDic.
 */
#include "ui/widgets/redpoints.h"

namespace RedpointSystem {

void MK_RedpointManager::Init() {
  RedpointRefreshDic = {{RedpointType::CalenardRewards_Redpoint, {CalenardRewardsCount}}};
}

// After this, refreshes do nothing until the counters are filled again.
void MK_RedpointManager::Destroy() {
  RegisterRedpointDic.clear();
  RedpointTriggerDic.clear();
  RedpointRefreshDic.clear();
}

void MK_RedpointManager::RegisterRedpoint(RedpointType type, const RedpointCell& cell) {
  // A new type gets an empty cell from the lookup, so new and emptied entries both take the cell
  // given.
  if (RedpointCell& registered = RegisterRedpointDic[type]; registered.IsNull()) {
    registered = cell;
  } else {
    Log::Error("[Redpoint] RedpointCell already register! type: {}", EnumName(type));
  }
  // Runs after a refused registration too, and then updates the cell already held.
  RefreshRedpoint(type);
}

void MK_RedpointManager::RefreshRedpoint(RedpointType type) {
  const auto cell = RegisterRedpointDic.find(type);
  const auto counters = RedpointRefreshDic.find(type);
  if (cell == RegisterRedpointDic.end() || cell->second.IsNull() || counters == RedpointRefreshDic.end())
    return;
  int count = 0;
  // Counters of 2 and 3 show 5; a sum of zero hides the badge.
  for (const auto& counter : counters->second) count += counter();
  ShowRedpoint(count, &cell->second);
}

void MK_RedpointManager::RefreshAllRedpoint() {
  ForEachEnumerator<RedpointType>([this](auto type) { RefreshRedpoint(type.value); });
}

void MK_RedpointManager::TriggerRedpoint(RedpointEventType event) {
  const auto types = RedpointTriggerDic.find(event);
  if (types == RedpointTriggerDic.end()) return;
  for (const RedpointType type : types->second) RefreshRedpoint(type);
}

void MK_RedpointManager::ShowRedpoint(int count, const RedpointCell* cell) {
  if (!cell || cell->IsNull()) return Log::Error("[Redpoint] ShowRedpoint error! RedpointCell is null");
  cell->Obj->SetActive(count > 0);
  // A badge without a number is complete here.
  if (!cell->CountText) return;
  cell->CountText->Object()->SetActive(count > 0);
  if (count > 0) cell->CountText->Value = std::to_string(count);
}

}  // namespace RedpointSystem

/*
 * Edits single activities inside the cat yard's record, and converts between local dates and
 * seconds. Both edits go through one helper, which finds the activity by id, changes it in place
 * and saves the whole dictionary; an unknown id is logged and saves nothing.
 */
#include "data/profile/activity_info_manager.h"

#include <chrono>

#include "collection/model/cats/user_cat_info_manager.h"

namespace Torvik::Construct {
namespace {

template <class Change>
void ChangeActivity(int id, Change change) {
  MK_UserCatInfo& record = MK_UserCatInfoManager::Instance()->Info;
  const auto found = record.ActivitiesDic.find(id);
  if (found == record.ActivitiesDic.end()) return Log::Error("[MK_ActivityInfoManager] No activity {}", id);
  change(found->second);
  record.SaveActivitiesDic();
}

}  // namespace

void MK_ActivityInfoManager::LockActivity(int id) {
  ChangeActivity(id, [](ActivityDic& activity) { activity.Status = ActivityDic::ActivityStatus::Locked; });
}

void MK_ActivityInfoManager::UpdateShowedProgress(int id) {
  ChangeActivity(id, [](ActivityDic& activity) { activity.ShowedProgress = activity.Progress; });
}

int64_t MK_ActivityInfoManager::ConvertToUnixOfTime(LocalDateTime date) {
  // Rounds to the nearest second: 1.6 seconds past the epoch gives 2.
  return std::chrono::round<std::chrono::seconds>(date.time_since_epoch()).count();
}

LocalDateTime MK_ActivityInfoManager::StampToDateTime(int64_t timeStamp) {
  return LocalDateTime(std::chrono::seconds(timeStamp));
}

}  // namespace Torvik::Construct

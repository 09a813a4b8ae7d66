#pragma once

#include <cstdint>

#include "foundation/singleton.h"
#include "foundation/time/time_utility.h"

namespace Torvik::Construct {

struct ActivityDic;

/// Keeps the records of timed activities, which lie in the cat yard's record. No activity is running.
class MK_ActivityInfoManager : public SimpleSingleton<MK_ActivityInfoManager> {
 public:
  static constexpr int PassLevelActivityId = 1;

  void LockActivity(int id);
  /// The player has seen the progress so far.
  void UpdateShowedProgress(int id);

  bool RefreshActivitySystem(bool /*isCatScene*/) { return false; }
  bool UpdateActivityStatus(ActivityDic& /*activity*/, bool /*isCatScene*/) { return false; }
  bool UpdateActivity(ActivityDic& /*activity*/, bool /*isCatScene*/) { return false; }
  int GetPendingGiftId() const { return 0; }

  /// Both go by the date's own clock, without a time zone.
  static int64_t ConvertToUnixOfTime(LocalDateTime date);
  static LocalDateTime StampToDateTime(int64_t timeStamp);
};

}  // namespace Torvik::Construct

#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/text.h"
#include "foundation/singleton.h"

namespace RedpointSystem {

enum class RedpointType {
  CalenardRewards_Redpoint,
  DailyCheckIn_Redpoint,
  Event_Redpoint,
  Me_Redpoint,
  MailBox_Redpoint
};
REFLECT_ENUM(RedpointType, CalenardRewards_Redpoint, DailyCheckIn_Redpoint, Event_Redpoint, Me_Redpoint,
             MailBox_Redpoint)

enum class RedpointEventType {
  GetCalenardReward,
  GetDailyCheckInReward,
  CalenardRewardRefresh,
  DailyCheckInRefresh,
  ReadMail,
  CollectMail,
  WatchAd
};

/// A badge, with or without a number on it.
struct RedpointCell {
  bool IsNull() const { return !Obj; }

  Ref<SceneObject> Obj;
  Ref<Text> CountText;
};

/// Keeps the red badges that say how many things are waiting behind a button.
class MK_RedpointManager : public SimpleSingleton<MK_RedpointManager> {
 public:
  void Init() override;
  void Destroy();

  /// A kind keeps its first cell while that lives.
  void RegisterRedpoint(RedpointType type, const RedpointCell& cell);
  void RefreshRedpoint(RedpointType type);
  void RefreshAllRedpoint();
  /// Refreshes the kinds that the event concerns.
  void TriggerRedpoint(RedpointEventType event);
  static void ShowRedpoint(int count, const RedpointCell* cell);

  static int CalenardRewardsCount() { return 0; }
  static int DailyCheckInCount() { return 0; }
  static int ShowWatchAd() { return 0; }
  static int UnreadMailCount() { return 0; }

  std::map<RedpointType, RedpointCell> RegisterRedpointDic;
  std::map<RedpointEventType, std::vector<RedpointType>> RedpointTriggerDic;
  /// A badge shows the sum of these.
  std::map<RedpointType, std::vector<std::function<int()>>> RedpointRefreshDic;
};

}  // namespace RedpointSystem

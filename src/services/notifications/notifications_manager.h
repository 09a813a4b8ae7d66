#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "services/notifications/notification_sender.h"
#include "services/service_startup.h"

namespace Config {
struct NotificationsData;
}

/// When the player leaves with lives missing, schedules word of their return. Coming back cancels it.
class NotificationsManager : public Component {
 public:
  /// May be null.
  using Row = const Config::NotificationsData*;

  /// The ids of the sheet's rows.
  enum class NotiType { TestId, FullStamina, ComeBack, DayBonus };
  enum class ContentType { Normal, Random };
  enum class TimeType { None = -1, DelayCur, Delay, NextTime, Repeat, GivenTime, Now };

  struct NotifiInfo {
    int _id = 0;
    int64_t _seconds = 0;
    std::string _intentData;
    Color _color;
    TimeSpan _repeatInterval{};
  };

  static constexpr std::string_view DefaultChannelName = "Default_Channel";

  /// Null when no scene has held one.
  static NotificationsManager* Instance();
  /// By the device's clock, and at least 5 seconds from now.
  static LocalDateTime GetNotificationActiveTime(int64_t delay);
  /// For the log.
  static std::string Spell(LocalDateTime time);

  static bool CheckProfit(Row row);
  static std::string GetTitle(Row row);
  static std::string GetContent(Row row);
  static std::string GetSmallIcon(Row row);
  static std::string GetLargeIcon(Row row);
  static TimeSpan GetInterval(Row row);
  static std::string_view GetChannelName(int /*id*/) { return DefaultChannelName; }

  void Init();
  void ScheduleNotification();
  void Test() { ScheduleNotification(); }
  void AddFullStamina();
  void AddComeBack() {}
  void AddDayBonus() {}
  /// Queues it for `SendNotifications`, in the game's colour.
  void AddNotification(NotifiInfo info);
  /// The soonest first.
  void SendNotifications();
  void SendSingleNotificationWithId(int id, int64_t seconds, const std::string& intentData, Color color,
                                    TimeSpan repeatInterval);
  void SendRepeatNotification(int id, int64_t seconds, TimeSpan repeatInterval, const std::string& intentData,
                              Color color);

  /// Sends the player to the system's notification settings.
  void StartRedirecting();
  void RedirectToSetting();
  void OnRedirectBack();

  void OnCreate() override;
  void OnUpdate() override { _waitForInited = true; }
  void OnPause(bool paused) override;

 private:
  static inline Ref<NotificationsManager> _instance;

  std::unique_ptr<BaseNotificationSender> _NotificationSender;
  std::vector<NotifiInfo> _SendNotifiList;
  /// False until the first frame.
  bool _waitForInited = false;
  bool _isRedirecting = false;
};

/// Starts the push service, which knows the player by the device.
class PushInit : public Component, public ISDKInit {
 public:
  static void PrivacyConsent(bool consent);

  void Init() override;

  std::string AppId;

  REFLECT(PushInit, (), AppId)
};

namespace ZQuillo::Notifications {

/// Whether the device lets the game notify.
class NotificationsStatusListener : public RuntimeSingleton<NotificationsStatusListener> {
 public:
  static bool GetMobileNotificationStatus();
  void RefreshNotificationsStatus(const std::string& status) { isNotificationsOn = !status.empty(); }

  bool isNotificationsOn = false;
};

}  // namespace ZQuillo::Notifications

class MK_PackPushManager : public SimpleSingleton<MK_PackPushManager> {};

#pragma once

#include <string>
#include <vector>

#include "foundation/prelude.h"
#include "foundation/time/time_utility.h"

struct NotificationInfo {
  std::string _title;
  std::string _text;
  LocalDateTime _time;
  std::string _smallIcon;
  std::string _largeIcon;
  /// Zero shows it once.
  TimeSpan _repeatInterval{};
  Color _color{0, 0, 0, 0};
  std::string _intentData{};
};

/// Schedules notifications, and remembers all it has sent. Each send gives the device's id for it.
/// This base reaches no device, and gives 0.
class BaseNotificationSender {
 public:
  using Name = const std::string&;

  virtual ~BaseNotificationSender() = default;

  virtual void ResetNotificationChannel() { _notificationId = 1; }
  /// Resets the channel, and sends all again.
  void ReSendNotification();
  /// Cancels what is scheduled, and removes what is displayed.
  virtual void CleanNotification() {}

  int SendNotification(const NotificationInfo& info);
  /// That long from now, by the game clock.
  int SendNotification(Name title, Name text, int day, int hour, int minute, int second, Name smallIconId,
                       Name largeIconId);
  /// In `delay` seconds, by the device's clock.
  int SendNotification(Name title, Name text, int64_t delay, Name smallIcon, Name largeIcon,
                       Name intentData = {}, Color color = {0, 0, 0, 0}, TimeSpan repeatInterval = {});

  /// At the record's own interval.
  int SendRepeatingNotification(const NotificationInfo& info, int64_t /*timeoutMs*/) {
    return SendNotification(info);
  }
  int SendRepeatingNotification(Name title, Name text, int day, int hour, int minute, int second,
                                int64_t timeoutMs, Name smallIconId, Name largeIconId);
  int SendRepeatingNotification(Name title, Name text, int64_t delay, int64_t timeoutMs, Name smallIconId,
                                Name largeIconId);

 protected:
  virtual int Schedule(const NotificationInfo& /*info*/) { return 0; }

  /// The number shown with the next one.
  int _notificationId = 1;
  bool _isInitialized = false;

 private:
  std::vector<NotificationInfo> _notificationInfos;
};

/// Sends through the device's notification service. Making one cancels what earlier runs have left.
class AndroidNotificationSender final : public BaseNotificationSender {
 public:
  static constexpr const char* channelID = "Story_Channel";

  AndroidNotificationSender();

  void ResetNotificationChannel() override;
  void CleanNotification() override;

 private:
  static void OnReceivedNoti(int id, const std::string& intentData);
  int Schedule(const NotificationInfo& info) override;
};

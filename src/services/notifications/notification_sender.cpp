/*
 * Turns the many forms of a send into one NotificationInfo, remembers it and passes it to the
 * virtual Schedule. The Android sender's Schedule hands it to the notification service in use.
 * Resetting the channel cancels what is scheduled and registers the channel again, and it has to
 * come before the first send, which the constructor sees to. The remembered list lets
 * ReSendNotification schedule everything anew.
 */
#include "services/notifications/notification_sender.h"

#include "services/clients.h"
#include "services/notifications/notifications_manager.h"

namespace {

using std::chrono::milliseconds;

Services::NotificationClient& Device() { return *Services::Clients::InUse().notifications; }

// The parts are added up, so 1 day, 2 hours and 30 minutes is 26.5 hours from now, not a time of
// day.
LocalDateTime FromNow(int day, int hour, int minute, int second) {
  using namespace std::chrono;
  return TimeUtility::Now() + days(day) + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace

void BaseNotificationSender::ReSendNotification() {
  // Only the Android sender's constructor sets _isInitialized, so on the plain base this does
  // nothing.
  if (!_isInitialized || _notificationInfos.empty()) return;
  // The reset cancels what is still scheduled; without it each notification would be there twice.
  ResetNotificationChannel();
  // Calls Schedule and not SendNotification, which would add to the list while the loop walks it.
  // Each record keeps its first fire time, so one whose time has passed is sent with that past
  // time.
  for (const NotificationInfo& info : _notificationInfos) Schedule(info);
}

int BaseNotificationSender::SendNotification(const NotificationInfo& info) {
  // Remembered whatever Schedule returns. Cleaning does not shorten the list, so a later resend
  // includes cancelled ones.
  _notificationInfos.push_back(info);
  return Schedule(info);
}

int BaseNotificationSender::SendNotification(Name title, Name text, int day, int hour, int minute, int second,
                                             Name smallIconId, Name largeIconId) {
  return SendNotification({title, text, FromNow(day, hour, minute, second), smallIconId, largeIconId});
}

int BaseNotificationSender::SendNotification(Name title, Name text, int64_t delay, Name smallIcon,
                                             Name largeIcon, Name intentData, Color color,
                                             TimeSpan repeatInterval) {
  // The record wants the interval before the colour and the intent data, which is not the order of
  // the parameters.
  return SendNotification({title, text, NotificationsManager::GetNotificationActiveTime(delay), smallIcon,
                           largeIcon, repeatInterval, color, intentData});
}

// The timeout serves as the time between repeats: 60000 repeats every minute, and 0 shows it once.
int BaseNotificationSender::SendRepeatingNotification(Name title, Name text, int day, int hour, int minute,
                                                      int second, int64_t timeoutMs, Name smallIconId,
                                                      Name largeIconId) {
  return SendNotification(
      {title, text, FromNow(day, hour, minute, second), smallIconId, largeIconId, milliseconds(timeoutMs)});
}

int BaseNotificationSender::SendRepeatingNotification(Name title, Name text, int64_t delay, int64_t timeoutMs,
                                                      Name smallIconId, Name largeIconId) {
  return SendNotification({title, text, NotificationsManager::GetNotificationActiveTime(delay), smallIconId,
                           largeIconId, milliseconds(timeoutMs)});
}

// The receiver is in place before anything can be scheduled. _isInitialized comes last, when the
// channel is ready for a resend.
AndroidNotificationSender::AndroidNotificationSender() {
  Device().SetReceiver(OnReceivedNoti);
  ResetNotificationChannel();
  _isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  // Cleaning also sets the number back to 1, so after a reset the notifications count from 1
  // again.
  CleanNotification();
  Device().RegisterChannel({.id = channelID,
                            .name = channelID,
                            .description = "Generic notifications",
                            .importance = Services::NotificationChannel::Importance::High,
                            .badge = true,
                            .lights = true,
                            .public_on_lock_screen = true});
}

void AndroidNotificationSender::CleanNotification() {
  _notificationId = 1;
  Device().CancelAllScheduled();
  Device().RemoveAllDisplayed();
}

// Static, so the service holds no pointer to the sender and may still call this after the sender
// is gone.
void AndroidNotificationSender::OnReceivedNoti(int id, const std::string& intentData) {
  Log::Info("Notification Received {}, id is {}, intentData is {}",
            NotificationsManager::Spell(TimeUtility::DeviceNow()), id, intentData);
}

int AndroidNotificationSender::Schedule(const NotificationInfo& info) {
  std::optional<TimeSpan> repeat;
  // A zero interval is passed on as no repeat at all. Any other value, a negative one included, is
  // passed on as it is.
  if (info._repeatInterval != TimeSpan::zero()) {
    Log::Info("RepeatInterval is {} s", TimeUtility::ToSeconds(info._repeatInterval));
    repeat = info._repeatInterval;
  }
  // The result is the id given by the service. It is separate from the number, which counts up
  // here and goes back to 1 on each clean.
  return Device().Send({.title = info._title,
                        .text = info._text,
                        .small_icon = info._smallIcon,
                        .large_icon = info._largeIcon,
                        .fire_time = info._time,
                        .color = info._color,
                        .intent_data = info._intentData,
                        .style = Services::Notification::Style::BigText,
                        .number = _notificationId++,
                        .repeat = repeat,
                        .channel = channelID});
}

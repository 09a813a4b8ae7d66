/*
 * Schedules reminders when the game is paused and clears them when it comes back. OnPause drives
 * this: on leaving it works out the stamina reminder and passes it to the sender, and on return it
 * cancels what is left. Titles, texts and icons come from the notification row with the given id,
 * and the player's own setting can stop any send. The sender must exist before the first pause is
 * handled, and Init makes it. Push set-up and the status query stand apart and go straight to the
 * clients in use.
 */
#include "services/notifications/notifications_manager.h"

#include <algorithm>

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"
#include "foundation/game_debug.h"
#include "services/analytics/analytics_core.h"
#include "services/clients.h"
#include "services/store/purchases.h"

namespace {

using Services::Clients;
using Torvik::Construct::ActivityDateManager;
using Torvik::Construct::MK_UserInfoManager;

// A missing row has no mode, so callers need not check for one first.
bool HasTimeMode(NotificationsManager::Row row, NotificationsManager::TimeType mode) {
  return row && row->TimeMode == static_cast<int>(mode);
}

}  // namespace

REGISTER_COMPONENT(NotificationsManager);
REGISTER_COMPONENT(PushInit);
REGISTER_COMPONENT(ZQuillo::Notifications::NotificationsStatusListener);

NotificationsManager* NotificationsManager::Instance() {
  if (!_instance) _instance = Scene::FindComponent<NotificationsManager>();
  return _instance;
}

LocalDateTime NotificationsManager::GetNotificationActiveTime(int64_t delay) {
  constexpr int64_t kShortestDelay = 5;
  // A delay below 5 seconds, negative ones included, is raised to 5: both 2 and -30 fire in 5
  // seconds, while 600 stays 600.
  const LocalDateTime time = TimeUtility::DeviceNow() + std::chrono::seconds(std::max(delay, kShortestDelay));
  GameDebug::Log("RegisterNotification:" + Spell(time));
  return time;
}

std::string NotificationsManager::Spell(LocalDateTime time) {
  // The local time's count is taken over as a DateTime with no change of time zone at this step.
  return Fendl::Analytics::AnalyticsValue(DateTime(time.time_since_epoch())).ToText();
}

// The row plays no part; the answer is the player's one setting for all notifications.
bool NotificationsManager::CheckProfit(Row) { return MK_UserInfoManager::Instance()->IsNotificationOn(); }

std::string NotificationsManager::GetTitle(Row row) {
  // A missing row does not stop a send. It goes out with this title, an empty text and no icon
  // names.
  return row ? MK_TranslateManager::Instance()->Translate(row->Title) : "Pellwick";
}

std::string NotificationsManager::GetContent(Row row) {
  return row ? MK_TranslateManager::Instance()->Translate(row->Content) : "";
}

std::string NotificationsManager::GetSmallIcon(Row row) { return row ? row->SmallIcon : ""; }
std::string NotificationsManager::GetLargeIcon(Row row) { return row ? row->LargeIcon : ""; }

TimeSpan NotificationsManager::GetInterval(Row row) {
  // Time counts as an interval only in Repeat rows, where 3600 means hourly. Other rows and a
  // missing one give zero, which the sender takes as once.
  return std::chrono::seconds(HasTimeMode(row, TimeType::Repeat) ? row->Time : 0);
}

void NotificationsManager::OnCreate() {
  if (_instance) return Scene::Destroy(Object());
  Scene::KeepAcrossScenes(Object());
  _instance = this;
  Init();
}

void NotificationsManager::Init() {
  // Making the sender also cancels what earlier runs scheduled and registers the channel, so it
  // must not be made again while reminders are waiting.
  _NotificationSender = std::make_unique<AndroidNotificationSender>();
  Services::NotificationClient& device = *Clients::InUse().notifications;
  for (const char* permission : {"android.permission.CAMERA", "android.permission.ACCESS_FINE_LOCATION"}) {
    if (!device.HasPermission(permission)) device.RequestPermission(permission);
  }
}

void NotificationsManager::OnPause(bool paused) {
  Log::Info("OnPause {}", paused ? "True" : "False");
  // Until _waitForInited is set, a pause or a return is only logged.
  if (!_waitForInited) return;
  if (!paused) {
    // The reminders are for a player who is away. Without this, each pause would also add another
    // set to the one before.
    _NotificationSender->CleanNotification();
    if (_isRedirecting) OnRedirectBack();
  } else if (!Quillo::StageIAP::StageIAPUtility::_isDealingIAPs) {
    ScheduleNotification();
  }
}

void NotificationsManager::ScheduleNotification() {
  if (!MK_UserInfoManager::Instance()->IsNotificationOn()) return;
  _SendNotifiList.clear();
  AddFullStamina();
  SendNotifications();
}

void NotificationsManager::AddFullStamina() {
  const int seconds = MK_UserInfoManager::Instance()->GetTotalRemainingSec();
  // At zero or below there is nothing left to wait for. A short wait is still subject to the
  // shortest delay: 3 seconds left gives a reminder after 5. It goes straight to the sender and
  // not through _SendNotifiList.
  if (seconds > 0)
    SendSingleNotificationWithId(static_cast<int>(NotiType::FullStamina), seconds, {}, {0, 0, 0, 0}, {});
}

void NotificationsManager::AddNotification(NotifiInfo info) {
  // Replaces whatever colour the caller set. The bytes are scaled to the range 0 to 1, so 0xe0,
  // which is 224, becomes about 0.88.
  info._color = {0xe0 / 255.f, 0x28 / 255.f, 0x90 / 255.f, 1};
  _SendNotifiList.push_back(std::move(info));
}

void NotificationsManager::SendNotifications() {
  // The sender numbers notifications in the order they are sent, so sorting makes the numbers
  // follow the delays. Equal delays keep the order they were added in: 30a, 10, 30b becomes 10,
  // 30a, 30b.
  std::ranges::stable_sort(_SendNotifiList, {}, &NotifiInfo::_seconds);
  for (const NotifiInfo& info : _SendNotifiList) {
    SendSingleNotificationWithId(info._id, info._seconds, info._intentData, info._color,
                                 info._repeatInterval);
  }
}

void NotificationsManager::SendSingleNotificationWithId(int id, int64_t seconds,
                                                        const std::string& intentData, Color color,
                                                        TimeSpan repeatInterval) {
  const Row row = ActivityDateManager::Instance()->GetNotificationsByID(id);
  // A negative delay means that the moment has passed, and a GivenTime row is then skipped. Rows
  // of other modes still go out, with the delay raised to the shortest one.
  if ((seconds < 0 && HasTimeMode(row, TimeType::GivenTime)) || !CheckProfit(row)) return;
  _NotificationSender->SendNotification(GetTitle(row), GetContent(row), seconds, GetSmallIcon(row),
                                        GetLargeIcon(row), intentData, color, repeatInterval);
}

// Unlike the single send, this has no check for a negative delay, which is raised to the shortest
// one for every row. The intent data and colour are not passed on.
void NotificationsManager::SendRepeatNotification(int id, int64_t seconds, TimeSpan repeatInterval,
                                                  const std::string& /*intentData*/, Color /*color*/) {
  const Row row = ActivityDateManager::Instance()->GetNotificationsByID(id);
  if (!CheckProfit(row)) return;
  // The interval travels as milliseconds in the timeout parameter, which the sender turns back
  // into the time between repeats.
  _NotificationSender->SendRepeatingNotification(GetTitle(row), GetContent(row), seconds,
                                                 TimeUtility::ToMilliseconds(repeatInterval),
                                                 GetSmallIcon(row), GetLargeIcon(row));
}

void NotificationsManager::StartRedirecting() {
  GameDebug::Log("Start Redirecting ...");
  // Set before the settings open, so that the return in OnPause finds it and calls OnRedirectBack.
  _isRedirecting = true;
  RedirectToSetting();
}

void NotificationsManager::RedirectToSetting() { Clients::InUse().notifications->OpenSettings(); }

void NotificationsManager::OnRedirectBack() {
  GameDebug::Log("跳转归来");
  // Cleared here, so later returns to the game are not taken for a return from the settings.
  _isRedirecting = false;
}

void PushInit::PrivacyConsent(bool consent) { Clients::InUse().push->GivePrivacyConsent(consent); }

void PushInit::Init() {
  Services::PushClient& push = *Clients::InUse().push;
  push.Initialise({.application_id = AppId, .log_level = Services::PushClient::Verbosity::Informational});
  // The device id used for analytics is also the push user id, so the two name the same device.
  push.SetExternalUserId(Fendl::Analytics::MK_AnalyticsData::DeviceId());
  Log::Info("[PushInit] Init");
}

bool ZQuillo::Notifications::NotificationsStatusListener::GetMobileNotificationStatus() {
  // Zero and negative values both count as off.
  const bool is_on = Clients::InUse().notifications->Status() > 0;
  GameDebug::Log(fmt::format("GetMobileNotificationStatus : {}", is_on));
  return is_on;
}

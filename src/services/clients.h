/*
 * Declares the interfaces through which the game reaches ads, purchases, analytics, crash reports,
 * attribution, push messages and device notifications, with the plain structs they exchange.
 * Clients owns one implementation of each, and callers get at them through Clients::InUse. Results
 * come back either to an object that the caller supplies, as with AdListener and
 * AttributionReceiver, or to a function handed over with the call, as with Buy and
 * CheckDependencies. Since those answers come in a later frame, whatever receives them has to be
 * alive until then.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/ads/placement.h"
#include "services/analytics/analytics_value.h"

// The ports to the outside services. Every callback comes on the main thread, in a later frame.

namespace Services {

using Fendl::Analytics::NamedValues;

struct AdError {
  int code = 0;
  std::string description;
};

struct AdReward {
  std::string name;
  int amount = 0;
  std::string placement;
};

/// Every show ends in closed or failed, and every load of an interstitial in ready or failed.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnRewardedOpened() = 0;
  // A listener may leave out the methods that have an empty body here, but must write the pure
  // ones.
  virtual void OnRewardedClicked(const AdReward& /*info*/) {}
  virtual void OnRewardedClosed() = 0;
  virtual void OnRewardedAvailabilityChanged(bool available) = 0;
  virtual void OnRewardedStarted() {}
  virtual void OnRewardedEnded() {}
  // Comes as a call of its own, apart from the close. No order between the two is promised here,
  // so a close alone does not tell that there is no reward.
  virtual void OnRewarded(const AdReward& reward) = 0;
  virtual void OnRewardedShowFailed(const AdError& error) = 0;

  virtual void OnInterstitialReady() = 0;
  // Ends a load, whereas OnInterstitialShowFailed ends a show.
  virtual void OnInterstitialLoadFailed(const AdError& error) = 0;
  virtual void OnInterstitialShowSucceeded() {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialShowFailed(const AdError& error) = 0;
  virtual void OnInterstitialOpened() = 0;
  virtual void OnInterstitialClosed() = 0;
};

/// It refills rewarded videos by itself after the first load. An interstitial is used up by its show.
class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
  virtual void Start(std::string_view app_key, std::span<const Quillo::Monetization::EAdUnit> units) = 0;
  // The interface has no way to unsubscribe, so the listener must live as long as callbacks can
  // come.
  virtual void Subscribe(AdListener& listener) = 0;
  // Needed once, to start the refilling.
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedAvailable() const = 0;
  virtual void ShowRewarded() = 0;
  // Needed again after each show, because nothing refills an interstitial by itself.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void SetPaused(bool paused) = 0;
};

struct Receipt {
  std::string platform_id;
  std::string order_id;
  DateTime purchase_date;
  /// Only for a subscription.
  std::optional<DateTime> expiry_date;
};

struct LocalizedPrice {
  std::string text;
  double amount = 0;
};

class PurchaseClient {
 public:
  /// With no receipt when the purchase was cancelled or failed.
  using Outcome = std::function<void(const std::optional<Receipt>&)>;

  virtual ~PurchaseClient() = default;
  // The outcome does not tell a cancelled purchase from a failed one, since both come without a
  // receipt.
  virtual void Buy(const std::string& platform_id, Outcome outcome) = 0;
  virtual LocalizedPrice PriceOf(const std::string& platform_id) const = 0;
};

/// Product analytics.
class MetricsClient {
 public:
  virtual ~MetricsClient() = default;
  virtual std::string Version() const = 0;
  virtual void Start(std::string_view receiver_address, bool log) = 0;
  virtual void Identify(std::string_view distinct_id) = 0;
  virtual void Login(std::string_view user_id) = 0;
  // An empty optional means no fields at all, which the type keeps apart from a map without
  // entries.
  virtual void Track(std::string_view event, const std::optional<NamedValues>& fields) = 0;
  virtual void SetProperties(const NamedValues& properties) = 0;
  virtual void SetPropertiesOnce(const NamedValues& properties) = 0;
};

class PlatformAnalyticsClient {
 public:
  struct Application {
    std::string name;
  };
  // Narrower than AnalyticsValue: it has no flag, float, moment or missing value, so those must
  // first be turned into one of these four kinds.
  struct Parameter {
    std::string name;
    std::variant<int, int64_t, double, std::string> value;
  };
  static constexpr int kAvailable = 0;

  virtual ~PlatformAnalyticsClient() = default;
  virtual void CheckDependencies(std::function<void(int status)> done) = 0;
  virtual const Application* DefaultApplication() const = 0;
  virtual void SetUserId(std::string_view user_id) = 0;
  // Takes text only; AnalyticsValue::ToText gives such a form, for example "True" for a flag.
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void LogEvent(std::string_view event, const std::vector<Parameter>& parameters) = 0;
};

/// Safe on any thread.
class CrashClient {
 public:
  virtual ~CrashClient() = default;
  virtual void SetUserId(std::string_view user_id) = 0;
  virtual void SetCustomKey(std::string_view name, std::string_view value) = 0;
  // The view need not outlast the call, so an implementation that queues the line has to copy it.
  virtual void LogLine(std::string_view line) = 0;
  virtual void LogException(std::string_view message) = 0;
};

class SocialEventsClient {
 public:
  virtual ~SocialEventsClient() = default;
  // Because `done` comes in a later frame, IsInitialised can still be false right after this
  // returns.
  virtual void Initialise(int application_index, std::function<void()> done) = 0;
  virtual bool IsInitialised() const = 0;
  virtual void ActivateApplication() = 0;
  virtual void SetUserId(std::string_view user_id) = 0;
  // An empty `value_to_sum` differs from 0: the event then has no amount to add up.
  virtual void LogEvent(std::string_view event, std::optional<float> value_to_sum,
                        const std::optional<NamedValues>& fields) = 0;
};

class AttributionReceiver {
 public:
  virtual ~AttributionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// Tells where an install came from. It drops events until it is started.
class AttributionClient {
 public:
  struct Settings {
    std::string developer_key;
    bool collect_imei = false;
    bool collect_android_id = false;
    bool debug = false;
    /// May be null, and else outlives the client's work.
    AttributionReceiver* receiver = nullptr;
  };
  using AdvertisingIdAnswer =
      std::function<void(const std::string& id, bool tracking_enabled, const std::string& error)>;

  virtual ~AttributionClient() = default;
  virtual void Start(const Settings& settings) = 0;
  /// Does not block, and may come before the start.
  virtual void WaitForTrackingAuthorisation(int seconds) = 0;
  // Unlike the events of the other clients, these carry text only, so numbers must be spelt out
  // before the call.
  virtual void SendEvent(std::string_view event, const std::map<std::string, std::string>& fields) = 0;
  virtual void SetCustomerUserId(std::string_view user_id) = 0;
  virtual void LogLine(std::string_view label, std::string_view text) = 0;
  // The result has the type that MK_AnalyticsUtility::UpdateConversionData takes.
  virtual NamedValues ParseCallback(const std::string& text) const = 0;
  virtual void RequestAdvertisingId(AdvertisingIdAnswer answer) = 0;
};

class PushClient {
 public:
  enum class Verbosity { None, Informational };
  struct Settings {
    std::string application_id;
    Verbosity log_level = Verbosity::None;
    Verbosity alert_level = Verbosity::None;
    bool requires_privacy_consent = false;
    bool share_location = false;
  };

  virtual ~PushClient() = default;
  virtual void Initialise(const Settings& settings) = 0;
  virtual void SetExternalUserId(std::string_view user_id) = 0;
  virtual void GivePrivacyConsent(bool consent) = 0;
};

// On Android the player's own settings for a channel win over these values, and registering an
// existing id again cannot raise its importance.
struct NotificationChannel {
  enum class Importance { Default, High };

  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool badge = false;
  bool lights = false;
  bool vibration = false;
  bool bypasses_do_not_disturb = false;
  bool public_on_lock_screen = false;
};

struct Notification {
  enum class Style { Plain, BigText };

  std::string title;
  std::string text;
  std::string small_icon;
  std::string large_icon;
  // A local time, unlike the DateTime in Receipt, so a moment in UTC has to be converted first.
  LocalDateTime fire_time;
  Color color;
  std::string intent_data;
  Style style = Style::Plain;
  int number = 0;
  std::optional<TimeSpan> repeat;
  std::string channel;
};

/// The device's own notifications.
class NotificationClient {
 public:
  using Receiver = std::function<void(int id, const std::string& intent_data)>;

  virtual ~NotificationClient() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// For those that fall due while the game runs. It replaces the one before.
  virtual void SetReceiver(Receiver receiver) = 0;
  /// Gives its id.
  virtual int Send(const Notification& notification) = 0;
  // Covers only what is still waiting; clearing what is already on show takes RemoveAllDisplayed.
  virtual void CancelAllScheduled() = 0;
  virtual void RemoveAllDisplayed() = 0;
  virtual void OpenSettings() = 0;
  /// Above 0 when the device lets the game notify.
  virtual int Status() const = 0;
  virtual bool HasPermission(std::string_view name) const = 0;
  // Gives no result and takes no callback, so the player's answer has to be read later through
  // HasPermission or Status.
  virtual void RequestPermission(std::string_view name) = 0;
};

/// The clients in use. They begin as the local ones; to use another, replace it before the services start.
struct Clients {
  static Clients& InUse();

  // Each client is destroyed through its base class, hence the virtual destructors. Assigning a
  // new one destroys the old, so references to it dangle and its subscribed listeners are not
  // carried over.
  std::unique_ptr<AdClient> ads;
  std::unique_ptr<PurchaseClient> purchases;
  std::unique_ptr<MetricsClient> metrics;
  std::unique_ptr<PlatformAnalyticsClient> platform_analytics;
  std::unique_ptr<CrashClient> crashes;
  std::unique_ptr<SocialEventsClient> social;
  std::unique_ptr<AttributionClient> attribution;
  std::unique_ptr<PushClient> push;
  std::unique_ptr<NotificationClient> notifications;
};

}  // namespace Services

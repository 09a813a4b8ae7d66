// The services that have nothing to show. Each writes what it is told to a journal, and sends nothing.

#include <set>

#include "services/clients.h"
#include "services/local/local_support.h"

namespace Services {
namespace {

// An absent set gives a default Json, and a set that is present but empty gives an object without
// members.
Json ToJson(const std::optional<NamedValues>& values) {
  if (!values) return {};
  Json::Object members;
  for (const auto& [name, value] : *values) members.emplace_back(name, value.ToJson());
  return members;
}

class LocalMetrics final : public MetricsClient {
 public:
  std::string Version() const override { return "local"; }
  void Start(std::string_view, bool) override { journal_.Write("start"); }
  void Identify(std::string_view distinct_id) override { journal_.Write("identify", {{"id", distinct_id}}); }
  void Login(std::string_view user_id) override { journal_.Write("login", {{"id", user_id}}); }
  void Track(std::string_view event, const std::optional<NamedValues>& fields) override {
    journal_.Write("track", {{"event", event}, {"fields", ToJson(fields)}});
  }
  void SetProperties(const NamedValues& properties) override {
    journal_.Write("set", {{"properties", ToJson(properties)}});
  }
  void SetPropertiesOnce(const NamedValues& properties) override {
    journal_.Write("set_once", {{"properties", ToJson(properties)}});
  }

 private:
  Journal journal_{"analytics"};
};

class LocalPlatformAnalytics final : public PlatformAnalyticsClient {
 public:
  void CheckDependencies(std::function<void(int)> done) override {
    // Answers in a later frame, so the caller is not called back from inside its own call.
    LocalHost::Later([done] { done(kAvailable); });
  }
  // Points into this client, so the pointer is good for as long as the client lives.
  const Application* DefaultApplication() const override { return &application_; }
  void SetUserId(std::string_view user_id) override { journal_.Write("user", {{"id", user_id}}); }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    journal_.Write("set", {{"name", name}, {"value", value}});
  }
  void LogEvent(std::string_view event, const std::vector<Parameter>& parameters) override {
    Json fields;
    for (const auto& [name, value] : parameters) {
      // A parameter's value is a variant, and the visit turns whichever type it holds into Json.
      // If a name comes twice, the last value stays.
      fields[name] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    journal_.Write("track", {{"event", event}, {"fields", fields}});
  }

 private:
  Application application_{"Pellwick"};
  Journal journal_{"platform"};
};

class LocalCrashReports final : public CrashClient {
 public:
  void SetUserId(std::string_view user_id) override { journal_.Write("user", {{"id", user_id}}); }
  void SetCustomKey(std::string_view name, std::string_view value) override {
    journal_.Write("key", {{"name", name}, {"value", value}});
  }
  void LogLine(std::string_view line) override { journal_.Write("log", {{"text", line}}); }
  void LogException(std::string_view message) override { journal_.Write("exception", {{"text", message}}); }

 private:
  Journal journal_{"crashes"};
};

class LocalSocialEvents final : public SocialEventsClient {
 public:
  void Initialise(int, std::function<void()> done) override {
    LocalHost::Later([this, done] {
      // Set before done runs, so a callback that asks IsInitialised gets true. Between the call
      // and that later frame the answer is still false.
      initialised_ = true;
      done();
    });
  }
  bool IsInitialised() const override { return initialised_; }
  void ActivateApplication() override { journal_.Write("activate"); }
  void SetUserId(std::string_view user_id) override { journal_.Write("user", {{"id", user_id}}); }
  void LogEvent(std::string_view event, std::optional<float> value_to_sum,
                const std::optional<NamedValues>& fields) override {
    // A missing sum is written as a default Json and not as 0, which keeps it apart from an event
    // whose sum is 0.
    journal_.Write(
        "track",
        {{"event", event}, {"sum", value_to_sum ? Json(*value_to_sum) : Json()}, {"fields", ToJson(fields)}});
  }

 private:
  bool initialised_ = false;
  Journal journal_{"social"};
};

/// No campaign leads here, and the machine has no advertising identifier.
class LocalAttribution final : public AttributionClient {
 public:
  void Start(const Settings& settings) override {
    started_ = true;
    journal_.Write("start");
    // The receiver is held as a raw pointer until the later frame, so it must live at least that
    // long. Given this text, ParseCallback returns one value, af_channel, holding organic.
    if (AttributionReceiver* receiver = settings.receiver) {
      LocalHost::Later([receiver] { receiver->onConversionDataSuccess(R"({"af_channel": "organic"})"); });
    }
  }
  void WaitForTrackingAuthorisation(int) override {}
  void SendEvent(std::string_view event, const std::map<std::string, std::string>& fields) override {
    // Events sent before Start are dropped without a line in the journal. The user id and log
    // lines are written either way.
    if (!started_) return;
    journal_.Write("track", {{"event", event}, {"fields", Json::Object(fields.begin(), fields.end())}});
  }
  void SetCustomerUserId(std::string_view user_id) override { journal_.Write("user", {{"id", user_id}}); }
  void LogLine(std::string_view label, std::string_view text) override {
    journal_.Write("log", {{"label", label}, {"text", text}});
  }
  // Keeps the strings, numbers and booleans at the top level and passes over the rest. For
  // example, {"a": 1, "b": null, "c": "x"} gives a as 1.0 and c as x. Text that does not parse
  // gives a warning and an empty set, so the caller need not catch anything for it.
  NamedValues ParseCallback(const std::string& text) const override {
    NamedValues values;
    try {
      const Json json = Json::Parse(text);
      for (const auto& [name, value] : json.Members()) {
        if (value.IsString()) values[name] = value.AsString();
        if (value.IsNumber()) values[name] = value.AsDouble();
        if (value.IsBool()) values[name] = value.AsBool();
      }
    } catch (const JsonError& error) {
      Log::Warning("Unreadable attribution data: {}", error.what());
    }
    return values;
  }
  void RequestAdvertisingId(AdvertisingIdAnswer answer) override {
    LocalHost::Later([answer] { answer("", false, ""); });
  }

 private:
  bool started_ = false;
  Journal journal_{"attribution"};
};

class LocalPush final : public PushClient {
 public:
  void Initialise(const Settings&) override { journal_.Write("start"); }
  void SetExternalUserId(std::string_view user_id) override { journal_.Write("user", {{"id", user_id}}); }
  void GivePrivacyConsent(bool consent) override { journal_.Write("consent", {{"given", consent}}); }

 private:
  Journal journal_{"push"};
};

/// Keeps the schedule for this run. It grants every permission unasked, and uses none.
class LocalNotifications final : public NotificationClient, public Tracked {
 public:
  // Only the id is kept, and registering it again changes nothing. Send schedules nothing for a
  // channel that is not in this set.
  void RegisterChannel(const NotificationChannel& channel) override { channels_.insert(channel.id); }
  void SetReceiver(Receiver receiver) override {
    receiver_ = std::move(receiver);
    // The old subscription goes first, so setting a receiver again still leaves one delivery a
    // frame. Until a receiver is set there is no subscription, and due notifications wait in the
    // schedule.
    LocalHost::Instance()->EveryFrame.Remove(this);
    LocalHost::Instance()->EveryFrame.Add(this, [this] { DeliverOne(); });
  }
  int Send(const Notification& notification) override {
    // Ids start at 1 and are not set back when the schedule is cancelled, so an id is not used
    // twice in a run.
    const int id = ++last_id_;
    // The caller gets an id here too, though nothing is scheduled or written. Register the channel
    // before sending.
    if (!channels_.contains(notification.channel)) return id;
    scheduled_[id] = notification;
    // Rounds to the nearest second because the clock has moved on a little since the fire time was
    // worked out: 4.998 seconds left is written as 5, where cutting off would give 4.
    const auto seconds =
        std::chrono::round<std::chrono::seconds>(notification.fire_time - TimeUtility::DeviceNow());
    journal_.Write("schedule", {{"id", id},
                                {"number", notification.number},
                                {"in_seconds", seconds.count()},
                                {"title", notification.title},
                                {"text", notification.text}});
    return id;
  }
  void CancelAllScheduled() override {
    // The schedule is emptied before the loop, which then runs over the copy taken out of it.
    for (const auto& [id, notification] : std::exchange(scheduled_, {}))
      journal_.Write("cancel", {{"id", id}});
  }
  void RemoveAllDisplayed() override {}
  void OpenSettings() override { journal_.Write("settings"); }
  // GetMobileNotificationStatus takes a value above zero to mean that notifications are on.
  int Status() const override { return 1; }
  bool HasPermission(std::string_view) const override { return true; }
  void RequestPermission(std::string_view) override {}

 private:
  // Delivers at most one notification a frame. If three fall due together, they arrive over three
  // frames.
  void DeliverOne() {
    // The map is ordered by id, so among those due the one sent first goes first, even if another
    // was due earlier.
    const auto due = std::ranges::find_if(
        scheduled_, [](const auto& entry) { return entry.second.fire_time <= TimeUtility::DeviceNow(); });
    if (due == scheduled_.end()) return;
    // This is a copy. The entry may be erased below, and the id and intent data are still needed
    // after that.
    const auto [id, notification] = *due;
    // An empty repeat compares as less than any interval, so a notification without one is erased
    // like one whose repeat is zero.
    if (notification.repeat > TimeSpan::zero()) {
      // The next time counts from now and not from the time that was due, so missed repeats are
      // not made up. With a repeat of 60 seconds, one due at 100 but delivered at 350 comes next
      // at 410, not four more times at once.
      due->second.fire_time = TimeUtility::DeviceNow() + *notification.repeat;
    } else {
      scheduled_.erase(due);
    }
    journal_.Write("deliver", {{"id", id}});
    // Runs last, when the schedule is already up to date and the iterator is no longer needed, so
    // the receiver may send or cancel.
    receiver_(id, notification.intent_data);
  }

  std::set<std::string> channels_;
  // Keyed by id. As ids only grow, walking the map follows the order of sending.
  std::map<int, Notification> scheduled_;
  Receiver receiver_;
  int last_id_ = 0;
  Journal journal_{"notifications"};
};

// Fills the base's members with the local services. A service added to Clients needs its line
// here, or its pointer keeps whatever the base gives it.
struct LocalClients : Clients {
  LocalClients() {
    ads = MakeHouseAds();
    purchases = MakeFreeCheckout();
    metrics = std::make_unique<LocalMetrics>();
    platform_analytics = std::make_unique<LocalPlatformAnalytics>();
    crashes = std::make_unique<LocalCrashReports>();
    social = std::make_unique<LocalSocialEvents>();
    attribution = std::make_unique<LocalAttribution>();
    push = std::make_unique<LocalPush>();
    notifications = std::make_unique<LocalNotifications>();
  }
};

}  // namespace

// Callers see only the base type, so this one definition decides that the local set is used.
Clients& Clients::InUse() { return OfThisRun<LocalClients>(); }

}  // namespace Services

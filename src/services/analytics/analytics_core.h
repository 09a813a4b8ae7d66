#pragma once

#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "services/analytics/vocabulary.h"
#include "services/setup_component.h"

namespace Fendl::Analytics {

/// Puts events and user properties into the form of one service. The short forms of `TrackEvent` lead to
/// the last one. `specialParam` is an extra value that only some services use.
class IAnalytics {
 public:
  using Value = AnalyticsValue;

  virtual ~IAnalytics() = default;
  IAnalytics* IMe() { return this; }

  virtual bool IsSupported() const = 0;
  virtual bool IsUserIdSupported() const = 0;
  virtual bool IsEventSupported(EEvent event) const = 0;
  virtual bool IsPropertySupported(EProperty property) const = 0;

  virtual void SetUserId(const std::string& userId) = 0;
  void UpdateUserProfile(EProperty propertyName, const Value& propertyValue) {
    UpdateUserProfiles({{propertyName, propertyValue}});
  }
  virtual void UpdateUserProfiles(const PropertySet& properties) = 0;

  virtual void TrackEvent(EEvent eventKey) = 0;
  void TrackEvent(EEvent eventKey, EField paramName, const Value& paramValue) {
    TrackEvent(eventKey, paramName, paramValue, Value());
  }
  virtual void TrackEvent(EEvent eventKey, EField paramName, const Value& paramValue,
                          const Value& specialParam) {
    TrackEvent(eventKey, FieldMap{{paramName, paramValue}}, specialParam);
  }
  void TrackEvent(EEvent eventKey, const FieldMap& parameters) { TrackEvent(eventKey, parameters, Value()); }
  virtual void TrackEvent(EEvent eventKey, const FieldMap& parameters, const Value& specialParam) = 0;
};

class NotSupportException : public std::logic_error {
 public:
  explicit NotSupportException(const std::string& message = {}) : std::logic_error(message) {}
};

/// Hands each call to every registered adapter. What comes before an adapter is registered never reaches it.
class MK_AnalyticsHelper {
 public:
  /// Registers product analytics, unless something is registered already.
  static void AnalyticsInit();
  static void RegisterAnalytics(IAnalytics* analytics) { analyticsList.push_back(analytics); }
  static const std::vector<IAnalytics*>& AnalyticsList() { return analyticsList; }

  static void SetUserId(const std::string& userId);
  /// Only to the adapters that support the property.
  static void UpdateUserProfile(EProperty property, const AnalyticsValue& value);
  static void UpdateUserProfiles(const PropertySet& properties);
  /// In any of the adapters' forms.
  template <class... Fields>
  static void TrackEvent(EEvent event, const Fields&... fields) {
    for (IAnalytics* analytics : analyticsList) analytics->TrackEvent(event, fields...);
  }

 private:
  static inline std::vector<IAnalytics*> analyticsList;
};

/// Holds each call to a service until that service is ready. Within a group, ready calls run in order.
class MK_AnalyticsMono : public OrvaneFramework::Singleton<MK_AnalyticsMono> {
 public:
  /// Runs the group at once if `flagAction` says that the service is ready. A call that fails is logged.
  static void DoAnalytics(std::string_view group, std::function<bool()> flagAction,
                          std::function<void()> analyticsAction);
  static void UpdateGroup(std::string_view group);

  void OnUpdate() override;

 private:
  struct AnalyticsCommand {
    std::function<bool()> FlagAction;
    std::function<void()> AnalyticsAction;
  };
  struct Group {
    void RunReady();

    std::string key;
    std::list<AnalyticsCommand> commands;
  };

  static Group* Find(std::string_view key);

  static inline ThisRun<std::list<Group>> analytics;
};

enum class EDebugMode { None = -1, debug, release };

/// What the reports say about the application and its install.
class MK_AnalyticsData {
 public:
  static constexpr std::string_view Channel = "Tov_gp";
  static constexpr EDebugMode DebugMode = EDebugMode::release;
  static constexpr std::string_view Mode = "RELEASE";

  static const std::string& DeviceId();
  static const std::string& GameVersion();
  static std::string ResVersion() { return GameVersion() + ".0"; }

  static const NamedValues& ConversionDataDict() { return conversion_data_; }
  /// Also reports it, unless the player is a child.
  static void SetConversionDataDict(NamedValues data);

 private:
  static inline ThisRun<NamedValues> conversion_data_;
};

/// Registers the adapters, and sends all user properties.
class MK_AnalyticsInit : public SetupComponent<MK_AnalyticsInit> {
 public:
  void Init() override;
  void NotifClick(const std::string& /*clickInfo*/) {}
};

}  // namespace Fendl::Analytics

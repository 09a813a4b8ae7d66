#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_core.h"

namespace Fendl::Analytics {

enum class EAnalyticsSource { SocialNet, AppPlatform, Tracker, Metrics, Count };
REFLECT_ENUM(EAnalyticsSource, SocialNet, AppPlatform, Tracker, Metrics, Count)

enum class EStatus { Never, Deprecated, InService };
REFLECT_ENUM(EStatus, Never, Deprecated, InService)

/// Which service takes which events and properties. What is not listed is not taken.
class MK_Configuration {
 public:
  struct SourceStatus {
    EAnalyticsSource Source{};
    EStatus Status{};
    REFLECT(SourceStatus, (), Source, Status)
  };
  using StatusList = std::vector<SourceStatus>;
  struct EventStatus {
    EEvent Event{};
    StatusList Status;
    REFLECT(EventStatus, (), Event, Status)
  };
  struct PropertyStatus {
    EProperty Property{};
    StatusList Status;
    REFLECT(PropertyStatus, (), Property, Status)
  };

  static constexpr std::string_view AnalyticsConfigPath = "Analytics/AnalyticsConfig";

  /// Null while the asset is missing; then all four questions are answered with no.
  static MK_Configuration* Instance();
  static bool IsSupported(EAnalyticsSource source);
  static bool IsUserIdSupported(EAnalyticsSource source);
  static bool IsEventSupported(EEvent event, EAnalyticsSource source);
  static bool IsPropertySupported(EProperty property, EAnalyticsSource source);

  /// Makes the answers follow the lists. Of two entries for one thing, the later holds.
  void InitDict();
  /// Lists all that is not yet listed, as `Never`.
  void Refresh();
  void Clear();

  // For the service `FilterSource`.
  std::vector<EEvent> InServiceEvents() const;
  std::vector<EEvent> DeprecatedEvents() const;
  std::vector<EProperty> InServiceProperties() const;
  std::vector<EProperty> DeprecatedProperties() const;

  StatusList SourceStatusList;
  StatusList UserIdStatusList;
  std::vector<EventStatus> EventStatusList;
  std::vector<PropertyStatus> PropertyStatusList;
  EAnalyticsSource FilterSource = EAnalyticsSource::Count;

  REFLECT(MK_Configuration, (), SourceStatusList, UserIdStatusList, EventStatusList, PropertyStatusList,
          FilterSource)

 private:
  using StatusMap = std::map<EAnalyticsSource, EStatus>;

  StatusMap SourceStatusDict;
  StatusMap UserIdStatusDict;
  std::map<EEvent, StatusMap> EventStatusDict;
  std::map<EProperty, StatusMap> PropertyStatusDict;
};

/// An adapter that takes what the routing gives to its service.
template <EAnalyticsSource kSource>
class RoutedAnalytics : public IAnalytics {
 public:
  bool IsSupported() const override { return MK_Configuration::IsSupported(kSource); }
  bool IsUserIdSupported() const override { return MK_Configuration::IsUserIdSupported(kSource); }
  bool IsEventSupported(EEvent event) const override {
    return MK_Configuration::IsEventSupported(event, kSource);
  }
  bool IsPropertySupported(EProperty property) const override {
    return MK_Configuration::IsPropertySupported(property, kSource);
  }
};

}  // namespace Fendl::Analytics

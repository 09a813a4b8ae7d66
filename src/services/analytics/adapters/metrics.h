#pragma once

#include "services/analytics/analytics_core.h"

namespace Fendl::Metrics {

/// Product analytics, which takes every event and property. Empty texts are left out.
class MetricsAnalyticsWrapper final : public Analytics::IAnalytics,
                                      public SimpleSingleton<MetricsAnalyticsWrapper> {
 public:
  static constexpr std::string_view LogTag = "[Metrics.MetricsAnalyticsWrapper]";

  bool IsSupported() const override { return true; }
  bool IsUserIdSupported() const override { return false; }
  bool IsEventSupported(Analytics::EEvent) const override { return true; }
  bool IsPropertySupported(Analytics::EProperty) const override { return true; }

  void SetUserId(const std::string& userId) override;
  void UpdateUserProfiles(const Analytics::PropertySet& properties) override;
  using IAnalytics::TrackEvent;
  void TrackEvent(Analytics::EEvent eventKey) override;
  void TrackEvent(Analytics::EEvent eventKey, const Analytics::FieldMap& parameters, const Value&) override;
};

/// Starts the client, which knows the player only by the device.
class MetricsInit : public SetupComponent<MetricsInit> {
 public:
  void Init() override;

  static inline ThisRun<bool> IsMetricsInited{false};
  /// Where the client sends its data.
  std::string _serverUrl;

  REFLECT(MetricsInit, (), _serverUrl)
};

}  // namespace Fendl::Metrics

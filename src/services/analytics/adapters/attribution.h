#pragma once

#include "services/analytics/analytics_core.h"
#include "services/clients.h"

namespace Quillo::AttributionSDK {

using Fendl::Analytics::AnalyticsValue;
using Fendl::Analytics::EEvent;
using Fendl::Analytics::EField;
using Fendl::Analytics::FieldMap;
using Fendl::Analytics::NamedValues;

/// Hands events to the attribution client at once, started or not. It uses no special value.
class AttributionAnalytics : public SimpleSingleton<AttributionAnalytics> {
 public:
  static bool IsAFInited();

  void TrackEvent(EEvent eventKey, const FieldMap& parameters = {}, const AnalyticsValue& specialParam = {});
  void TrackEvent(EEvent eventKey, EField paramName, const AnalyticsValue& paramValue,
                  const AnalyticsValue& specialParam = {}) {
    TrackEvent(eventKey, FieldMap{{paramName, paramValue}}, specialParam);
  }
};

/// The same service as an adapter. It is not registered, and dispatches none of the calls that it builds.
class AttributionAnalyticsWrapper final : public Fendl::Analytics::IAnalytics,
                                          public SimpleSingleton<AttributionAnalyticsWrapper> {
 public:
  bool IsSupported() const override { return true; }
  bool IsUserIdSupported() const override { return true; }
  bool IsEventSupported(EEvent) const override { return true; }
  bool IsPropertySupported(Fendl::Analytics::EProperty) const override { return true; }

  void SetUserId(const std::string& userId) override;
  void UpdateUserProfiles(const Fendl::Analytics::PropertySet&) override {}
  using IAnalytics::TrackEvent;
  void TrackEvent(EEvent eventKey) override { TrackEvent(eventKey, FieldMap()); }
  void TrackEvent(EEvent eventKey, const FieldMap& parameters, const Value&) override;
  void Purchase(const FieldMap& parameters);

 private:
  static void Dispatch(const std::function<void()>& /*call*/) {}
};

/// Starts the client, and passes on what it finds out about the install.
class AttributionInit : public SetupComponent<AttributionInit>, public Services::AttributionReceiver {
 public:
  static constexpr bool isDebug = false;

  /// Missing before the data has come, and for a key that it lacks.
  static AnalyticsValue GetConversionData(std::string_view key);
  static AnalyticsValue GetAttributionData(std::string_view key);

  void Init() override;
  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  static inline ThisRun<bool> IsAFInited{false};

  std::string androidDevKey;
  std::string iOSDevKey;
  std::string appID;
  bool getConversionData = false;

  REFLECT(AttributionInit, (), androidDevKey, iOSDevKey, appID, getConversionData)

 private:
  static inline ThisRun<NamedValues> conversionDataDict;
  static inline ThisRun<NamedValues> attributionDataDict;
};

}  // namespace Quillo::AttributionSDK

/*
 * Starts the attribution client, sends it events with their values as text, and keeps what it
 * reports back. `AttributionInit` hands itself over as the receiver when conversion data is
 * wanted; the callbacks then parse each answer into a dictionary shared through static members,
 * from which the getters read. `AttributionAnalytics` sends directly, while the wrapper builds its
 * calls for `Dispatch`.
 */
#include "services/analytics/adapters/attribution.h"

#include "engine/scene/registry.h"

namespace Quillo::AttributionSDK {
namespace {

Services::AttributionClient& Client() { return *Services::Clients::InUse().attribution; }

void Send(EEvent event, const FieldMap& parameters) {
  std::map<std::string, std::string> texts;
  for (const auto& [field, value] : parameters) texts.emplace(EnumName(field), value.ToText());
  Client().SendEvent(EnumName(event), texts);
}

AnalyticsValue Find(const NamedValues& values, std::string_view key) {
  const auto found = values.find(key);
  // An empty key gives a missing value without regard to the dictionary's content.
  return key.empty() || found == values.end() ? AnalyticsValue() : found->second;
}

}  // namespace

REGISTER_COMPONENT(AttributionInit);

bool AttributionAnalytics::IsAFInited() { return AttributionInit::IsAFInited; }

void AttributionAnalytics::TrackEvent(EEvent eventKey, const FieldMap& parameters, const AnalyticsValue&) {
  Send(eventKey, parameters);
}

void AttributionAnalyticsWrapper::SetUserId(const std::string& userId) {
  Dispatch([userId] { Client().SetCustomerUserId(userId); });
}

void AttributionAnalyticsWrapper::TrackEvent(EEvent eventKey, const FieldMap& parameters, const Value&) {
  Dispatch([eventKey, parameters] { Send(eventKey, parameters); });
}

void AttributionAnalyticsWrapper::Purchase(const FieldMap&) {
  Dispatch([] { Client().SendEvent("af_purchase", {}); });
}

AnalyticsValue AttributionInit::GetConversionData(std::string_view key) {
  return Find(conversionDataDict, key);
}

AnalyticsValue AttributionInit::GetAttributionData(std::string_view key) {
  return Find(attributionDataDict, key);
}

void AttributionInit::Init() {
  Log::Info("[AttributionInit] Init");
  // With `getConversionData` off the client gets no receiver, so the dictionaries stay empty and
  // the getters give missing values.
  Client().Start({.developer_key = androidDevKey,
                  .collect_imei = false,
                  .collect_android_id = false,
                  .debug = isDebug,
                  .receiver = getConversionData ? this : nullptr});
  // Set as soon as `Start` returns; it does not tell whether conversion data has come.
  IsAFInited = true;
}

void AttributionInit::onConversionDataSuccess(const std::string& conversionData) {
  Client().LogLine("didReceiveConversionData", conversionData);
  // Each answer replaces the whole dictionary, so keys from an earlier one do not linger. The
  // analytics data is then given the same values.
  conversionDataDict = Client().ParseCallback(conversionData);
  Fendl::Analytics::MK_AnalyticsData::SetConversionDataDict(conversionDataDict);
}

void AttributionInit::onConversionDataFail(const std::string& error) {
  Client().LogLine("didReceiveConversionDataWithError", error);
}

void AttributionInit::onAppOpenAttribution(const std::string& attributionData) {
  Client().LogLine("onAppOpenAttribution", attributionData);
  // Unlike conversion data, this is kept only here, for `GetAttributionData`.
  attributionDataDict = Client().ParseCallback(attributionData);
}

void AttributionInit::onAppOpenAttributionFailure(const std::string& error) {
  Client().LogLine("onAppOpenAttributionFailure", error);
}

}  // namespace Quillo::AttributionSDK

/*
 * Turns events and user properties into calls on the product analytics client. Each call goes
 * through Queue into the MK_AnalyticsMono group named by LogTag and waits there until
 * IsMetricsInited is true. MetricsInit::Init starts the client and sets that flag; calls that were
 * waiting then run on the next queued call, UpdateGroup or OnUpdate.
 */
#include "services/analytics/adapters/metrics.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "services/clients.h"

namespace Fendl::Metrics {
namespace {

using namespace Analytics;

constexpr EProperty setOnceProperties[] = {EProperty::first_login, EProperty::first_pay,
                                           EProperty::first_pay_time};

Services::MetricsClient& Client() { return *Services::Clients::InUse().metrics; }

bool IsMetricsInit() { return MetricsInit::IsMetricsInited; }

void Queue(std::function<void()> call) {
  MK_AnalyticsMono::DoAnalytics(MetricsAnalyticsWrapper::LogTag, IsMetricsInit, std::move(call));
}

}  // namespace

REGISTER_COMPONENT(MetricsInit);

void MetricsAnalyticsWrapper::SetUserId(const std::string& userId) {
  if (IsUserIdSupported()) Queue([userId] { Client().Login(userId); });
}

void MetricsAnalyticsWrapper::UpdateUserProfiles(const PropertySet& properties) {
  // Splits the set in two, because first-time values must not overwrite earlier ones: a set with
  // first_pay and total_pay gives one SetPropertiesOnce call and one SetProperties call. A half
  // with nothing in it queues nothing.
  NamedValues changing, once;
  for (const auto& [property, value] : properties) {
    if (value.IsEmptyText()) continue;
    (std::ranges::count(setOnceProperties, property) > 0 ? once : changing)
        .emplace(EnumName(property), value);
  }
  if (!changing.empty()) Queue([changing] { Client().SetProperties(changing); });
  if (!once.empty()) Queue([once] { Client().SetPropertiesOnce(once); });
}

void MetricsAnalyticsWrapper::TrackEvent(EEvent eventKey) {
  Queue([eventKey] { Client().Track(EnumName(eventKey), std::nullopt); });
}

void MetricsAnalyticsWrapper::TrackEvent(EEvent eventKey, const FieldMap& parameters, const Value&) {
  NamedValues fields;
  for (const auto& [field, value] : parameters) {
    if (!value.IsEmptyText()) fields.emplace(EnumName(field), value);
  }
  Queue([eventKey, fields] { Client().Track(EnumName(eventKey), fields); });
}

void MetricsInit::Init() {
  Log::Info("[MetricsInit] SDK Version: {}", Client().Version());
  Client().Start(_serverUrl, /*log=*/false);
  // Setting the flag does not run the group, so Identify still comes before the calls that were
  // waiting.
  IsMetricsInited = true;
  Client().Identify("Tov_" + MK_AnalyticsData::DeviceId());
}

}  // namespace Fendl::Metrics

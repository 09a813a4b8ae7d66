/*
 * Passes analytics calls on to the registered adapters and holds each service's calls until that
 * service is ready. An adapter wraps its client call in a function and gives it to DoAnalytics,
 * which stores it in the service's group and runs the group if the flag allows. Otherwise OnUpdate
 * tries again later. MK_AnalyticsInit::Init registers the adapter and then sends the first user
 * properties.
 */
#include "services/analytics/analytics_core.h"

#include <algorithm>

#include "data/profile/user_info_manager.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "services/analytics/adapters/metrics.h"
#include "services/analytics/analytics_utility.h"

namespace Fendl::Analytics {

REGISTER_COMPONENT(MK_AnalyticsMono);
REGISTER_COMPONENT(MK_AnalyticsInit);

void MK_AnalyticsHelper::AnalyticsInit() {
  if (analyticsList.empty()) RegisterAnalytics(Metrics::MetricsAnalyticsWrapper::Instance());
}

void MK_AnalyticsHelper::SetUserId(const std::string& userId) {
  for (IAnalytics* analytics : analyticsList) analytics->SetUserId(userId);
}

void MK_AnalyticsHelper::UpdateUserProfile(EProperty property, const AnalyticsValue& value) {
  for (IAnalytics* analytics : analyticsList) {
    if (analytics->IsPropertySupported(property)) analytics->UpdateUserProfile(property, value);
  }
}

// Does not filter, unlike the single-property form: each adapter gets the whole set and has to
// leave out what it does not take.
void MK_AnalyticsHelper::UpdateUserProfiles(const PropertySet& properties) {
  for (IAnalytics* analytics : analyticsList) analytics->UpdateUserProfiles(properties);
}

void MK_AnalyticsMono::DoAnalytics(std::string_view group, std::function<bool()> flagAction,
                                   std::function<void()> analyticsAction) {
  Group* queue = Find(group);
  // The groups are in a std::list, so this pointer stays valid when a running action adds another
  // group.
  if (!queue) queue = &analytics->emplace_back(Group{std::string(group), {}});
  // Stored before the flag is checked, so ready calls already waiting in the group go first.
  // flagAction is copied because the next line still calls it.
  queue->commands.push_back({flagAction, std::move(analyticsAction)});
  if (flagAction()) queue->RunReady();
}

void MK_AnalyticsMono::UpdateGroup(std::string_view group) {
  if (Group* queue = Find(group)) queue->RunReady();
}

void MK_AnalyticsMono::OnUpdate() {
  for (Group& group : analytics) group.RunReady();
}

MK_AnalyticsMono::Group* MK_AnalyticsMono::Find(std::string_view key) {
  const auto found = std::ranges::find(analytics, key, &Group::key);
  return found == analytics.end() ? nullptr : &*found;
}

void MK_AnalyticsMono::Group::RunReady() {
  // Each leaves the list before it runs, since it may fail or queue another.
  while (true) {
    // The search starts again from the front after each run, because an action may queue a call
    // and so change this list. A command whose flag is still false is passed over, and later ready
    // ones run ahead of it.
    const auto ready =
        std::ranges::find_if(commands, [](const auto& command) { return command.FlagAction(); });
    if (ready == commands.end()) return;
    const std::function<void()> action = std::move(ready->AnalyticsAction);
    commands.erase(ready);
    Guarded(action);
  }
}

const std::string& MK_AnalyticsData::DeviceId() {
  struct Read {
    std::string id = Ports::device->Facts().id;
  };
  return OfThisRun<Read>().id;
}

const std::string& MK_AnalyticsData::GameVersion() {
  static const std::string version = Engine::Version();
  return version;
}

void MK_AnalyticsData::SetConversionDataDict(NamedValues data) {
  conversion_data_ = std::move(data);
  // At exactly kOldestChildAge the data is stored but not reported.
  if (Torvik::Construct::MK_UserInfoManager::Instance()->UserAge() > kOldestChildAge) {
    MK_AnalyticsUtility::UpdateConversionData(conversion_data_);
  }
}

void MK_AnalyticsInit::Init() {
  Log::Info("[MK_AnalyticsInit] Init");
  MK_AnalyticsMono::Instance();
  // Must come before RoleLogin, which sends nothing while no adapter is registered.
  MK_AnalyticsHelper::AnalyticsInit();
  MK_AnalyticsUtility::RoleLogin();
}

}  // namespace Fendl::Analytics

/*
 * Loads the routing record and answers whether a service takes an event, a property or a user id.
 * The lists are the stored form, and InitDict copies them into the maps that the four static
 * questions read. A change to a list therefore shows in the answers only after InitDict has run
 * again. Refresh, Clear and the filtered queries work on the lists alone.
 */
#include "services/analytics/routing.h"

#include <algorithm>
#include <optional>

#include "engine/assets/assets.h"

namespace Fendl::Analytics {
namespace {

using SourceStatus = MK_Configuration::SourceStatus;
using StatusList = MK_Configuration::StatusList;

std::map<EAnalyticsSource, EStatus> BySource(const StatusList& list) {
  std::map<EAnalyticsSource, EStatus> statuses;
  for (const auto& [source, status] : list) statuses[source] = status;
  return statuses;
}

/// Adds an entry with `status` for each member of the enumeration that has none.
template <class Entry, class Key, class Status>
void Complete(std::vector<Entry>& list, Key Entry::*key, const Status& status) {
  // Count must stay last in the enumeration, since a member numbered above it would get no entry.
  for (int number = 0; number < static_cast<int>(Key::Count); ++number) {
    const auto each = static_cast<Key>(number);
    if (std::ranges::find(list, each, key) == list.end()) list.push_back({each, status});
  }
}

template <class Entry, class Key>
std::vector<Key> Select(const std::vector<Entry>& list, Key Entry::*key, SourceStatus wanted) {
  const auto is_wanted = [&](SourceStatus each) {
    return each.Source == wanted.Source && each.Status == wanted.Status;
  };
  std::vector<Key> keys;
  for (const Entry& entry : list) {
    // Source and status must match within one entry of the list. A key that is listed twice can
    // come out twice.
    if (std::ranges::any_of(entry.Status, is_wanted)) keys.push_back(entry.*key);
  }
  return keys;
}

}  // namespace

MK_Configuration* MK_Configuration::Instance() {
  auto& instance = Immortal<std::optional<MK_Configuration>>();
  if (instance) return &*instance;
  MK_Configuration loaded;
  // A failed load leaves the optional empty, so the next call tries again. After a success the
  // asset is not read again.
  if (!Assets::LoadRecord(AnalyticsConfigPath, loaded)) return nullptr;
  // Loading fills only the reflected lists, so without this step the maps would be empty and each
  // answer would be no.
  loaded.InitDict();
  return &instance.emplace(std::move(loaded));
}

// A look-up of what is not listed makes an entry, and a new entry is `Never`.

bool MK_Configuration::IsSupported(EAnalyticsSource source) {
  return Instance() && Instance()->SourceStatusDict[source] == EStatus::InService;
}

bool MK_Configuration::IsUserIdSupported(EAnalyticsSource source) {
  return IsSupported(source) && Instance()->UserIdStatusDict[source] == EStatus::InService;
}

bool MK_Configuration::IsEventSupported(EEvent event, EAnalyticsSource source) {
  // The service's own status comes first: if Tracker is Deprecated, an event marked InService for
  // it is still refused. The check also guards the second Instance() call against null.
  return IsSupported(source) && Instance()->EventStatusDict[event][source] == EStatus::InService;
}

bool MK_Configuration::IsPropertySupported(EProperty property, EAnalyticsSource source) {
  return IsSupported(source) && Instance()->PropertyStatusDict[property][source] == EStatus::InService;
}

void MK_Configuration::InitDict() {
  SourceStatusDict = BySource(SourceStatusList);
  UserIdStatusDict = BySource(UserIdStatusList);
  EventStatusDict.clear();
  // A repeated event replaces the whole map of the earlier entry, so sources listed only in the
  // earlier one are lost.
  for (const auto& [event, list] : EventStatusList) EventStatusDict[event] = BySource(list);
  PropertyStatusDict.clear();
  for (const auto& [property, list] : PropertyStatusList) PropertyStatusDict[property] = BySource(list);
}

void MK_Configuration::Refresh() {
  StatusList never;
  // `never` has to be filled first, because it is then copied into each event and property added
  // below. Entries already present keep their own lists, even where these lack a source.
  for (StatusList* list : {&never, &SourceStatusList, &UserIdStatusList}) {
    Complete(*list, &SourceStatus::Source, EStatus::Never);
  }
  Complete(EventStatusList, &EventStatus::Event, never);
  Complete(PropertyStatusList, &PropertyStatus::Property, never);
}

void MK_Configuration::Clear() {
  SourceStatusList.clear();
  UserIdStatusList.clear();
  EventStatusList.clear();
  PropertyStatusList.clear();
}

std::vector<EEvent> MK_Configuration::InServiceEvents() const {
  // While FilterSource is still Count, entries made by Refresh cannot match, as they stop below
  // Count.
  return Select(EventStatusList, &EventStatus::Event, {FilterSource, EStatus::InService});
}

std::vector<EEvent> MK_Configuration::DeprecatedEvents() const {
  return Select(EventStatusList, &EventStatus::Event, {FilterSource, EStatus::Deprecated});
}

std::vector<EProperty> MK_Configuration::InServiceProperties() const {
  return Select(PropertyStatusList, &PropertyStatus::Property, {FilterSource, EStatus::InService});
}

std::vector<EProperty> MK_Configuration::DeprecatedProperties() const {
  return Select(PropertyStatusList, &PropertyStatus::Property, {FilterSource, EStatus::Deprecated});
}

}  // namespace Fendl::Analytics

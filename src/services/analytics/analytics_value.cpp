/*
 * Turns the variant inside an AnalyticsValue into JSON through a set of Spell overloads, and
 * derives the plain text form from that JSON.
 */
#include "services/analytics/analytics_value.h"

#include <fmt/chrono.h>

#include "engine/base/json.h"

namespace Fendl::Analytics {
namespace {

Json Spell(std::monostate) { return {}; }
Json Spell(AnalyticsValue::Enumerator value) { return value.name; }
Json Spell(DateTime time) {
  return fmt::format("{:%F %T}", fmt::gmtime(TimeUtility::GetSecondsFromEpoch(time)));
}
// An exact match above wins over this template, so it gets only flags, numbers and strings.
Json Spell(const auto& value) { return value; }

}  // namespace

Json AnalyticsValue::ToJson() const {
  return std::visit([](const auto& value) { return Spell(value); }, value_);
}

std::string AnalyticsValue::ToText() const {
  if (IsMissing()) return {};
  // JSON would spell a flag in lower case.
  if (const bool* flag = As<bool>()) return *flag ? "True" : "False";
  const Json json = ToJson();
  return json.IsString() ? json.AsString() : json.Dump();
}

}  // namespace Fendl::Analytics

/*
 * Passes analytics events to the platform's client and errors to its crash reports. An analytics
 * call is first checked against what this source supports, then its values are turned into the
 * client's kinds, and the finished call is queued together with the test of readiness. That test
 * turns true when `MK_AppPlatformInit` has had its dependencies confirmed and stored the
 * application in `App`; the same step fills in the first crash keys and hooks the log. The crash
 * functions do not go through the queue: they check or cut their texts and call the client
 * directly.
 */
#include "services/analytics/adapters/app_platform.h"

#include <sstream>

#include "engine/scene/registry.h"
#include "foundation/utility/system_utility.h"

namespace Fendl::AppPlatform {
namespace {

using namespace Analytics;
using Parameter = Services::PlatformAnalyticsClient::Parameter;

constexpr std::string_view kInitTag = "[MK_AppPlatformInit]";
constexpr std::string_view kCrashTag = "[MK_CrashReportHelper]";

Services::PlatformAnalyticsClient& Client() { return *Services::Clients::InUse().platform_analytics; }
Services::CrashClient& Crashes() { return *Services::Clients::InUse().crashes; }

void Queue(std::function<void()> call) {
  MK_AnalyticsMono::DoAnalytics(MK_GFBAnalyticsWrapper::LogTag, MK_AppPlatformInit::IsAppPlatformReady,
                                std::move(call));
}

void QueueEvent(EEvent event, std::vector<Parameter> parameters) {
  // Event and parameters are captured by value, so the call does not depend on the caller's
  // variables when it runs.
  Queue([event, parameters] { Client().LogEvent(EnumName(event), parameters); });
}

/// In the kinds that the client takes. The value must not be missing.
Parameter ToParameter(EField field, const AnalyticsValue& value) {
  const std::string name(EnumName(field));
  // A flag goes out as 1 or 0, a `float` widened to `double`, and a time as seconds from the
  // epoch. What matches none of these kinds goes as text.
  if (const auto* flag = value.As<bool>()) return {name, int{*flag}};
  if (const auto* number = value.As<int>()) return {name, *number};
  if (const auto* number = value.As<int64_t>()) return {name, *number};
  if (const auto* number = value.As<float>()) return {name, double{*number}};
  if (const auto* number = value.As<double>()) return {name, *number};
  if (const auto* time = value.As<DateTime>()) return {name, TimeUtility::GetSecondsFromEpoch(*time)};
  return {name, value.ToText()};
}

/// A list takes no 32-bit integers, and has a place for every field.
Parameter ToListParameter(EField field, const AnalyticsValue& value) {
  // A missing value is replaced by a placeholder text and not left out, so the event keeps all its
  // fields.
  if (value.IsMissing()) {
    Log::Error("{} Parameter {} has no value", MK_GFBAnalyticsWrapper::LogTag, EnumName(field));
    return ToParameter(field, "Unknown Parameter");
  }
  Parameter parameter = ToParameter(field, value);
  // Flags are widened here too, having become `int` in `ToParameter`. The 64-bit copy is made
  // before the assignment ends the `int` that `number` points to.
  if (const int* number = std::get_if<int>(&parameter.value)) parameter.value = int64_t{*number};
  return parameter;
}

std::string_view FirstCharacters(std::string_view utf8, size_t count) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character. Only
    // beginnings use up `count`, so the cut never splits a character: the first 2 characters of
    // "aé€" are the 3 bytes of "aé".
    const bool begins_character = (utf8[i] & 0xc0) != 0x80;
    if (begins_character && count-- == 0) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace

REGISTER_COMPONENT(MK_AppPlatformInit);

void MK_GFBAnalyticsWrapper::SetUserId(const std::string& userId) {
  if (IsUserIdSupported()) Queue([userId] { Client().SetUserId(userId); });
}

void MK_GFBAnalyticsWrapper::UpdateUserProfiles(const PropertySet& properties) {
  for (const auto& [property, value] : properties) {
    if (!IsPropertySupported(property) || value.IsMissing()) continue;
    // The text is made now, so the queued call needs nothing from `properties`.
    Queue([name = EnumName(property), text = value.ToText()] { Client().SetUserProperty(name, text); });
  }
}

void MK_GFBAnalyticsWrapper::TrackEvent(EEvent eventKey) {
  if (IsEventSupported(eventKey)) QueueEvent(eventKey, {});
}

void MK_GFBAnalyticsWrapper::TrackEvent(EEvent eventKey, EField paramName, const Value& paramValue,
                                        const Value&) {
  if (!IsEventSupported(eventKey)) return;
  // With its only parameter missing, the event is dropped whole, whereas the list form below sends
  // a placeholder.
  if (paramValue.IsMissing()) {
    return Log::Error("{} Wrong parameter for Event: {}/Param: {}<>-missing", LogTag, EnumName(eventKey),
                      EnumName(paramName));
  }
  QueueEvent(eventKey, {ToParameter(paramName, paramValue)});
}

void MK_GFBAnalyticsWrapper::TrackEvent(EEvent eventKey, const FieldMap& parameters, const Value&) {
  if (!IsEventSupported(eventKey)) return;
  std::vector<Parameter> list;
  for (const auto& [field, value] : parameters) list.push_back(ToListParameter(field, value));
  QueueEvent(eventKey, std::move(list));
}

void MK_AppPlatformInit::Init() {
  Log::Info("{} Init", kInitTag);
  // The answer may come after this component has gone, so the callback holds a `Ref` and tests it
  // before use.
  Client().CheckDependencies([self = Ref(this)](int status) {
    if (self) self->OnDependenciesChecked(status);
  });
}

void MK_AppPlatformInit::OnDestroy() {
  // The hook exists only if the dependencies were confirmed. Left behind, it would go on reporting
  // after this component's end.
  if (log_hook_) Log::RemoveHook(*log_hook_);
}

void MK_AppPlatformInit::OnDependenciesChecked(int status) {
  // On failure `App` stays null, so `IsAppPlatformReady` remains false, and neither the keys nor
  // the hook are set.
  if (status != Services::PlatformAnalyticsClient::kAvailable) {
    return Log::Error("{} Could not resolve all AppPlatform dependencies: {}", kInitTag, status);
  }
  App = Client().DefaultApplication();
  Log::Info("{} AppPlatform must be READY here! ReadyStatus: {}", kInitTag, IsAppPlatformReady());
  MK_CrashReportUtility::SetDeviceId();
  MK_CrashReportUtility::SetGameMode();
  log_hook_ = Log::AddHook([](LogLevel level, std::string_view line) {
    // Lines of every other level are passed over, so an ordinary logged error makes no crash
    // report.
    if (level == LogLevel::Exception) Crashes().LogException(line);
  });
}

void MK_CrashReportHelper::SetUserId(std::string_view userId) {
  if (userId.empty()) return Log::Error("{} UserId Should NOT be null or empty!", kCrashTag);
  Crashes().SetUserId(userId);
}

void MK_CrashReportHelper::SetCustomKey(ECrCustomKey key, std::string_view value) {
  constexpr size_t kLongestValue = 1000;
  if (value.empty())
    return Log::Error("{} Value for `{}` should NOT be null or empty!", kCrashTag, EnumName(key));
  // The limit counts characters, not bytes, so a value outside ASCII may take more than 1000
  // bytes.
  Crashes().SetCustomKey(EnumName(key), FirstCharacters(value, kLongestValue));
}

void MK_CrashReportHelper::Log(std::string_view msg) {
  constexpr size_t kLongestLine = 16000;
  if (!msg.empty()) Crashes().LogLine(FirstCharacters(msg, kLongestLine));
}

void MK_CrashReportHelper::LogException(const std::exception* e) {
  if (e) Crashes().LogException(e->what());
}

void MK_CrashReportHelper::LogException(std::string_view msg, std::string_view stackTrace) {
  // Before `::` the language passes over functions when it looks up a name, so `Log::Error` is the
  // logger although this struct has a `Log` of its own; the plain call below is the member.
  if (msg.empty()) return Log::Error("{} Message should NOT be null or empty!", kCrashTag);
  if (stackTrace.empty()) return Log::Error("{} StackTrace should NOT be null or empty!", kCrashTag);
  // The client's exception call takes a single text, so the trace goes ahead as a log line, cut to
  // the length that `Log` allows.
  Log(stackTrace);
  Crashes().LogException(msg);
}

void MK_CrashReportUtility::SetDeviceId() {
  MK_CrashReportHelper::SetCustomKey(ECrCustomKey::DeviceId, DeviceUtility::GetDeviceId());
}

void MK_CrashReportUtility::SetUDID(std::string_view udid) {
  MK_CrashReportHelper::SetUserId(udid);
  MK_CrashReportHelper::SetCustomKey(ECrCustomKey::UDID, udid);
}

void MK_CrashReportUtility::SetGameMode() {
  MK_CrashReportHelper::SetCustomKey(ECrCustomKey::GameMode, "Release");
}

void MK_CrashReportUtility::LogException(std::string_view msg, std::string_view stackTrace) {
  MK_CrashReportHelper::LogException(msg, stackTrace);
}

void MK_CrashReportUtility::LogLuaException(const std::string& luaErrString) {
  std::string message, stack;
  bool in_stack = false;
  std::istringstream lines(luaErrString);
  // Reading ends at the first blank line or at the end of the text. From "bad call", "stack
  // traceback:" and "main:3" on three lines come the message "bad call" and the stack ". . .||
  // main:3", each with a line break; the heading itself goes into neither.
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    if (line == "stack traceback:") {
      in_stack = true;
    } else if (in_stack) {
      stack += ". . .|| " + line + '\n';
    } else {
      message += line + '\n';
    }
  }
  if (!message.empty() && !stack.empty()) LogException("[LuaException!!!] " + message, stack);
}

}  // namespace Fendl::AppPlatform

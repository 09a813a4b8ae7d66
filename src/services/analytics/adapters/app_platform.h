#pragma once

#include <exception>

#include "services/analytics/routing.h"
#include "services/clients.h"

namespace Fendl::AppPlatform {

/// The platform's own analytics. Nothing registers it.
class MK_GFBAnalyticsWrapper final
    : public Analytics::RoutedAnalytics<Analytics::EAnalyticsSource::AppPlatform>,
      public SimpleSingleton<MK_GFBAnalyticsWrapper> {
 public:
  static constexpr std::string_view LogTag = "[AppPlatform.MK_GFBAnalyticsWrapper]";

  void SetUserId(const std::string& userId) override;
  void UpdateUserProfiles(const Analytics::PropertySet& properties) override;
  using IAnalytics::TrackEvent;
  void TrackEvent(Analytics::EEvent eventKey) override;
  void TrackEvent(Analytics::EEvent eventKey, Analytics::EField paramName, const Value& paramValue,
                  const Value&) override;
  void TrackEvent(Analytics::EEvent eventKey, const Analytics::FieldMap& parameters, const Value&) override;
};

/// Starts the platform's client. From then on, what the frame loop catches becomes a crash report.
class MK_AppPlatformInit : public SetupComponent<MK_AppPlatformInit> {
 public:
  static bool IsAppPlatformReady() { return App; }

  void Init() override;
  void OnDestroy() override;

  static inline ThisRun<const Services::PlatformAnalyticsClient::Application*> App{nullptr};

 private:
  void OnDependenciesChecked(int status);

  std::optional<int> log_hook_;
};

enum class ECrCustomKey { DeviceId, UDID, GameMode, Count };
REFLECT_ENUM(ECrCustomKey, DeviceId, UDID, GameMode, Count)

/// Checks what goes into crash reports: empty texts are refused, and over-long ones cut.
struct MK_CrashReportHelper {
  static void SetUserId(std::string_view userId);
  static void SetCustomKey(ECrCustomKey key, std::string_view value);
  static void Log(std::string_view msg);
  static void LogException(const std::exception* e);
  static void LogException(std::string_view msg, std::string_view stackTrace);
};

struct MK_CrashReportUtility {
  static void SetDeviceId();
  static void SetUDID(std::string_view udid);
  static void SetGameMode();
  static void LogException(std::string_view msg, std::string_view stackTrace);
  /// Reports a script's error, if it has both a message and a traceback.
  static void LogLuaException(const std::string& luaErrString);
};

}  // namespace Fendl::AppPlatform

#pragma once

#include "services/analytics/routing.h"

namespace Fendl::SocialNet {

/// The social service's analytics, which takes no properties. Nothing registers it.
class MK_FBAnalyticsWrapper final : public Analytics::RoutedAnalytics<Analytics::EAnalyticsSource::SocialNet>,
                                    public SimpleSingleton<MK_FBAnalyticsWrapper> {
 public:
  static constexpr std::string_view LogTag = "[SocialNet.MK_FBAnalyticsWrapper]";

  static bool IsSocialNetInited();

  void SetUserId(const std::string& userId) override;
  void UpdateUserProfiles(const Analytics::PropertySet&) override {}
  using IAnalytics::TrackEvent;
  void TrackEvent(Analytics::EEvent eventKey) override;
  /// A `float` as the special value is one for the service to add up.
  void TrackEvent(Analytics::EEvent eventKey, const Analytics::FieldMap& parameters,
                  const Value& specialParam) override;
};

/// Starts the social client as soon as it is created.
class MK_SocialNetInit : public SoleComponent<MK_SocialNetInit> {
 public:
  int AppIndex() const { return AppIndexForAndroid; }

  void OnCreate() override;

  // Which of the client's configured applications this is.
  int AppIndexForAndroid = 0;
  int AppIndexForIOS = 0;
  int AppIndexForEditor = 0;

  REFLECT(MK_SocialNetInit, (), AppIndexForAndroid, AppIndexForIOS, AppIndexForEditor)
};

}  // namespace Fendl::SocialNet

#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "services/ads/placement.h"

// TODO(unbuilt): no bodies yet.

namespace Quillo::Monetization {

/// The gateway to advertisements: whether a placement may show one now, and the count of those shown.
class MonetizationUtility : public Component {
 public:
  /// Enabled, unlocked, loaded, and within its cool-down and limits.
  static bool IsReadyForPlacement(EPlacement placement);
  /// Counts one show, and saves the profile.
  static void RecordForPlacement(EPlacement placement);
  /// Shows so far in this UTC day.
  static int GetADCount(EPlacement placement);

  /// Each records the show, or raises the failed event of its kind.
  static void TryShowRewardedVideo(EPlacement placement);
  static void TryShowInterstitial(EPlacement placement);
  /// Without the test of readiness.
  static void ShowRewardedVideo(EPlacement placement);
  static void ShowInterstitial(EPlacement placement);
  static bool IsRewardedVideoReady();
  static bool IsInterstitialReady();

  /// The placement last sent to be shown.
  static inline EPlacement CurrentPlacement = EPlacement::None;
};

/// One request for a rewarded video: create it, add handlers, then `ClickAd`. Exactly one of its signals
/// follows, perhaps before `ClickAd` returns. It keeps itself alive while it is pending.
class MonetizationRewarded : public Tracked, public std::enable_shared_from_this<MonetizationRewarded> {
 public:
  explicit MonetizationRewarded(EPlacement placement) : Placement(placement) {}
  static std::shared_ptr<MonetizationRewarded> Create(EPlacement placement) {
    return std::make_shared<MonetizationRewarded>(placement);
  }

  bool IsReadyForPlacement() const { return MonetizationUtility::IsReadyForPlacement(Placement); }
  void ClickAd();

  const EPlacement Placement;
  /// With the revenue and its precision.
  Signal<double, std::string> OnVideoSuccessEvent;
  Signal<> OnVideoFailedEvent;
  /// Closed without a reward.
  Signal<> OnVideoClosedEvent;
};

/// The same for an interstitial.
class MonetizationInterstitial : public Tracked,
                                 public std::enable_shared_from_this<MonetizationInterstitial> {
 public:
  explicit MonetizationInterstitial(EPlacement placement) : Placement(placement) {}
  static std::shared_ptr<MonetizationInterstitial> Create(EPlacement placement) {
    return std::make_shared<MonetizationInterstitial>(placement);
  }

  bool IsReadyForPlacement() const { return MonetizationUtility::IsReadyForPlacement(Placement); }
  void ClickAd();

  const EPlacement Placement;
  Signal<> OnVideoClosedEvent;
  Signal<> OnVideoFailedEvent;
};

}  // namespace Quillo::Monetization

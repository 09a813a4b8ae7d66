#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "services/ads/placement.h"

namespace Quillo::Monetization {

struct PlacementConfig;

/// The advertisement service, as the gateway sees it. Outcomes come back as the events of ad_events.h.
class IMonetizationSystem {
 public:
  virtual ~IMonetizationSystem() = default;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual void ShowRewardedVideo(std::string_view placementId) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(std::string_view placementId) = 0;
};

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

  static PlacementConfig config();

  void OnCreate() override;
  void ChangeAdFocusStatus(bool /*focused*/) {}

  /// Without one, every show fails.
  static ThisRun<IMonetizationSystem*> MSystem;
  /// The placement last sent to be shown.
  static inline ThisRun<EPlacement> CurrentPlacement{EPlacement::None};

 private:
  static inline Ref<MonetizationUtility> inst;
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

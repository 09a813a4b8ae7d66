#pragma once

#include "foundation/singleton.h"
#include "services/ads/monetization.h"
#include "services/clients.h"
#include "services/setup_component.h"

/// Hosts the wrapper's wait after a video has closed.
class MonetizationMono : public OrvaneFramework::Singleton<MonetizationMono> {};

namespace Quillo::AdMediationSDK {

/// Keeps track of what the advertisement client has loaded and is showing, and turns its callbacks into
/// events.
class AdMediationWrapper final : public Monetization::IMonetizationSystem, private Services::AdListener {
 public:
  static AdMediationWrapper* Instance() { return &Immortal<AdMediationWrapper>(); }
  static IMonetizationSystem* IMe() { return Instance(); }
  /// Also asks for the first advertisement of each kind.
  static void RegisterCallbacks();

  void LoadRewardedVideo() override;
  bool IsRewardedVideoReady() override;
  void ShowRewardedVideo(std::string_view placementId) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(std::string_view placementId) override;

  static inline ThisRun<bool> IsInPlayingMode{false};
  static inline ThisRun<bool> IsLoadingRewarded{false};
  static inline ThisRun<bool> IsLoadingInterstitial{false};
  static inline ThisRun<bool> IsRewardedVideoOK{false};
  static inline ThisRun<bool> IsInterstitialOK{false};

 private:
  void OnRewardedOpened() override;
  void OnRewardedClosed() override;
  void OnRewardedAvailabilityChanged(bool available) override { IsRewardedVideoOK = available; }
  void OnRewarded(const Services::AdReward& reward) override;
  void OnRewardedShowFailed(const Services::AdError& error) override;
  void OnInterstitialReady() override;
  void OnInterstitialLoadFailed(const Services::AdError& error) override;
  void OnInterstitialShowFailed(const Services::AdError& error) override;
  void OnInterstitialOpened() override;
  void OnInterstitialClosed() override;

  Routine WaitForLateReward();

  bool rewarded_since_close_ = false;
};

/// Starts the client, keeps an interstitial loaded, and shows one when the player comes back to the game.
class AdMediationInit : public SetupComponent<AdMediationInit> {
 public:
  const std::string& AppKey() const { return AppKeyForAndroid; }

  void Init() override;
  void OnUpdate() override;
  void OnPause(bool paused) override;

  /// The next resume is the return from an advertisement, and shows no other.
  static inline ThisRun<bool> IsGoToWatchAd{false};

  std::string AppKeyForAndroid;
  std::string AppKeyForIOS;
  std::string AppKeyForEditor;

  REFLECT(AdMediationInit, (), AppKeyForAndroid, AppKeyForIOS, AppKeyForEditor)

 private:
  static constexpr float tickThreshold = 1.5f;

  Routine StartClient();

  float tick = 0;
};

}  // namespace Quillo::AdMediationSDK

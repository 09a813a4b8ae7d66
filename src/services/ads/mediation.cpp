/*
 * Connects the ad client to the game: load and show requests go out through the wrapper, and the
 * client's callbacks come back as flags and game events. AdMediationInit sends the child flag,
 * starts the client and subscribes the wrapper, then checks at intervals whether an interstitial
 * has to be loaded. The two share the wrapper's flags for loading, readiness and playing, which
 * decide whether a check loads an ad.
 */
#include "services/ads/mediation.h"

#include "data/profile/user_info_manager.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "services/ads/ad_events.h"
#include "services/ads/consent.h"

REGISTER_COMPONENT(MonetizationMono);

namespace Quillo::AdMediationSDK {
namespace {

using namespace Monetization;
using Services::AdError;
using Torvik::Construct::MK_UserInfoManager;

constexpr std::string_view LogTag = "[AdMediationWrapper]";
constexpr EAdUnit kUnits[] = {EAdUnit::RewardedVideo, EAdUnit::Interstitial};

Services::AdClient& Client() { return *Services::Clients::InUse().ads; }

template <class FailedEvent>
void RaiseFailure(const AdError& error) {
  FailedEvent event;
  event.Error = fmt::format("{} - {}", error.code, error.description);
  Raise(event);
}

}  // namespace

REGISTER_COMPONENT(AdMediationInit);

void AdMediationWrapper::RegisterCallbacks() {
  // Subscribes before the first loads, so their callbacks have a receiver.
  Client().Subscribe(*Instance());
  Instance()->LoadRewardedVideo();
  Instance()->LoadInterstitial();
}

void AdMediationWrapper::LoadRewardedVideo() {
  IsLoadingRewarded = true;
  Client().LoadRewarded();
}

bool AdMediationWrapper::IsRewardedVideoReady() { return IsRewardedVideoOK = Client().IsRewardedAvailable(); }

void AdMediationWrapper::ShowRewardedVideo(std::string_view placementId) {
  Log::Info("{} ShowRewardedVideo {}", LogTag, placementId);
  // Set when the show is asked for, not when the ad opens, and cleared on close or on a failed
  // show.
  IsInPlayingMode = true;
  Client().ShowRewarded();
}

void AdMediationWrapper::LoadInterstitial() {
  IsLoadingInterstitial = true;
  Client().LoadInterstitial();
}

// Also refreshes the flag that OnUpdate reads, so asking can change what the next check does.
bool AdMediationWrapper::IsInterstitialReady() { return IsInterstitialOK = Client().IsInterstitialReady(); }

void AdMediationWrapper::ShowInterstitial(std::string_view placementId) {
  Log::Info("{} ShowInterstitial {}", LogTag, placementId);
  IsInPlayingMode = true;
  Client().ShowInterstitial();
}

void AdMediationWrapper::OnRewardedOpened() { Raise(GRewardedVideoOpenEvent()); }

void AdMediationWrapper::OnRewardedClosed() {
  IsInPlayingMode = false;
  Raise(GRewardedVideoCloseEvent());
  MonetizationMono::Instance()->StartRoutine(WaitForLateReward());
}

Routine AdMediationWrapper::WaitForLateReward() {
  constexpr float kGraceSeconds = 0.1f;
  rewarded_since_close_ = false;
  co_await Seconds(kGraceSeconds);
  if (!rewarded_since_close_) Raise(GRewardedVideoCloseWithoutRewardedEvent());
}

void AdMediationWrapper::OnRewarded(const Services::AdReward& reward) {
  rewarded_since_close_ = true;
  GRewardedVideoSuccessEvent event;
  event.Revenue = reward.amount;
  event.RevenueName = reward.name;
  Raise(event);
}

void AdMediationWrapper::OnRewardedShowFailed(const AdError& error) {
  IsInPlayingMode = false;
  Log::Error("{} RewardedVideoAdShowFailedEvent {}-{}", LogTag, error.code, error.description);
  RaiseFailure<GRewardedVideoFailedEvent>(error);
}

void AdMediationWrapper::OnInterstitialReady() {
  IsLoadingInterstitial = false;
  IsInterstitialOK = true;
}

void AdMediationWrapper::OnInterstitialLoadFailed(const AdError& error) {
  // Clearing this lets a later check in OnUpdate try again; there is no immediate retry.
  IsLoadingInterstitial = false;
  Log::Warning("{} InterstitialAdLoadFailedEvent {}-{}", LogTag, error.code, error.description);
}

void AdMediationWrapper::OnInterstitialShowFailed(const AdError& error) {
  IsInPlayingMode = false;
  Log::Error("{} InterstitialAdShowFailedEvent {}-{}", LogTag, error.code, error.description);
  RaiseFailure<GInterstitialFailedEvent>(error);
}

void AdMediationWrapper::OnInterstitialOpened() {
  // The shown ad is used up, so a check after it ends loads another.
  IsInterstitialOK = false;
  Raise(GInterstitialOpenEvent());
}

void AdMediationWrapper::OnInterstitialClosed() {
  IsInPlayingMode = false;
  Raise(GInterstitialCloseEvent());
}

void AdMediationInit::Init() {
  const bool is_child = MK_UserInfoManager::Instance()->UserAge() <= kOldestChildAge;
  // Set before the routine below starts the client.
  Client().SetMetaData("is_child_directed", is_child ? "true" : "false");
  StartRoutine(StartClient());
}

Routine AdMediationInit::StartClient() {
  constexpr int kAuthorisationSeconds = 5;
  MonetizationPolicyControl::SetGDPRFalse();
  Services::Clients::InUse().attribution->WaitForTrackingAuthorisation(kAuthorisationSeconds);
  co_await NextFrame();
  Client().Start(AppKey(), kUnits);
  AdMediationWrapper::RegisterCallbacks();
}

void AdMediationInit::OnUpdate() {
  // Counts unscaled time, so a slowed or stopped game clock doesn't delay the check.
  tick += Time::UnscaledDelta();
  if (tick < tickThreshold) return;
  const bool is_loading = AdMediationWrapper::IsLoadingInterstitial;
  // While an ad plays, the tick is kept, so the check runs on the first update after it ends. With
  // a load under way the tick restarts, and the next check waits a full interval.
  if (!is_loading && AdMediationWrapper::IsInPlayingMode) return;
  tick = 0;
  if (!is_loading && !AdMediationWrapper::IsInterstitialOK)
    AdMediationWrapper::Instance()->LoadInterstitial();
}

void AdMediationInit::OnPause(bool paused) {
  Client().SetPaused(paused);
  if (paused) return;
  if (MonetizationUtility::IsReadyForPlacement(EPlacement::WakeUp) &&
      !MK_UserInfoManager::Instance()->IsNoAD() && !IsGoToWatchAd) {
    MonetizationInterstitial::Create(EPlacement::WakeUp)->ClickAd();
  }
  // Cleared on each resume, so setting the flag holds back the wake-up ad just once.
  IsGoToWatchAd = false;
}

}  // namespace Quillo::AdMediationSDK

/*
 * Shows advertisements from the game's own scenes and reports on them as an advertising service
 * would. A load sets a flag, a show opens the dialog and hands it a callback, and the dialog runs
 * that callback once it has played out or been skipped. News for the listener goes through
 * LocalHost's queue, which keeps its order, so the opening is told before the closing. One
 * advertisement plays at a time.
 */
#include <cmath>

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "services/clients.h"
#include "services/local/local_support.h"

namespace Services {
namespace {

/// Plays one of its scenes for a few seconds, unless it is skipped, and then goes.
class HouseAd : public Component {
 public:
  /// `turn` chooses the scene.
  void Play(size_t turn, bool is_rewarded, std::function<void(bool watched)> done) {
    // The turn wraps round: with 3 scenes, turn 4 shows scene 1. With no scenes the loop does not
    // run, so there is no division by zero.
    for (size_t i = 0; i < Scenes.size(); ++i) Scenes[i]->SetActive(i == turn % Scenes.size());
    RewardNote->SetActive(is_rewarded);
    done_ = std::move(done);
    ShowTime();
  }

  void Skip() { End(false); }

  void OnUpdate() override {
    // Unscaled time keeps the length the same when the game's time scale is changed.
    played_ += Time::UnscaledDelta();
    ShowTime();
    if (played_ >= Duration) End(true);
  }

  float Duration = 5;
  std::vector<Ref<SceneObject>> Scenes;
  Ref<SceneObject> RewardNote;
  Ref<Text> Countdown;

  REFLECT(HouseAd, (), Duration, Scenes, RewardNote, Countdown, Skip)

 private:
  void ShowTime() {
    // Rounds up, so with 5 seconds to play the countdown reads 5 at first and 1 through the last
    // second. The floor of 1 keeps it from showing 0 in the frame that ends it.
    Countdown->Value = std::to_string(std::max(1, static_cast<int>(std::ceil(Duration - played_))));
  }

  void End(bool watched) {
    // The callback is taken out on the first end, so a skip and a natural end in the same frame
    // report once.
    if (!done_) return;
    LocalHost::Later([done = std::exchange(done_, {}), watched] { done(watched); });
    Scene::Destroy(Object());
  }

  std::function<void(bool)> done_;
  float played_ = 0;
};

REGISTER_COMPONENT(HouseAd);

class HouseAds final : public AdClient {
 public:
  void SetMetaData(std::string_view key, std::string_view value) override {
    journal_.Write("meta", {{"key", key}, {"value", value}});
  }
  void Start(std::string_view, std::span<const Quillo::Monetization::EAdUnit>) override {
    journal_.Write("start");
  }
  void Subscribe(AdListener& listener) override { listener_ = &listener; }
  /// A paused game is not stepped, and so neither is the advertisement.
  void SetPaused(bool) override {}

  void LoadRewarded() override {
    Tell([this](AdListener& listener) {
      // The flag is set together with the news, not at the call. Without a listener Tell drops the
      // work, and the flag stays false.
      has_video_ = true;
      listener.OnRewardedAvailabilityChanged(true);
    });
  }
  bool IsRewardedAvailable() const override { return has_video_; }

  void ShowRewarded() override {
    if (!has_video_ || !Play(true, [this](bool watched) { EndRewarded(watched); })) {
      return Tell([](AdListener& listener) { listener.OnRewardedShowFailed(CannotShow()); });
    }
    Tell([](AdListener& listener) {
      listener.OnRewardedOpened();
      listener.OnRewardedStarted();
    });
  }

  void LoadInterstitial() override {
    Tell([this](AdListener& listener) {
      has_interstitial_ = true;
      listener.OnInterstitialReady();
    });
  }
  bool IsInterstitialReady() const override { return has_interstitial_ && !showing_; }

  void ShowInterstitial() override {
    // The callback uses listener_ unchecked. That holds because has_interstitial_ becomes true
    // only in work that Tell queues for a listener.
    if (!has_interstitial_ || !Play(false, [this](bool) { listener_->OnInterstitialClosed(); })) {
      return Tell([](AdListener& listener) { listener.OnInterstitialShowFailed(CannotShow()); });
    }
    has_interstitial_ = false;
    Tell([](AdListener& listener) {
      listener.OnInterstitialOpened();
      listener.OnInterstitialShowSucceeded();
    });
  }

 private:
  static AdError CannotShow() { return {1, "Nothing can be shown now"}; }

  bool Play(bool is_rewarded, std::function<void(bool)> done) {
    // Nothing here resets showing_, so the next advertisement depends on the Ref testing false
    // once the component is destroyed.
    const SceneObject* dialog = showing_ ? nullptr : LocalHost::ShowDialog("HouseAd");
    if (!dialog) return false;
    showing_ = dialog->GetComponent<HouseAd>();
    // Both kinds share the one counter, so the scenes take turns across them.
    showing_->Play(shows_++, is_rewarded, std::move(done));
    journal_.Write("show", {{"rewarded", is_rewarded}});
    return true;
  }

  void EndRewarded(bool watched) {
    // A skipped advertisement is only closed, with no reward.
    if (watched) {
      listener_->OnRewardedEnded();
      listener_->OnRewarded({"Reward", 1, "House"});
    }
    listener_->OnRewardedClosed();
  }

  void Tell(std::function<void(AdListener&)> news) {
    // The listener is read again when the work runs, so the news goes to whoever is subscribed by
    // then.
    if (listener_) LocalHost::Later([this, news] { news(*listener_); });
  }

  AdListener* listener_ = nullptr;
  Ref<HouseAd> showing_;
  size_t shows_ = 0;
  bool has_video_ = false;
  bool has_interstitial_ = false;
  Journal journal_{"advertisements"};
};

}  // namespace

std::unique_ptr<AdClient> MakeHouseAds() { return std::make_unique<HouseAds>(); }

}  // namespace Services

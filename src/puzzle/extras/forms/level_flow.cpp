/*
 * Gathers the steps that the screens around a level share: leaving or restarting it behind closed
 * curtains, opening the store, and offering a video for a reward. Scene changes go through
 * BehindCurtains, which waits before LeaveLevelFor stops the level and switches. VideoOffer keeps
 * nothing but its placement and asks the ad and profile services afresh at each call.
 */
#include "puzzle/extras/forms/level_flow.h"

#include <charconv>

#include "app/picture_read_ahead.h"
#include "app/scene_switch_anim.h"
#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "data/sheets/economy_sheets.h"
#include "engine/anim/tween.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/view/scene_view.h"
#include "services/ads/monetization.h"
#include "services/analytics/analytics_utility.h"
#include "services/store/store_form.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI::LevelFlow {

using Monetization::MonetizationUtility;

void BehindCurtains(std::function<void()> then, float seconds) {
  MK_SceneSwitchAnim::Instance()->ShowAnimation();
  // The application owns the delay, so it still fires after the form or level that asked for it
  // has gone.
  Tweens::Delay(Owner::Application(), seconds, std::move(then));
}

void LeaveLevelFor(Scene::SceneType scene) {
  if (MK_GameMain* level = MK_GameMain::Instance()) level->LeaveScene();
  Scene::DollsSceneManager::Instance()->SwitchScene(scene);
}

void GoHomeBehindCurtains(std::function<void()> first, float seconds) {
  Raise(LeavingSceneEvent());
  BehindCurtains(
      [first = std::move(first)] {
        if (first) first();
        LeaveLevelFor(Scene::SceneType::MainScene);
      },
      seconds);
}

void RestartLevel() {
  // sBoost is static and outlives the level, so a choice left in it would be placed in the next
  // run. Event boosts are not touched here.
  MK_PuzzleBoostManager::sBoost = 0;
  MK_PuzzleGameStatistics::ResetUseItemFlag();
  MK_PuzzleGameStatistics::ClearCostBoostId();
  BehindCurtains([] { LeaveLevelFor(Scene::SceneType::PuzzleScene); });
}

int RunningLevelNumber() {
  int number = 0;
  if (const MK_GamePuzzleScene* view = MK_GameMain::GameScene()) {
    // from_chars reads the leading digits and stops at the first other character: "12b" gives 12.
    // Without leading digits, number keeps its 0.
    std::from_chars(view->Level.data(), view->Level.data() + view->Level.size(), number);
  }
  return number;
}

void OpenStore(PayOrigin origin, bool show_main_when_closed) {
  auto* store = OpenForm<UIStoreForm>("UIStoreForm");
  if (!store) return;
  store->ChangePayOrigin(origin);
  store->ChangeShowMainWhenClose(show_main_when_closed);
  store->Show();
}

bool VideoOffer::IsReady() const { return MonetizationUtility::IsReadyForPlacement(placement_); }

bool VideoOffer::IsFree() { return Torvik::Construct::MK_UserInfoManager::Instance()->IsNoAD(); }

std::optional<std::string> VideoOffer::Tally() const {
  const auto* row =
      Torvik::Construct::AdvertisementDateManager::Instance()->GetAdvertisementConfigData(placement_);
  if (row) return fmt::format("{}/{}", MonetizationUtility::GetADCount(placement_), row->DailyLimit);
  Log::Error("[MonetizationUtility]No config {}", EnumName(placement_));
  return std::nullopt;
}

void VideoOffer::ShowButton(SceneObject* ad_button, SceneObject* free_button) {
  ad_button->SetActive(!IsFree());
  free_button->SetActive(IsFree());
}

void VideoOffer::Request(Owner owner, int level, std::function<void()> on_reward,
                         std::function<void()> on_nothing) const {
  // The click is reported before the check, so it counts even when no video is ready.
  Fendl::Analytics::MK_AnalyticsUtility::AdRewardsEntryClick(placement_, level);
  if (!IsReady()) {
    auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
    warning->SingleButtonWarning("WATCH_AD_INTERNET_ERROR");
    return warning->Show();
  }
  // Wraps a callback so that the screen is unlocked first, and the callback runs only if its owner
  // still lives. It is called without a check for emptiness, so both callbacks must be set.
  const auto ending_with = [owner](std::function<void()> then) {
    return [owner, then](auto&&...) {
      Raise(UIManager::UnlockEvent);
      if (owner.IsAlive()) then();
    };
  };
  Raise(UIManager::LockEvent);
  const auto video = Monetization::MonetizationRewarded::Create(placement_);
  // The handlers belong to the application, not to the owner; otherwise a form that closes during
  // the video could leave the screen locked. They are added before ClickAd so that an early ending
  // is not missed.
  video->OnVideoSuccessEvent.Add(Owner::Application(), ending_with(std::move(on_reward)));
  video->OnVideoClosedEvent.Add(Owner::Application(), ending_with(on_nothing));
  video->OnVideoFailedEvent.Add(Owner::Application(), ending_with(on_nothing));
  video->ClickAd();
}

}  // namespace Quillo::UI::LevelFlow

/*
 * Shows the lives and the coins and opens the forms that offer more. The lives are read from the
 * profile about ten times a second, since their countdown moves by itself; the coins change only
 * when an `UpdateCoinEvent` arrives. Each counter has a flag for a timed effect, set at the start
 * and cleared by a delayed callback.
 */
#include "ui/status_bar/counters.h"

#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "services/store/store_form.h"
#include "tutorial/blackboard.h"
#include "ui/time_configuration.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using Torvik::Construct::MK_UserInfoManager;

REGISTER_COMPONENT(UIStatusBarHeart);
REGISTER_COMPONENT(UIStatusBarCoin);

void UIStatusBarHeart::OnHeartButton() {
  // A tutorial can block the tap through this flag.
  if (!TutorialBlackBoard::HasFlag("DISABLE_CAT_UI")) ShowForm("UILifeForm");
}

void UIStatusBarHeart::OnStart() {
  MaxLifeCount = MK_UserInfoManager::Instance()->GetMaxLifeCount();
  Refresh();
}

void UIStatusBarHeart::OnEnable() {
  Listen<LifeBuySuccessEvent>(this, [this] { HoldCount(); });
}

void UIStatusBarHeart::OnDisable() {
  DisownCallbacks();
  // Reset by hand, because the delayed callback may not come once the counter is disabled. Left
  // set, the flag would stop `OnUpdate` from refreshing.
  IsPlayingLifeCountGrowEffect = false;
}

void UIStatusBarHeart::OnUpdate() {
  TimeCheck -= Time::Delta();
  // The time runs on during a hold, so the new count appears at the first update after it ends, if
  // the period has passed.
  if (TimeCheck >= 0 || IsPlayingLifeCountGrowEffect) return;
  // Set afresh and not added to: a frame of half a second brings one refresh, not five.
  TimeCheck = kRefreshPeriod;
  Refresh();
}

void UIStatusBarHeart::Refresh() {
  auto* profile = MK_UserInfoManager::Instance();
  CountDownText->Value = profile->FormatLifeRecTime();
  const int lives = profile->GetLifeCount();
  // A negative count stands for endless lives. The number is hidden then, so the "-1" or the like
  // written below is never seen.
  InfiniteImage->SetActive(lives < 0);
  NumText->Object()->SetActive(lives >= 0);
  NumText->Value = std::to_string(lives);
}

void UIStatusBarHeart::HoldCount() {
  IsPlayingLifeCountGrowEffect = true;
  Tweens::Delay(this, MK_TimeConfiguration::Instance()->LifeCountGrowDruation,
                [this] { IsPlayingLifeCountGrowEffect = false; });
}

void UIStatusBarCoin::OnCoinButton() {
  auto* store = OpenForm<UIStoreForm>("UIStoreForm");
  if (!store) return;
  // The origin and the closing behaviour are set before `Show`, while the store is still hidden.
  store->ChangePayOrigin(PayOrigin::click_shop);
  store->ChangeShowMainWhenClose(ShowMainWhenClose);
  store->Show();
}

void UIStatusBarCoin::OnStart() {
  ShowCollectEffect(false);
  // With `IsRefresh` off, the number stays as it was set up until the first event.
  if (IsRefresh) OnUpdateCoin(UpdateCoinEvent());
  Listen<UpdateCoinEvent>(this, [this](const auto& event) { OnUpdateCoin(event); });
}

void UIStatusBarCoin::OnUpdateCoin(const UpdateCoinEvent& event) {
  // A negative count means that the profile is to be asked. Zero is a real count and is shown as
  // "0".
  NumText->Value = std::to_string(event.Count >= 0 ? event.Count : MK_UserInfoManager::Instance()->Coin());
  if (!event.IsShowCollectEffect) return;
  ShowCollectEffect(true);
  Tweens::Delay(this, CoinCollectEffectTime, [this] { ShowCollectEffect(false); });
}

void UIStatusBarCoin::ShowCollectEffect(bool show) {
  IsPlayingCoinCollectEffect = show;
  CollectEffect->SetActive(show);
}

}  // namespace Quillo::UI

/*
 * Runs the screens that follow a won level: a timed banner that leads into the last bonus, the
 * button that skips the bonus, and the reward screen. The reward screen credits the coins in Open,
 * before anything is animated, so the flying coins are only for show. Its Close picks the exit
 * animation and launches the coins, and PostOutAnim goes home.
 */
#include "puzzle/extras/forms/result_forms.h"

#include "app/construct_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "foundation/utility/curve_utility.h"
#include "fx/audio.h"
#include "puzzle/core/level_root.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/last_bonus.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Torvik::Construct::MK_UserInfoManager;

constexpr LevelFlow::VideoOffer kDoubleOffer(Monetization::EPlacement::LevelDouble);
constexpr float kCoinInterval = 0.1f;
constexpr float kCoinFlight = 0.66f;
constexpr int kCoinPathPoints = 100;

}  // namespace

REGISTER_COMPONENT(UILevelCompleteForm);
REGISTER_COMPONENT(UISkipLastBonusForm);
REGISTER_COMPONENT(UICompleteAllLevelForm);
REGISTER_COMPONENT(UISuccessLevelForm);

void UILevelCompleteForm::Open(const UIUserData&) {
  // Pairs with the unlock in PostOutAnim. The screen stays locked for the whole banner, until the
  // last bonus has been started.
  Raise(UIManager::LockEvent);
  MK_AudioManager::PostEvent(FWEvent::Level_complete_Play);
  Tweens::Delay(this, AnimDuration, [this] { Close(); });
}

void UILevelCompleteForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  if (MK_GameMain* level = MK_GameMain::Instance()) level->StartLastBonus();
  Raise(UIManager::UnlockEvent);
}

void UISkipLastBonusForm::OnClickButton() {
  MK_LastBonusHelper::ForceSkip();
  Close();
}

void UISuccessLevelForm::OnContinueButton() {
  // Both buttons go at once, so a second press cannot arrive while the form leaves.
  ContinueButton->Object()->SetActive(false);
  DoubleCoinButton->SetActive(false);
  Close();
}

void UISuccessLevelForm::OnAdBtn() {
  kDoubleOffer.Request(
      this, LevelFlow::RunningLevelNumber(), [this] { DoubleReward(); }, [this] { CheckVideoButton(); });
}

void UISuccessLevelForm::Open(const UIUserData&) {
  // GoldCount keeps what the call returns, not the reward asked for, because CoinsBeforeReward
  // subtracts it from the balance.
  GoldCount = MK_UserInfoManager::Instance()->AddCoinUpToTheMost(
      Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.RewardCoin);
  IsDouble = false;
  // Close overwrites this name, so each opening has to restore it.
  Out_Anim = "out";
  ContinueButton->Object()->SetActive(true);
  // The button is visible from the start, but takes no press until WaitTime has passed.
  ContinueButton->Interactable = false;
  Tweens::Delay(this, WaitTime, [this] { ContinueButton->Interactable = true; });
  RefreshDoubleCoinNum();
}

void UISuccessLevelForm::Show() {
  UIFormBase::Show();
  CoinStatus->NumText->Value = std::to_string(CoinsBeforeReward());
  CheckVideoButton();
}

void UISuccessLevelForm::Close() {
  Out_Anim = IsDouble ? COLLECT_DOUBLE_ANIM_NAME : COLLECT_ANIM_NAME;
  UIFormBase::Close();
  MK_AudioManager::PostEvent(FWEvent::UI_goldFly_Play);
  // Without an animator there is nothing to wait for, and the first coin leaves at once.
  FlyCoins(!Anim ? 0 : IsDouble ? DoubleGoldEffectWaitTime : GoldEffectWaitTime);
}

void UISuccessLevelForm::PreInAnim() {
  UIFormBase::PreInAnim();
  MK_AudioManager::PostEvent(FWEvent::LeadingBabyClap_Play);
  MK_AudioManager::PostEvent(FWEvent::Level_win_Play);
}

void UISuccessLevelForm::PostInAnim() {
  EnableAllButtons();
  // Sets the counter back to the old balance, so that the flying coins seem to fill it.
  Raise(UpdateCoinEvent(CoinsBeforeReward()));
}

void UISuccessLevelForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // Also when a warning covers it: the player goes home.
  GoBackToMain();
}

int UISuccessLevelForm::CoinsBeforeReward() const {
  // With 100 coins and a reward of 20, the balance is 120 and this gives 100. After doubling it is
  // 140 less 40, still 100.
  return MK_UserInfoManager::Instance()->Coin() - GoldCount;
}

void UISuccessLevelForm::CheckVideoButton() {
  Raise(UIManager::UnlockEvent);
  DoubleCoinButton->SetActive(kDoubleOffer.IsReady());
  kDoubleOffer.ShowButton(AdButton, FreeButton);
  if (kDoubleOffer.IsFree()) FreeButtonTagText->SetText(kDoubleOffer.Tally().value_or(""));
}

void UISuccessLevelForm::DoubleReward() {
  IsDouble = true;
  // Pays the first amount again and adds what was credited, so GoldCount covers both payments.
  GoldCount += MK_UserInfoManager::Instance()->AddCoinUpToTheMost(GoldCount);
  OnContinueButton();
}

void UISuccessLevelForm::FlyCoins(float first_at) {
  const auto path = CurveUtility::GetBezierPoints(
      {CoinPos1->Position(), CoinCtrlPos->Position(), CoinPos2->Position()}, kCoinPathPoints);
  const Tween sequence = Tweens::Sequence(this);
  for (int coin = 0; coin < GoldEffectCount; ++coin) {
    // The path is copied, as the callbacks run after FlyCoins has returned. With 5 coins and a
    // first start at 1 second, they leave at 1.0, 1.1 and so on to 1.4.
    sequence.InsertCallback(first_at + coin * kCoinInterval, [this, path] { FlyCoin(path); });
  }
  // The flights are tweens of their own, so the sequence does not wait for the last coin to land.
  sequence.OnComplete([] { Raise(UpdateCoinEvent(-1, true)); });
}

void UISuccessLevelForm::FlyCoin(const std::vector<Vec3>& path) {
  // Each flight uses a fresh copy under GoldEffectRoot, which is hidden on landing.
  SceneObject* coin = Instantiate(GoldEffect.Get(), GoldEffectRoot);
  coin->SetPosition(path.front());
  coin->SetActive(true);
  Tweens::Path(coin, path, kCoinFlight).SetEase(Ease::InSine).OnComplete([coin] {
    MK_AudioManager::PostEvent(FWEvent::UI_goldFly_02_Play);
    coin->SetActive(false);
  });
}

void UISuccessLevelForm::GoBackToMain() { LevelFlow::GoHomeBehindCurtains({}, SwitchSceneTime); }

}  // namespace Quillo::UI

/*
 * Runs the same loading bar as the title form, but places its buttons itself. Once the bar is
 * full, it slides away while the buttons move in and the music starts. Logging in fades the screen
 * out of sight, switches the scene and uncovers it again.
 */
#include "app/login/login_scene.h"

#include "app/scene_switcher.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "services/analytics/analytics_utility.h"
#include "ui/dialogs/screen_fade.h"

namespace {

constexpr float kLoginXBesideSocial = 306.38f;
constexpr float kSocialX = -263.5f;
constexpr float kButtonsY = 150.9f;
constexpr float kLoginYAfterSocialLogin = 180.9f;
constexpr float kButtonsSeconds = 0.5f;
constexpr float kBarHiddenY = -1000;
constexpr float kBarSeconds = 0.6f;

void Uncover() { MK_FullScreenManager::Instance()->FadeOut(); }

}  // namespace

REGISTER_COMPONENT(MK_LoginScene);

void MK_LoginScene::Exit() {
  // The scene name is copied, so the fade's callback needs nothing from this object when it runs.
  OrvaneFramework::StageTimer::Start(this, 0, [scene = catSceneName] {
    MK_FullScreenManager::Instance()->FadeIn([scene] {
      // A refused switch would not call Uncover, so it is called here; otherwise the screen would
      // stay covered.
      if (!Torvik::Construct::MK_SceneSwitcher::Instance()->SwitchScene(scene, Uncover)) Uncover();
    });
  });
}

void MK_LoginScene::UpdateBtnStatus() {
  // Both flags end up false, so the social button and its corner are hidden and the login button
  // gets x 0, instead of the place beside the social button.
  isShowFbBtn = isShowFbBonus = false;
  socialNetBtn->Object()->SetActive(isShowFbBtn);
  socialNetBtnCorner->SetActive(isShowFbBonus);
  loginBtnPosX = isShowFbBtn ? kLoginXBesideSocial : 0;
}

void MK_LoginScene::UpdateBtnPosition() {
  loginBtn->Object()->SetAnchoredPosition({loginBtnPosX, kLoginYAfterSocialLogin});
}

void MK_LoginScene::OnBtnLoginClicked() {
  loginBtn->Interactable = socialNetBtn->Interactable = false;
  Fendl::Analytics::MK_AnalyticsUtility::LoginPlay();
  Torvik::Construct::MK_UserInfoManager::Instance()->UpdateIsNewUser();
  Exit();
}

void MK_LoginScene::OnBtnSocialNetClicked() {
  // The status comes first, because it works out the x that the position step uses.
  LogInSocially(this, [this] {
    UpdateBtnStatus();
    UpdateBtnPosition();
  });
}

void MK_LoginScene::OnStart() {
  UpdateBtnStatus();
  loginBtn->OnClick.Add(this, [this] { OnBtnLoginClicked(); });
  socialNetBtn->OnClick.Add(this, [this] { OnBtnSocialNetClicked(); });
  // Listening starts before the loading is scheduled, so the first progress report is not missed.
  FollowLoading(this);
  ScheduleLoading(this);
}

void MK_LoginScene::OnUpdate() {
  if (!AdvanceBar()) return;
  // The bar keeps its own x and moves in y alone.
  Tweens::AnchoredMove(ProgressGroup, {ProgressGroup->AnchoredPosition().x, kBarHiddenY}, kBarSeconds);
  Tweens::AnchoredMove(loginBtn->Object(), {loginBtnPosX, kButtonsY}, kButtonsSeconds);
  Tweens::AnchoredMove(socialNetBtn->Object(), {kSocialX, kButtonsY}, kButtonsSeconds);
  MK_AudioManager::PostEvent(FWEvent::Login_BGM_Play);
}

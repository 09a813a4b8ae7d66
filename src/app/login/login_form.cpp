/*
 * Drives the title from start-up to the main scene. OnStart picks the services by age, hides the
 * setting bar and schedules the loading; OnUpdate then advances the progress bar until it is full,
 * and swaps it for the entrance animation and the setting bar. The login button leads to Exit,
 * which switches the scene.
 */
#include "app/login/login_form.h"

#include "app/scene_manager.h"
#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "services/analytics/analytics_utility.h"
#include "services/service_startup.h"
#include "ui/game_util.h"
#include "ui/ui_manager.h"
#include "ui/volume_switch.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UILoginForm);

void UILoginForm::CheckAge() {
  constexpr int kAgeForAllServices = 14;
  SDKInitiate* services = SDKInitiate::Instance();
  if (!services) return;
  // The bound itself counts as old enough: 13 gets the child services, 14 gets all.
  if (Torvik::Construct::MK_UserInfoManager::Instance()->UserAge() < kAgeForAllServices) {
    services->InitChildSDK();
  } else {
    services->InitAllSDK();
  }
}

void UILoginForm::InitSettingBar() {
  IsSettingBarOpen = false;
  SettingBarAnim->SetBool("IsIn", false);
  IsVoluemOn = IsAnyVolumeOn();
  VolumeButton->ShowState(IsVoluemOn);
}

void UILoginForm::Exit() {
  Scene::DollsSceneManager::Instance()->SwitchScene(Scene::SceneType::MainScene, 0, true);
  PostOutAnim();
}

void UILoginForm::OnBtnLoginClicked() {
  // Disabled first, so that a second press cannot start another exit.
  loginBtn->Interactable = false;
  Fendl::Analytics::MK_AnalyticsUtility::LoginPlay();
  Exit();
}

void UILoginForm::OnSettingButton() {
  IsSettingBarOpen = !IsSettingBarOpen;
  SettingBarAnim->SetBool("IsIn", IsSettingBarOpen);
}

void UILoginForm::OnVolumeButton() {
  IsVoluemOn = !IsVoluemOn;
  SetAllVolumeOn(IsVoluemOn);
  VolumeButton->ShowState(IsVoluemOn);
}

void UILoginForm::OnEmailButton() { GameUtil::ContactEmail(); }

void UILoginForm::OnResetButton() { Torvik::Construct::DollDateManager::Instance()->ClearAllHouseDecorate(); }

void UILoginForm::OnStart() {
  constexpr float kReferenceHeight = 1080;
  UIFormBase::OnStart();
  CheckAge();
  isShowFbBonus = false;
  InitSettingBar();
  ProgressGroup->SetActive(true);
  // The side pictures shrink with a low canvas but never grow: a height of 810 gives 0.75, and
  // 1440 stays at 1.
  const float scale = std::min(UIManager::Instance()->MiddleCanvas->Size().y / kReferenceHeight, 1.f);
  LeftAnimRoot->SetLocalScale(scale);
  RightAnimRoot->SetLocalScale(scale);
  SettingBarRoot->SetActive(false);
  EmailButton->SetActive(GameUtil::CanContact());
  loginBtn->OnClick.Add(this, [this] { OnBtnLoginClicked(); });
  ScheduleLoading(this);
}

void UILoginForm::OnUpdate() {
  // True only in the frame in which the bar fills up, so the animation is not started anew each
  // frame.
  if (!AdvanceBar()) return;
  Anim->Play("in");
  ProgressGroup->SetActive(false);
  SettingBarRoot->SetActive(true);
}

}  // namespace Quillo::UI

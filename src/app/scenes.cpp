/*
 * Does what is due when the player arrives in a part of the game or leaves it: music, status bar,
 * forms and prompts. `DollsSceneManager` keeps one object for each scene, calls `ExitScene` on the
 * old one before the engine's scene changes, and `EnterScene` on the new one afterwards. Each
 * `EnterScene` here begins with that of `SceneBase`. `IsComeBackMainFromLevel` links two scenes:
 * `PuzzleScene` sets it on leaving, and `MainScene` reads it on arrival.
 */
#include "app/scenes.h"

#include "app/app_events.h"
#include "app/login/age_form.h"
#include "app/login/login_form.h"
#include "app/scene_switch_anim.h"
#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/box/free_box_tip_form.h"
#include "collection/view/events.h"
#include "data/profile/user_info_manager.h"
#include "foundation/storage/csv_reader.h"
#include "foundation/storage/player_prefs.h"
#include "fx/audio.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/tutorial_events.h"
#include "ui/dialogs/rate_us_form.h"
#include "ui/ui_manager.h"

namespace Quillo::Scene {

using namespace UI;
using Fendl::Analytics::MK_AnalyticsUtility;
using Torvik::Construct::DollDateManager;
using Torvik::Construct::MK_UserInfoManager;

// Starts the curtains opening and does not wait for them, so the rest of a scene's entry runs
// while they move.
void SceneBase::EnterScene() {
  MK_SceneSwitchAnim::Instance()->RemoveAnimation();
  Raise(GameTutorialEvent(TutorialEventEnum::GameBallsHave));
}

void EntranceScene::EnterScene() {
  SceneBase::EnterScene();
  UIManager::Instance()->Init();
  MK_AnalyticsUtility::EnterScene();
  ShowForm("UIFullScreenLockForm", UIGroupType::Mask);
  // An age of 0 or more goes straight to the login form. A negative one brings up the age form
  // first, whose callback then opens the login form.
  if (MK_UserInfoManager::Instance()->UserAge() >= 0) {
    ShowLoginForm();
  } else if (auto* age_form = OpenForm<UIAgeLimitedForm>("UIAgeLimitedForm")) {
    age_form->CallBack = [this] { ShowLoginForm(); };
    age_form->Show();
  }
  DollDateManager::Instance()->TryExchangeRedundantDoll();
  MK_AudioManager::PostEvent(FWEvent::GameStart_BGM_Play);
}

void EntranceScene::ExitScene() {
  MK_AudioManager::PostEvent(FWEvent::GameStart_BGM_Stop);
  // Not set if the player never got past the age form.
  if (LoginForm) LoginForm->Close();
}

void EntranceScene::ShowLoginForm() { LoginForm = ShowForm<UILoginForm>("UILoginForm", UIGroupType::Middle); }

void MainScene::EnterScene() {
  SceneBase::EnterScene();
  Listen<CheckRateUsEvent>(this, [](const auto& event) { CheckRateUs(event.Source); });
  MK_AnalyticsUtility::TovScene();
  Raise(ChangeStatusBarEvent(StatusBarState::In));
  Raise(ShowDollsHouseEvent());
  Raise(UpdateCoinEvent());
  Raise(ChangeLevelEvent());
  MK_UserInfoManager::Instance()->UpdateIsNewUser();
  // A sheet that did not read may leave what the save holds unexplained: the copy waits for a start that
  // read them all.
  if (!DravoUtils::CSVReader::AnySheetFailed()) DravoUtils::DravoPlayerPref::KeepLastGood();
  MK_AudioManager::PostEvent(FWEvent::Login_BGM_Play);
  Raise(CheckVideoButtonEvent());

  CheckFreeBoxTip();
  // Arriving from the entrance scene leaves the flag false, and asks for no rating here.
  if (DollsSceneManager::Instance()->IsComeBackMainFromLevel)
    CheckRateUs(RateUsSource::ComeBackMainFromLevel);
  DollDateManager::Instance()->CheckSubscribeMembershipDolls();
  CheckDailyBonus();
  Torvik::Construct::MK_UserCatInfoManager::Instance()->CheckTutorOnEnter();
  MK_AnalyticsUtility::UpdateProfiles();
}

void MainScene::ExitScene() {
  // This object outlives the visit, and would otherwise still answer `CheckRateUsEvent` during a
  // level.
  StopListening(this);
  MK_AudioManager::PostEvent(FWEvent::Login_BGM_Stop);
}

// Shows one tip a visit at most. When both boxes are due, the doll box goes first and only its
// time is recorded, so the item box's turn is not used up. If the form does not open, neither time
// is recorded.
void MainScene::CheckFreeBoxTip() {
  auto* profile = MK_UserInfoManager::Instance();
  const bool doll_box =
      profile->IsInSeniorMember() && profile->IsFreeDollBoxUnlock() && profile->CouldPopFreeDollBoxTip();
  const bool item_box =
      profile->HasFreeItemBox() && profile->IsFreeItemBoxUnlock() && profile->CouldPopFreeItemBoxTip();
  if (!doll_box && !item_box) return;
  auto* form = OpenForm<UIFreeBoxTipForm>("UIFreeBoxTipForm");
  if (!form) return;
  if (doll_box) {
    form->ShowRazidazeBox();
    profile->SetPopFreeDollBoxTipTime();
  } else {
    form->ShowItemBox();
    profile->SetPopFreeItemBoxTipTime();
  }
  form->Show();
}

void MainScene::CheckRateUs(RateUsSource source) {
  // Cleared before the profile is asked, so a return from a level counts once, even when no prompt
  // is due.
  DollsSceneManager::Instance()->IsComeBackMainFromLevel = false;
  auto* profile = MK_UserInfoManager::Instance();
  if (!profile->CouldPopRateUs()) return;
  // Recorded before the form is opened, unlike the box tips: the attempt counts even if no form
  // appears.
  profile->SetRateUsPopTime();
  if (auto* form = OpenForm<UIRateUsForm>("UIRateUsForm")) {
    form->SetRateUsSource(source);
    form->Show();
  }
}

void MainScene::CheckDailyBonus() {
  if (MK_UserInfoManager::Instance()->IsDailyBonusShow()) ShowForm("UIDailyBonusForm");
}

void PuzzleScene::EnterScene() {
  SceneBase::EnterScene();
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  MK_AudioManager::PostEvent(FWEvent::Level_BGM_Play);
}

void PuzzleScene::ExitScene() {
  // Set on every exit, however the level ended; `CheckRateUs` clears it.
  DollsSceneManager::Instance()->IsComeBackMainFromLevel = true;
  MK_AudioManager::PostEvent(FWEvent::Level_BGM_Stop);
}

}  // namespace Quillo::Scene

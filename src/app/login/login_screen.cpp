/*
 * Shares the loading bar and the social login between the login screens. Events set only
 * TargetProgress, and AdvanceBar, called every frame, lets the shown progress catch up with it.
 */
#include "app/login/login_screen.h"

#include "app/app_events.h"
#include "app/construct_manager.h"
#include "app/social/social_account.h"
#include "data/profile/user_info_manager.h"
#include "engine/base/time.h"
#include "foundation/time/timers.h"

void LoginScreen::ScheduleLoading(Owner self) {
  constexpr float kLoadingStartsAfter = 2.3f;
  SpecialLoadingTask.reset();
  CurrentProgress = TargetProgress = 0;
  OrvaneFramework::StageTimer::Start(self, kLoadingStartsAfter, [this] {
    ProgressGroup->SetActive(true);
    Torvik::Construct::MK_ConstructManager::Instance()->StartGameLoading();
  });
}

void LoginScreen::FollowLoading(Owner self) {
  Listen<LoadingChangedEvent>(self, [this](const auto& event) {
    TargetProgress = event.NewProgress / 100.f;
    // The exchange hands back the previous task, so the bar restarts both when a special task
    // begins and when it ends.
    if (std::exchange(SpecialLoadingTask, event.SpecialLoadingTask) != event.SpecialLoadingTask)
      CurrentProgress = 0;
  });
}

bool LoginScreen::AdvanceBar() {
  constexpr float kShareASecond = 0.5f;
  if (CurrentProgress >= TargetProgress) return false;
  // Half the bar a second at most: a frame of 0.02 seconds adds 0.01, and a full bar takes two
  // seconds.
  CurrentProgress = std::min(CurrentProgress + Time::Delta() * kShareASecond, TargetProgress);
  ProgressFg->FillAmount = CurrentProgress;
  Percent->Value = fmt::format("{}%", static_cast<int>(CurrentProgress * 100));
  // A bar filled by a special task does not count as finished.
  return CurrentProgress >= 1 && !SpecialLoadingTask;
}

void LoginScreen::LogInSocially(Owner self, std::function<void()> on_success) {
  ISocialAccount* account = SocialAccountManager::Instance()->GetSocialNetAccount();
  if (!account) return;
  account->Login([=, this](bool success, const std::string& /*reason*/) {
    // The answer may come after the screen has gone, so self is checked before any member is
    // touched.
    if (!success || !self.IsAlive()) return;
    // Clearing the flag here keeps a second login from marking the reward as pending again.
    if (std::exchange(isShowFbBonus, false)) {
      MK_UserInfo& info = Torvik::Construct::MK_UserInfoManager::Instance()->Info;
      info.IsPendingFBReward = true;
      info.SaveIsPendingFBReward();
      info.IsFirstLoginFb = false;
      info.SaveIsFirstLoginFb();
    }
    if (on_success) on_success();
  });
}

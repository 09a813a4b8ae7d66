#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prelude.h"

/// What both login screens have: the loading bar, the button that follows it, and the social login.
struct LoginScreen {
  /// Shares of the bar.
  float CurrentProgress = 0;
  float TargetProgress = 0;
  std::optional<std::string> SpecialLoadingTask;
  Ref<Button> loginBtn;
  Ref<Image> ProgressFg;
  Ref<SceneObject> ProgressGroup;
  Ref<Text> Percent;
  /// Whether a social login would earn its reward.
  bool isShowFbBonus = true;

  REFLECT(LoginScreen, (), loginBtn, ProgressFg, ProgressGroup, Percent)

 protected:
  /// Empties the bar, and starts the loading once the screen has had time to come in.
  void ScheduleLoading(Owner self);
  void FollowLoading(Owner self);
  /// Every frame. True in the one in which the bar fills and nothing more is to load.
  bool AdvanceBar();
  void LogInSocially(Owner self, std::function<void()> on_success = {});
};

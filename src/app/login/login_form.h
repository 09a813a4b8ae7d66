#pragma once

#include "app/login/login_screen.h"
#include "foundation/events.h"
#include "ui/form.h"
#include "ui/widgets/buttons.h"

namespace Quillo::UI {

/// The title. It starts the outside services and the loading, then offers the way in to the main scene.
class UILoginForm : public UIFormBase, public LoginScreen {
 public:
  /// Starts the services that suit the player's age.
  static void CheckAge();
  void InitSettingBar();
  void Exit();

  void OnBtnLoginClicked();
  void OnSettingButton();
  void OnVolumeButton();
  void OnEmailButton();
  /// Empties every house, without asking.
  void OnResetButton();
  void OnBtnSocialNetClicked() { LogInSocially(this); }

  void PreInAnim() override {}
  void PreOutAnim() override {}

  void OnStart() override;
  void OnEnable() override { FollowLoading(this); }
  void OnDisable() override { StopListening(this); }
  void OnUpdate() override;

  /// The two side pictures.
  Ref<SceneObject> LeftAnimRoot;
  Ref<SceneObject> RightAnimRoot;
  Ref<SceneObject> SettingBarRoot;
  Ref<Animator> SettingBarAnim;
  Ref<UICircleButton> SettingButton;
  Ref<UICircleButton> VolumeButton;
  /// Left out when there is no support address.
  Ref<SceneObject> EmailButton;
  bool IsSettingBarOpen = false;
  bool IsVoluemOn = false;

  REFLECT(UILoginForm, (UIFormBase, LoginScreen), LeftAnimRoot, RightAnimRoot, SettingBarRoot, SettingBarAnim,
          SettingButton, VolumeButton, EmailButton, OnSettingButton, OnVolumeButton, OnEmailButton,
          OnResetButton, OnBtnSocialNetClicked)
};

}  // namespace Quillo::UI

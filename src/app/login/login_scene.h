#pragma once

#include <string>

#include "app/login/login_screen.h"

/// A login screen for a scene of its own, outside the form manager.
class MK_LoginScene : public Component, public LoginScreen {
 public:
  /// Fades over to the scene `catSceneName`.
  void Exit();
  /// Hides the social button.
  void UpdateBtnStatus();
  void UpdateBtnPosition();

  void OnBtnLoginClicked();
  void OnBtnSocialNetClicked();

  void OnStart() override;
  void OnUpdate() override;

  Ref<Button> socialNetBtn;
  Ref<SceneObject> socialNetBtnCorner;
  std::string catSceneName = "CatScene";
  bool isShowFbBtn = true;
  float loginBtnPosX = 0;

  REFLECT(MK_LoginScene, (LoginScreen), socialNetBtn, socialNetBtnCorner, catSceneName)
};

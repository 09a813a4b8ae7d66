#pragma once

#include <string>

#include "engine/ui/text.h"
#include "ui/form.h"
#include "ui/ui_events.h"
#include "ui/widgets/buttons.h"

namespace Quillo::UI {

class UIDecorateHomeForm;

/// One corner of the main scene's frame.
class UICornerBar : public Component {
 public:
  /// Whenever the bars slide in.
  virtual void Init() {}
  void ChangeBarStatusBar(StatusBarState state) { Object()->SetActive(state == StatusBarState::In); }
};

/// Lives, coins, and the button that unpacks all new furniture.
class UIStatusBarTopLeft : public UICornerBar {
 public:
  void Init() override { ChangeBarState(TopLeftBarState::Normal); }
  void ChangeBarState(TopLeftBarState state) { Padding->SetActive(state == TopLeftBarState::Normal); }
  void RefreshRefreshSkipOpenBoxButtonState();

  void OnBackButton();
  void OnHomeButton();
  void OnSkipOpenBoxButton();

  void OnEnable() override;
  void OnDisable() override { StopListening(this); }

  Ref<SceneObject> Padding;
  Ref<SceneObject> Heart;
  Ref<SceneObject> Coin;
  Ref<SceneObject> SkipOpenBoxButton;
  /// How many parcels the button would unpack, some of them perhaps out of sight in the house.
  Ref<engine::Text> SkipOpenBoxCount;

  REFLECT(UIStatusBarTopLeft, (), Padding, Heart, Coin, SkipOpenBoxButton, SkipOpenBoxCount, OnBackButton,
          OnHomeButton, OnSkipOpenBoxButton)

 private:
  void ShowCounters(TopLeftStatusBarType type);
};

/// Settings, sound, the camera and the two collections.
class UIStatusBarTopRight : public UICornerBar {
 public:
  void Init() override { InitSettingBar(); }
  void InitSettingBar();

  void OnVolumeButton();
  void OnSettingButton();
  void OnEmailButton();
  void OnDollCollectButton();
  void OnItemCollectButton();
  void OnTakePictureButton();

  /// Follows switches made elsewhere, such as in the settings form, at once.
  void OnUpdate() override;

  Ref<Animator> SettingBarAnim;
  Ref<UICircleButton> SettingButton;
  Ref<UICircleButton> VolumeButton;
  Ref<Button> TakePictureButton;
  bool IsVoluemOn = false;
  bool IsOpenSettingBar = false;

  REFLECT(UIStatusBarTopRight, (), SettingBarAnim, SettingButton, VolumeButton, TakePictureButton,
          OnVolumeButton, OnSettingButton, OnEmailButton, OnDollCollectButton, OnItemCollectButton,
          OnTakePictureButton)

 private:
  void ShowVolume();
  static Routine ScreenCaptureAndSave();
};

/// Boxes, decorating, and the choice of house.
class UIStatusBarBottomLeft : public UICornerBar {
 public:
  void OnBoxButton();
  void OnDecorateButton();
  void OnHouseButton();

  Ref<SceneObject> HomeBtn;
  Ref<SceneObject> BallBtn;
  Ref<SceneObject> SceneBtn;
  /// While it is open.
  Ref<UIDecorateHomeForm> DecorateHomeForm;

  REFLECT(UIStatusBarBottomLeft, (), HomeBtn, BallBtn, SceneBtn, OnBoxButton, OnDecorateButton, OnHouseButton)
};

/// The play button, and free coins.
class UIStatusBarBottomRight : public UICornerBar {
 public:
  void Init() override;
  /// Shows the button for free coins while there are any to be had.
  void CheckVideoButton();
  void ChangeLevelText(std::string text) { LevelBtnText->Value = std::move(text); }

  void OnPlayBtn();
  void OnAdBtn();

  void OnStart() override;

  Ref<Text> LevelBtnText;
  Ref<SceneObject> PuzzleBtn;
  Ref<Button> AdButton;
  /// The button's look with a video to watch, and for members, who need not.
  Ref<SceneObject> ADReward;
  Ref<SceneObject> Reward;

  REFLECT(UIStatusBarBottomRight, (), LevelBtnText, PuzzleBtn, AdButton, ADReward, Reward, OnPlayBtn, OnAdBtn)

 private:
  void ShowLevel(int level);
};

}  // namespace Quillo::UI

#pragma once

#include <string>

#include "ui/form.h"

namespace Quillo::UI {

/// A button with an on look and an off look.
class UISettingButton : public Component {
 public:
  void SetState(bool on);

  Ref<Button> Btn;
  Ref<SceneObject> OnGroup;
  Ref<SceneObject> OffGroup;

  REFLECT(UISettingButton, (), Btn, OnGroup, OffGroup)
};

/// The music and sound switches, support, and the legal links. A button that has no address is left out.
class UISettingForm : public UIFormBase {
 public:
  void Open(const UIUserData& /*userData*/) override { Init(); }
  /// Shows the switches as they stand.
  void Init();

  void OnMusicButton();
  void OnSoundButton();
  void OnEmailButton();
  void OnPrivacyPolicyButton();
  void OnTermsOfUseButton();

  void OnCreate() override;

  Ref<UISettingButton> SoundButton;
  Ref<UISettingButton> MusicButton;
  std::string PrivacyPolicyURL;
  std::string TermsOfUseURL;
  Ref<SceneObject> EmailButton;
  Ref<SceneObject> PrivacyPolicyButton;
  Ref<SceneObject> TermsOfUseButton;
  Ref<SceneObject> Panel;
  /// The panel's size when it holds the switches alone.
  Vec2 SmallPanelSize;

  REFLECT(UISettingForm, (UIFormBase), SoundButton, MusicButton, PrivacyPolicyURL, TermsOfUseURL, EmailButton,
          PrivacyPolicyButton, TermsOfUseButton, Panel, SmallPanelSize, OnMusicButton, OnSoundButton,
          OnEmailButton, OnPrivacyPolicyButton, OnTermsOfUseButton)
};

}  // namespace Quillo::UI

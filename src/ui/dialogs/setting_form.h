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

/// The music and sound switches, support, and the legal links.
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

  Ref<UISettingButton> SoundButton;
  Ref<UISettingButton> MusicButton;
  std::string PrivacyPolicyURL;
  std::string TermsOfUseURL;

  REFLECT(UISettingForm, (UIFormBase), SoundButton, MusicButton, PrivacyPolicyURL, TermsOfUseURL,
          OnMusicButton, OnSoundButton, OnEmailButton, OnPrivacyPolicyButton, OnTermsOfUseButton)
};

}  // namespace Quillo::UI

/*
 * Runs the settings form. The switches hold no state of their own: a press changes the audio
 * manager, and `Init` then redraws both from it.
 */
#include "ui/dialogs/setting_form.h"

#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "ui/game_util.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UISettingButton);
REGISTER_COMPONENT(UISettingForm);

void UISettingButton::SetState(bool on) {
  OnGroup->SetActive(on);
  OffGroup->SetActive(!on);
}

void UISettingForm::Init() {
  SoundButton->SetState(MK_AudioManager::Instance()->IsSFXOn());
  MusicButton->SetState(MK_AudioManager::Instance()->IsMusicOn());
}

void UISettingForm::OnCreate() {
  const bool can_contact = GameUtil::CanContact();
  EmailButton->SetActive(can_contact);
  PrivacyPolicyButton->SetActive(!PrivacyPolicyURL.empty());
  TermsOfUseButton->SetActive(!TermsOfUseURL.empty());
  // Shrinks only when all three buttons are hidden; a single link, or a way to contact support,
  // keeps the full size.
  if (!can_contact && PrivacyPolicyURL.empty() && TermsOfUseURL.empty()) Panel->SetSize(SmallPanelSize);
}

void UISettingForm::OnMusicButton() {
  MK_AudioManager::Instance()->SwitchMusic();
  Init();
}

void UISettingForm::OnSoundButton() {
  MK_AudioManager::Instance()->SwitchSFX();
  Init();
}

// Reachable only by a button that `OnCreate` hides when `CanContact` is false.
void UISettingForm::OnEmailButton() { GameUtil::ContactEmail(); }

void UISettingForm::OnPrivacyPolicyButton() { GameUtil::OpenLink(PrivacyPolicyURL); }

void UISettingForm::OnTermsOfUseButton() { GameUtil::OpenLink(TermsOfUseURL); }

}  // namespace Quillo::UI

/*
 * Turns names into sounds: clip events of a puppet become posted audio events, and clip names
 * become one-shots on an audio source.
 */
#include "fx/audio/sound_components.h"

#include "engine/scene/registry.h"
#include "fx/audio.h"

REGISTER_COMPONENT(MK_AudioInit);
REGISTER_COMPONENT(MK_UISkeletalSound);
REGISTER_COMPONENT(MK_GameSoundManager);

void MK_AudioInit::OnCreate() { MK_AudioManager::Instance()->Touch(); }

void MK_UISkeletalSound::OnStart() {
  if (Anim)
    Anim->OnEvent.Add(Owner::UntilDestroyed(this), [this](const std::string& name) { OnClipEvent(name); });
}

void MK_UISkeletalSound::OnClipEvent(const std::string& name) const {
  if (!EnableSound) return;
  if (name == "mic") MK_AudioManager::PostEvent(FWEvent::raindrop_Play);
  if (name == "Level_win_02") MK_AudioManager::PostEvent(FWEvent::Level_win_Play);
}

void MK_GameSoundManager::PlaySFX(const std::string& sfxName) {
  if (!MK_AudioManager::Instance()->IsSFXOn()) return;
  // The name gives the place in `ClipList`: "UI_BlindBoxFall" is 3 and plays "UI_DecorateDrop".
  // The size is checked too, since the list can be edited to be shorter than the enum.
  const std::optional<Clips> clip = EnumFromName<Clips>(sfxName);
  if (!clip || static_cast<size_t>(*clip) >= ClipList.size())
    return Log::Error("There is no sound clip {}", sfxName);
  if (!FXSource) FXSource = Object()->AddComponent<AudioSource>();
  FXSource->PlayOneShot(ClipList[static_cast<size_t>(*clip)]);
}

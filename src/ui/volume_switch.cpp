/*
 * Treats music and effects as one switch. The manager offers toggles, so each is flipped only if
 * it differs.
 */
#include "ui/volume_switch.h"

#include "fx/audio.h"

namespace Quillo::UI {

bool IsAnyVolumeOn() {
  const auto* audio = MK_AudioManager::Instance();
  return audio->IsMusicOn() || audio->IsSFXOn();
}

void SetAllVolumeOn(bool on) {
  auto* audio = MK_AudioManager::Instance();
  if (audio->IsMusicOn() != on) audio->SwitchMusic();
  if (audio->IsSFXOn() != on) audio->SwitchSFX();
}

}  // namespace Quillo::UI

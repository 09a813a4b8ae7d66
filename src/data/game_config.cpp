/*
 * Flips the music and sound switches in memory, and stores a flipped switch only when asked to.
 */
#include "data/game_config.h"

#include "data/stored_slot.h"

MK_GameConfig::MK_GameConfig() : StoredRecord("GameConfig") {}

bool MK_GameConfig::SwitchMusic(bool save) {
  IsMusicOn = !IsMusicOn;
  if (save) SaveIsMusicOn();
  return IsMusicOn;
}

bool MK_GameConfig::SwitchSFX(bool save) {
  IsSFXOn = !IsSFXOn;
  if (save) SaveIsSFXOn();
  return IsSFXOn;
}

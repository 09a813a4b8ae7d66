/*
 * Pairs each stored field with its default. The switching code uses a field by its plain name and
 * a matching Save function, so changing a value and storing it are separate steps.
 */
#pragma once

#include "data/stored_record.h"

/// The application's stored switches.
class MK_GameConfig : public StoredRecord {
 public:
  MK_GameConfig();

  /// Each returns the new state.
  bool SwitchMusic(bool save);
  bool SwitchSFX(bool save);

  STORED_FIELD(IsNetworkAvailable, true);
  STORED_FIELD(IsHotFixAvailable, false);
  STORED_FIELD(EnableTutorial, false);
  STORED_FIELD(GameServerAddress, std::string());
  STORED_FIELD(EnableUserSettingForGameSetting, false);
  STORED_FIELD(UserPolicyUrl, std::string());
  STORED_FIELD(PrivacyPolicyUrl, std::string());
  STORED_FIELD(IsMusicOn, true);
  STORED_FIELD(IsSFXOn, true);
};

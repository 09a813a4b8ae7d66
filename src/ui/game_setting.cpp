/*
 * Answers layout questions from the screen's shape, looks up interface animations by key, and
 * loads the stored switches before the sound is refreshed.
 */
#include "ui/game_setting.h"

#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"

REGISTER_COMPONENT(MK_GameSetting);

void MK_GameSetting::CheatSwitchTutorial() {
  IsCheatTutorial = true;
  _enableTutorial = !_enableTutorial;
}

float MK_GameSetting::GetExtraPadding() const {
  constexpr float kPadding = 100;
  return Screen::Aspect() > ASPECT_RATIO_THRESHOLD ? kPadding : 0;
}

// A 4:3 screen gives 1.333 / 1.778 = 0.75; 16:9 and wider give 1.
float MK_GameSetting::GetDistanceScaler() const { return std::min(Screen::Aspect() / ScreenStandard, 1.f); }

const UIAnimSetting* MK_GameSetting::FindUIConfig(std::string_view key) const {
  const auto found = std::ranges::find(UISettingList, key, &UIAnimSetting::Key);
  // With duplicate keys the first wins. The pointer refers into `UISettingList`, so it does not
  // outlive a change to that list.
  return found == UISettingList.end() ? nullptr : &*found;
}

void MK_GameSetting::OnEnable() {
  Config().InitFromUserData();
  MK_AudioManager::Instance()->RefreshMusicState();
  MK_AudioManager::Instance()->RefreshSFXState();
}

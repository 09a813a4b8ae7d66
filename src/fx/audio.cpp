/*
 * Carries sound events from the game to the audio port and keeps the mixer in step with the
 * player's settings. The static calls find the instance and hand over to `Post`, where the
 * cool-down filter can refuse an event before it is logged and sent. At creation the banks are
 * loaded first, then the settings, and then the mute states are posted from them.
 */
#include "fx/audio.h"

#include <array>

#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "foundation/game_debug.h"
#include "fx/audio/sound_banks.h"
#include "fx/audio/sound_cool_downs.h"
#include "ui/game_setting.h"

using Fendl::Audio::FWSoundBank;
using Fendl::Audio::MK_AudioHelper;

REGISTER_COMPONENT(MK_AudioManager);

void MK_AudioManager::OnCreate() {
  Singleton::OnCreate();
  // The base class runs first, and a duplicate stops here, so it neither loads banks nor posts
  // mute states again.
  if (!IsDuplicate) Init();
}

void MK_AudioManager::Init() {
  for (const FWSoundBank& bank :
       {FWSoundBank::Main, FWSoundBank::Match, FWSoundBank::VO, FWSoundBank::scene2}) {
    MK_AudioHelper::LoadBank(bank, false, false);
  }
  // The settings component may come after the first sound.
  MK_GameSetting::Config().InitFromUserData();
  RefreshMusicState();
  RefreshSFXState();
}

void MK_AudioManager::PostEvent(const FWEvent& event) {
  // Without an instance the event is dropped.
  if (MK_AudioManager* manager = Instance()) manager->Post(event);
}

void MK_AudioManager::PostEvent(const FWEvent* event) {
  if (!event) return Log::Error("{} PostEvent - FWEvent NULL!", LogTag);
  PostEvent(*event);
}

void MK_AudioManager::PostEvent(const FWEvent& event, int count) {
  // Indexed by the count: 0 and 1 give the plain match sound, 2 gives `AutoMatch2_Play`, and 9 is
  // clamped to 6. The copies serve as well as the originals because events go by id, not by
  // address.
  static constexpr std::array matchEvents = {FWEvent::ElementMatch_Play, FWEvent::ElementMatch_Play,
                                             FWEvent::AutoMatch2_Play,   FWEvent::AutoMatch3_Play,
                                             FWEvent::AutoMatch4_Play,   FWEvent::AutoMatch5_Play,
                                             FWEvent::AutoMatch6_Play};
  // Any other event posts nothing in this form.
  if (event == FWEvent::ElementMatch_Play)
    PostEvent(matchEvents[std::clamp<int>(count, 0, matchEvents.size() - 1)]);
}

void MK_AudioManager::Post(const FWEvent& event) {
  MK_SoundCdControl* filter = MK_SoundCdControl::Instance();
  // With no filter, everything passes.
  if (filter && !filter->TryToAddSoundCd(event)) return;
  GameDebug::Log(fmt::format("{0}/Post Event: {1}", LogTag, event.ToString()));
  Ports::audio->Post(event);
}

bool MK_AudioManager::IsMusicOn() const { return MK_GameSetting::Config().IsMusicOn; }

bool MK_AudioManager::IsSFXOn() const { return MK_GameSetting::Config().IsSFXOn; }

bool MK_AudioManager::SwitchMusic() {
  MK_GameSetting::Config().SwitchMusic(true);
  RefreshMusicState();
  // Read back from the settings after the flip, so the caller gets the state now in force.
  return IsMusicOn();
}

bool MK_AudioManager::SwitchSFX() {
  MK_GameSetting::Config().SwitchSFX(true);
  RefreshSFXState();
  return IsSFXOn();
}

void MK_AudioManager::RefreshMusicState() {
  // These go through `Post` as well, so the cool-down filter sees them like any other event.
  Post(IsMusicOn() ? FWEvent::Music_UnMute : FWEvent::Music_Mute);
  Post(IsMusicOn() ? FWEvent::Music_Resume : FWEvent::Music_Pause);
}

void MK_AudioManager::RefreshSFXState() { Post(IsSFXOn() ? FWEvent::SFX_UnMute : FWEvent::SFX_Mute); }

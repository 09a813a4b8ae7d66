/*
 * Keeps the listed durations in one map and the running cool-downs in another. A request starts a
 * countdown, and each update shortens it and erases it at zero.
 */
#include "fx/audio/sound_cool_downs.h"

#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_SoundCdControl);

void MK_SoundCdControl::OnCreate() {
  Singleton::OnCreate();
  if (CoolDownList.empty()) Assets::LoadRecord("sound/cool_downs", CoolDownList);
  for (const SoundCoolDown& entry : CoolDownList) coolDownDic[entry.SoundEvent] = entry.Time;
}

bool MK_SoundCdControl::TryToAddSoundCd(const Fendl::Audio::FWEvent& event) {
  const auto listed = coolDownDic.find(event.ToString());
  // An event that isn't listed may sound at any time. For a listed one the insert fails while its
  // entry is still counting.
  return listed == coolDownDic.end() || currentSoundWaitTime.insert(*listed).second;
}

void MK_SoundCdControl::OnUpdate() {
  for (auto& [name, seconds] : currentSoundWaitTime) seconds -= Time::Delta();
  std::erase_if(currentSoundWaitTime, [](const auto& entry) { return entry.second <= 0; });
}

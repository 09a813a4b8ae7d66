#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "fx/audio/audio_events.h"

/// Drops the repeats of listed events for a while, on the scaled frame clock.
class MK_SoundCdControl : public OrvaneFramework::Singleton<MK_SoundCdControl> {
 public:
  struct SoundCoolDown {
    std::string SoundEvent;
    float Time = 0;

    REFLECT(SoundCoolDown, (), SoundEvent, Time)
  };

  /// True when the event may sound now, which starts its cool-down.
  bool TryToAddSoundCd(const Fendl::Audio::FWEvent& event);

  void OnCreate() override;
  void OnUpdate() override;

  /// When no template gives any, they come from "sound/cool_downs". Of two with one name, the last counts.
  std::vector<SoundCoolDown> CoolDownList;

  REFLECT(MK_SoundCdControl, (), CoolDownList)

 private:
  std::map<std::string, float> coolDownDic;
  /// The seconds left of each event that is cooling down.
  std::map<std::string, float> currentSoundWaitTime;
};

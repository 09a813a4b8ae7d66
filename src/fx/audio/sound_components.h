#pragma once

#include <string>
#include <vector>

#include "engine/anim/puppet.h"
#include "engine/audio/audio_source.h"
#include "foundation/singleton.h"

/// Brings the audio manager into being with its scene.
class MK_AudioInit : public Component {
 public:
  void OnCreate() override;
};

/// Turns the events of a puppet's clips into sounds.
class MK_UISkeletalSound : public Component {
 public:
  void OnStart() override;

  Ref<Puppet> Anim;
  bool EnableSound = true;

  REFLECT(MK_UISkeletalSound, (), Anim, EnableSound)

 private:
  void OnClipEvent(const std::string& name) const;
};

/// Plays the clips of opening a box, for animation events to call.
class MK_GameSoundManager : public OrvaneFramework::Singleton<MK_GameSoundManager> {
 public:
  enum class Clips {
    UI_BlindBoxBoom,
    UI_BlindBoxCardOpen,
    UI_BlindBoxClose,
    UI_BlindBoxFall,
    UI_BlindBoxPriceTag,
    UI_BlindBoxVoucherOpen,
    UI_BlindBoxGiftDisplay
  };
  REFLECT_NESTED_ENUM(Clips, UI_BlindBoxBoom, UI_BlindBoxCardOpen, UI_BlindBoxClose, UI_BlindBoxFall,
                      UI_BlindBoxPriceTag, UI_BlindBoxVoucherOpen, UI_BlindBoxGiftDisplay)

  /// Only while effects are on. A name that is none of `Clips` is an error in the log.
  void PlaySFX(const std::string& sfxName);

  Ref<AudioSource> FXSource;
  /// In the order of `Clips`.
  std::vector<std::string> ClipList = {"UI_BallOpenIII", "UI_BallOpenI",  "UI_buttonClose", "UI_DecorateDrop",
                                       "UI_goldFly_02",  "UI_BallOpenII", "UI_CollectItem"};

  REFLECT(MK_GameSoundManager, (), FXSource, ClipList, PlaySFX)
};

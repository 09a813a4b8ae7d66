#pragma once

#include "foundation/singleton.h"
#include "fx/audio/audio_events.h"

using Fendl::Audio::FWEvent;

/// The one door to the mixer. It loads the banks, and follows the player's music and effects switches.
class MK_AudioManager : public OrvaneFramework::Singleton<MK_AudioManager> {
 public:
  static constexpr std::string_view LogTag = "MK_AudioManager";

  /// Posts the event unless it is cooling down. Each form brings the manager into being.
  static void PostEvent(const FWEvent& event);
  /// Null is an error in the log.
  static void PostEvent(const FWEvent* event);
  /// For `ElementMatch_Play` only: the longer the run of matches, the higher the note.
  static void PostEvent(const FWEvent& event, int count);

  bool IsMusicOn() const;
  bool IsSFXOn() const;
  /// Each flips and saves its switch, and returns the new state.
  bool SwitchMusic();
  bool SwitchSFX();
  void RefreshMusicState();
  void RefreshSFXState();

  /// Called through `Instance`, it forces the manager into being.
  void Touch() {}

  void OnCreate() override;
  void OnDestroy() override {}

 private:
  void Init();
  void Post(const FWEvent& event);
};

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/reflect.h"
#include "engine/ports/audio.h"

struct Mix_Chunk;

namespace platform {

/// Plays the events of "sound/events" through the sound device. Without a device it stays silent.
/// One tune plays at a time, and however many effects overlap, the mix never clips.
class MixerAudio : public engine::Audio {
 public:
  MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  ~MixerAudio() override;

  bool HasDevice() const { return open_; }

  void Post(uint32_t event) override;
  float PlayClip(std::string_view name) override;
  bool LoadBank(std::string_view name) override;
  void UnloadBank(std::string_view name) override;
  void SetVolume(engine::AudioBus bus, float volume) override;
  void SetPaused(bool paused) override;

 private:
  using Clip = std::shared_ptr<Mix_Chunk>;

  enum class Action { Play, Stop, Mute, UnMute, Pause, Resume };
  REFLECT_NESTED_ENUM(Action, Play, Stop, Mute, UnMute, Pause, Resume)

  struct Event {
    Action action = Action::Play;
    engine::AudioBus bus = engine::AudioBus::Effects;
    std::string clip;
    bool loop = false;
    std::string bank;

    REFLECT(Event, (), action, bus, clip, loop)
  };

  struct Bus {
    int first_channel, end_channel;
    float volume = 1;
    bool muted = false, paused = false;

    int Level() const;
  };

  Bus& BusOf(const Event& event) { return event.bus == engine::AudioBus::Music ? music_ : effects_; }
  Mix_Chunk* Load(const std::string& clip);
  void Play(const Event& event);
  void Stop(const Bus& bus, const Mix_Chunk* only);
  void Apply(const Bus& bus) const;

  bool open_ = false;
  bool application_paused_ = false;
  Bus music_, effects_;
  std::map<uint32_t, Event> events_;
  std::map<std::string, Clip> clips_;
  /// The limiter's gain. It belongs to the mixer's thread.
  float gain_ = 1;
};

}  // namespace platform

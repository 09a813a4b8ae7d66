/*
 * Turns the engine's sound events into SDL_mixer calls. `LoadBank` fills the table of events, and
 * `Post` looks an id up there, then plays or stops a clip or changes its bus. The mixer's channels
 * are split between two buses, music and effects, and `Apply` carries a bus's state over to the
 * channels that are sounding. The sum of all channels passes through `Limit`, which runs on the
 * mixer's thread.
 */
#include "platform/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <span>

#include "engine/assets/assets.h"
#include "engine/base/audio_id.h"
#include "engine/base/log.h"

namespace platform {
namespace {

using engine::Assets;
using engine::AudioBus;
using engine::Log;

constexpr int kRate = 44100;
constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
// One tune plays at a time, but it needs more than one channel, so that the old one can fade out
// while the new one starts. Effects get the remaining 32, from 3 to 34.
constexpr int kMusicChannels = 3;
constexpr int kChannels = 35;
constexpr int kFadeMilliseconds = 400;

/// Turns the mix down at once when it would clip, and back up over a quarter of a second.
void Limit(void* state, Uint8* bytes, int size) {
  constexpr float kCeiling = 0.95f;
  // The share of the gap to full gain that each sample closes. At 88200 samples a second for both
  // speakers, about 37% of the gap is left after a quarter of a second.
  constexpr float kRecovery = 4.f / (kRate * kSpeakers);
  float& gain = *static_cast<float*>(state);
  for (float& sample : std::span(reinterpret_cast<float*>(bytes), size / sizeof(float))) {
    gain += (1 - gain) * kRecovery;
    // A sample of 1.9 at full gain sets the gain to 0.5 and comes out at 0.95. The gain is shared
    // by both speakers, so the balance between them holds.
    if (std::abs(sample) * gain > kCeiling) gain = kCeiling / std::abs(sample);
    sample *= gain;
  }
}

// A channel that is fading out counts as ended, so the same tune can be started again while its
// old tail is still heard.
bool IsSounding(int channel) { return Mix_Playing(channel) && Mix_FadingChannel(channel) != MIX_FADING_OUT; }

}  // namespace

// Muting leaves `volume` as it is, so the old level returns afterwards. Half volume is 64 of
// SDL_mixer's 128.
int MixerAudio::Bus::Level() const { return muted ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME); }

MixerAudio::MixerAudio() : music_{0, kMusicChannels}, effects_{kMusicChannels, kChannels} {
  // Floats, so that the sum of the channels reaches the limiter unclipped.
  open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
          Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0;
  if (!open_) {
    Log::Info("No sound: {}", SDL_GetError());
    return;
  }
  // SDL_mixer starts with only 8 channels.
  Mix_AllocateChannels(kChannels);
  Mix_SetPostMix(Limit, &gain_);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // The limiter goes first, so that the mixer's thread no longer touches `gain_`. The clips are
  // freed while the mixer is still open, for freeing one also stops the channels that play it.
  Mix_SetPostMix(nullptr, nullptr);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Load(const std::string& clip) {
  // A clip that cannot be read stays in the map as null, so the error is logged once and the file
  // is not tried at each play.
  const auto [entry, is_new] = clips_.try_emplace(clip);
  if (is_new) {
    entry->second = Clip(Mix_LoadWAV(Assets::FileOf("sound/" + clip).c_str()), Mix_FreeChunk);
    if (!entry->second) Log::Error("Cannot read the sound {}: {}", clip, SDL_GetError());
  }
  return entry->second.get();
}

bool MixerAudio::LoadBank(std::string_view name) {
  // Silence is not a missing bank, so this is a success. The table of events stays empty, and
  // `Post` then finds nothing to do.
  if (!open_) return true;
  std::map<std::string, std::map<std::string, Event>, std::less<>> banks;
  Assets::LoadRecord("sound/events", banks);
  const auto bank = banks.find(name);
  if (bank == banks.end()) return false;
  for (auto& [event_name, event] : bank->second) {
    event.bank = name;
    // A tune is large, and is read when it is first played.
    if (!event.clip.empty() && event.bus == AudioBus::Effects) Load(event.clip);
    // An event that two banks share belongs to the one loaded last, and unloading the other leaves
    // it in place.
    events_[engine::AudioId(event_name)] = event;
  }
  return true;
}

void MixerAudio::UnloadBank(std::string_view name) {
  std::erase_if(events_, [&](const auto& entry) {
    // The map holds the only reference, so this frees the clip and cuts it off if it is playing.
    // An event of another bank that uses the same clip reads it again when next played.
    if (entry.second.bank == name) clips_.erase(entry.second.clip);
    return entry.second.bank == name;
  });
}

void MixerAudio::Post(uint32_t id) {
  const auto found = events_.find(id);
  if (found == events_.end()) return;
  const Event& event = found->second;
  Bus& bus = BusOf(event);
  if (event.action == Action::Play) return Play(event);
  if (event.action == Action::Stop) return Stop(bus, Load(event.clip));
  if (event.action == Action::Mute || event.action == Action::UnMute)
    bus.muted = event.action == Action::Mute;
  if (event.action == Action::Pause || event.action == Action::Resume)
    bus.paused = event.action == Action::Pause;
  Apply(bus);
}

float MixerAudio::PlayClip(std::string_view name) {
  const Event event{.clip = std::string(name)};
  const Mix_Chunk* clip = open_ ? Load(event.clip) : nullptr;
  if (!clip) return 0;
  Play(event);
  // The device takes exactly the format asked for, and clips are converted to it on loading:
  // 352,800 bytes make a second, so 176,400 last 0.5. The length is returned even when the bus is
  // muted and nothing is heard.
  return static_cast<float>(clip->alen) / (kRate * kSpeakers * sizeof(float));
}

void MixerAudio::Play(const Event& event) {
  const Bus& bus = BusOf(event);
  Mix_Chunk* clip = Load(event.clip);
  // A single sound on a muted bus is dropped, but a loop starts at volume 0, so that it is there
  // when the bus is unmuted.
  if (!clip || (bus.muted && !event.loop)) return;
  for (int channel = bus.first_channel; event.loop && channel < bus.end_channel; ++channel) {
    // A loop that is already sounding goes on, rather than starting again from the beginning.
    if (IsSounding(channel) && Mix_GetChunk(channel) == clip) return;
  }
  if (event.bus == AudioBus::Music) Stop(bus, nullptr);

  // With all channels busy, a tune takes the last, and an effect would not be missed.
  int channel = bus.first_channel;
  while (channel + 1 < bus.end_channel && Mix_Playing(channel)) ++channel;
  // The search stops at the last channel of the bus, whether it is free or not. Paused channels
  // count as playing here.
  if (Mix_Playing(channel) && !event.loop) return;
  Mix_HaltChannel(channel);
  // Set before the clip starts, or its first moments could sound at the level of whatever the
  // channel played before.
  Mix_Volume(channel, bus.Level());
  Mix_PlayChannel(channel, clip, event.loop ? -1 : 0);
  // SDL_mixer pauses only a channel that is playing, so this has to follow the start.
  if (bus.paused || application_paused_) Mix_Pause(channel);
}

void MixerAudio::Stop(const Bus& bus, const Mix_Chunk* only) {
  for (int channel = bus.first_channel; channel < bus.end_channel; ++channel) {
    // With `only` null, each sounding channel of the bus stops.
    if (!IsSounding(channel) || (only && Mix_GetChunk(channel) != only)) continue;
    // A channel that is paused or silent would never finish fading.
    Mix_Paused(channel) || bus.Level() == 0 ? Mix_HaltChannel(channel)
                                            : Mix_FadeOutChannel(channel, kFadeMilliseconds);
  }
}

void MixerAudio::Apply(const Bus& bus) const {
  if (!open_) return;
  for (int channel = bus.first_channel; channel < bus.end_channel; ++channel) {
    if (!IsSounding(channel)) {
      // A tail that is still fading is cut off here, so a change of volume or a pause never leaves
      // one running at the old level.
      Mix_HaltChannel(channel);
      continue;
    }
    Mix_Volume(channel, bus.Level());
    (bus.paused || application_paused_ ? Mix_Pause : Mix_Resume)(channel);
  }
}

void MixerAudio::SetVolume(AudioBus which, float volume) {
  Bus& bus = which == AudioBus::Music ? music_ : effects_;
  bus.volume = engine::Clamp01(volume);
  Apply(bus);
}

void MixerAudio::SetPaused(bool paused) {
  // Kept apart from the buses' own flags, so that a bus paused by an event stays paused when the
  // application resumes.
  application_paused_ = paused;
  Apply(music_);
  Apply(effects_);
}

}  // namespace platform

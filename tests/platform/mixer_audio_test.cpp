/*
 * Plays sound events through a real mixer whose output SDL writes to a raw file, then judges the
 * samples read back from that file. The fixture points SDL at the file before the mixer opens,
 * Hear posts events and waits until enough samples have been written, and PeakOnceSettled drops
 * the first moments so that only the lasting sound counts. Each measurement starts from the file's
 * length at that moment, so earlier sound does not enter it.
 */
#include "platform/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/audio_id.h"
#include "fx/audio/audio_events.h"
#include "support/engine_test.h"

namespace {

using Fendl::Audio::FWEvent;
using Samples = std::vector<float>;

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// The real mixer, playing into a file many times faster than life.
class MixerTest : public EngineTest {
 protected:
  // Two interleaved channels at 44100 frames a second make 88200 floats, so half a second is 44100
  // of them.
  static constexpr size_t kSamplesASecond = 2 * 44100;

  MixerTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    // SDL reads these variables when the audio is opened, so the mixer is an optional, built only
    // once they are set.
    mixer_.emplace();
    mixer_->LoadBank("Main");
    mixer_->LoadBank("Match");
  }

  size_t Written() const { return std::filesystem::file_size(file_) / sizeof(float); }

  /// What is heard from just before the events until some seconds after them.
  Samples Hear(const std::vector<uint32_t>& events, float seconds) {
    const size_t from = Written();
    for (const uint32_t event : events) mixer_->Post(event);
    const size_t to = Written() + static_cast<size_t>(seconds * kSamplesASecond);
    while (Written() < to) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The span also takes in what was written while the events were posted, so it can be longer
    // than the seconds asked for.
    Samples samples(to - from);
    std::ifstream(file_, std::ios::binary)
        .seekg(from * sizeof(float))
        .read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float));
    return samples;
  }
  float PeakOnceSettled(const std::vector<uint32_t>& events) {
    Hear(events, 0.2f);
    return Peak(Hear({}, 0.5f));
  }

  static std::vector<std::string> EventsOfEffects() {
    std::vector<std::string> names;
    for (const auto& [bank, events] : Assets::LoadJson("sound/events")->Members()) {
      for (const auto& [name, event] : events.Members()) {
        if (event.Find("clip") && !event.Find("bus")) names.push_back(name);
      }
    }
    return names;
  }

  platform::TemporaryFolder folder_;
  std::string file_ = folder_.Path() + "/mix.raw";
  std::optional<platform::MixerAudio> mixer_;
};

TEST_F(MixerTest, EachEffectIsHeardAndAllAtOnceDoNotClip) {
  std::vector<uint32_t> all;
  for (const std::string& name : EventsOfEffects()) {
    ASSERT_NE(FWEvent::S2E(name), nullptr);
    all.push_back(AudioId(name));
    EXPECT_GT(Peak(Hear({all.back()}, 0.4f)), 0.02f) << name;
    Mix_HaltChannel(-1);
    // Exact silence here means that the next peak belongs to the next effect alone.
    ASSERT_EQ(PeakOnceSettled({}), 0);
  }
  ASSERT_FALSE(all.empty());
  all.insert(all.begin(), 10, FWEvent::BombBombCombo_02_Play);
  const float peak = Peak(Hear(all, 1));
  EXPECT_GT(peak, 0.9f);
  EXPECT_LT(peak, 1);
}

TEST_F(MixerTest, MusicAndEffectsMuteSeparately) {
  EXPECT_EQ(PeakOnceSettled({FWEvent::Music_Mute, FWEvent::Music_Pause, FWEvent::Level_BGM_Play}), 0);
  EXPECT_GT(Peak(Hear({FWEvent::Level_win_Play}, 0.5f)), 0);
  EXPECT_EQ(PeakOnceSettled({FWEvent::SFX_Mute, FWEvent::Level_Lose_Play}), 0);
  // Effects are still muted here, so what is heard must be the tune started while music was muted
  // and paused.
  EXPECT_GT(PeakOnceSettled({FWEvent::Music_UnMute, FWEvent::Music_Resume}), 0);
}

TEST_F(MixerTest, OneTunePlaysAtATime) {
  const auto wait_for_fades = [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); };
  Hear({FWEvent::GameStart_BGM_Play, FWEvent::Login_BGM_Play, FWEvent::Login_BGM_Play,
        FWEvent::GameStart_BGM_Stop},
       0);
  wait_for_fades();
  EXPECT_GT(PeakOnceSettled({}), 0);
  // Login_BGM was posted twice, yet one channel plays.
  EXPECT_EQ(Mix_Playing(-1), 1);
  mixer_->Post(FWEvent::Login_BGM_Stop);
  wait_for_fades();
  EXPECT_EQ(PeakOnceSettled({}), 0);
}

TEST_F(MixerTest, TunesLoopWithoutAClick) {
  for (const std::string tune : {"GameStart_BGM", "Login_BGM", "Level_BGM"}) {
    Mix_Chunk* clip = Mix_LoadWAV(Assets::FileOf("sound/" + tune).c_str());
    ASSERT_NE(clip, nullptr);
    const std::span samples(reinterpret_cast<const float*>(clip->abuf), clip->alen / sizeof(float));
    EXPECT_GE(samples.size(), 30 * kSamplesASecond);
    // The step across the seam is no steeper than the music just before it.
    float steepest = 0;
    // The channels alternate, so i - 2 is the previous sample of the same channel; likewise size -
    // 2 is the first channel's last sample, which samples[0] follows when the tune loops.
    for (size_t i = samples.size() - 1000; i < samples.size(); ++i) {
      steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
    }
    EXPECT_LE(std::abs(samples[0] - samples[samples.size() - 2]), 1.5f * steepest) << tune;
    Mix_FreeChunk(clip);
  }
  const Samples heard = Hear({FWEvent::GameStart_BGM_Play}, 52);
  EXPECT_GT(Peak({heard.end() - kSamplesASecond, heard.end()}), 0.02f);
}

}  // namespace

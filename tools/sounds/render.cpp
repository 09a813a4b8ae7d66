/*
 * Renders a Sound into a Wave, its notes through FluidSynth and its sweeps by an oscillator or
 * filtered noise. Render has Play fill the wave, mixes the sweeps in, then folds or trims the tail
 * and sets the level. Play seats the parts on channels, then alternates between rendering up to a
 * message and sending it. One synth serves all sounds, so Seat resets it first.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <tuple>

namespace sounds {
namespace {

// Rendered past the end of a sound, so that releases and reverb can ring out.
constexpr double kRingSeconds = 3;
constexpr int kChannels = 16;
constexpr int kDrumBank = 128;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;
constexpr int kReverbSend = 45;
constexpr double kTurn = 2 * std::numbers::pi;

size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

/// Lets a band of frequencies through: a state-variable filter.
class BandPass {
 public:
  // Keeps state between samples, so each filter stage of each sweep needs its own object.
  double Next(double input, double hertz) {
    constexpr double kDamping = 0.6;
    constexpr double kHighestStable = kRate / 6.0;
    // At the limit the tuning is 2 * sin(pi / 6) = 1. Higher frequencies are held there to keep
    // the feedback stable.
    const double tuning = 2 * std::sin(kTurn / 2 * std::min(hertz, kHighestStable) / kRate);
    low_ += tuning * band_;
    band_ += tuning * (input - low_ - kDamping * band_);
    return band_;
  }

 private:
  double low_ = 0, band_ = 0;
};

// Rises to its peak at `swell`, then falls. With a swell of 0.25, progress 0.125 and 0.625 both
// give a shape of 0.5, squared 0.25. Progress stays below 1, so a swell of 0 or 1 does not divide
// by zero.
double Envelope(const Sweep& sweep, double progress) {
  const double shape = progress < sweep.swell ? progress / sweep.swell : (1 - progress) / (1 - sweep.swell);
  return shape * shape * (0.6 + 0.4 * std::cos(kTurn * sweep.flutter * progress * sweep.length));
}

/// A sweep's peak is its gain, so that it stands to the instruments as the score says.
void AddSweep(const Sweep& sweep, Wave& wave) {
  Wave voice(Frames(sweep.length));
  // The default seed gives the same hiss on each run.
  std::minstd_rand random;
  BandPass first, second;
  double phase = 0;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double progress = 1.0 * i / voice.size();
    // Glides by equal ratios: from 200 to 800, halfway is 400. `from` must not be zero.
    const double hertz = sweep.from * std::pow(sweep.to / sweep.from, progress);
    // Added up step by step, because the pitch changes: multiplying the current pitch by the time
    // would bend it.
    phase += kTurn * hertz / kRate;
    const double hiss = 2.0 * random() / random.max() - 1;
    const double sample = sweep.noise ? second.Next(first.Next(hiss, hertz), hertz) : std::sin(phase);
    voice[i].left = static_cast<float>(sample * Envelope(sweep, progress));
  }
  Normalize(voice, static_cast<float>(sweep.gain));
  // The wave must reach the end of the sweep. The voice is mono, held in `left`, and goes to both
  // sides.
  Frame* out = &wave[Frames(sweep.start)];
  for (const Frame& frame : voice) {
    out->left += frame.left;
    out++->right += frame.left;
  }
}

}  // namespace

Orchestra::Orchestra(const std::string& soundfont) {
  // Settings come before the synth, which takes its sample rate from them when it is made.
  fluid_settings_setnum(settings_.get(), "synth.sample-rate", kRate);
  fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
  fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
  fluid_settings_setnum(settings_.get(), "synth.reverb.room-size", 0.45);
  synth_.reset(new_fluid_synth(settings_.get()));
  if (synth_) font_ = fluid_synth_sfload(synth_.get(), soundfont.c_str(), 1);
  if (font_ == FLUID_FAILED) throw std::runtime_error("cannot load " + soundfont);
}

Wave Orchestra::Render(const Sound& sound) {
  Wave wave(Frames(sound.Length() + kRingSeconds));
  if (!sound.parts.empty()) Play(sound.parts, wave);
  Normalize(wave, 1);
  for (const Sweep& sweep : sound.sweeps) AddSweep(sweep, wave);
  if (Peak(wave) == 0) throw std::runtime_error(sound.name + " is silent");
  sound.loop ? FoldTail(wave, Frames(sound.Length())) : TrimTail(wave, Frames(sound.limit));
  // The level is in decibels: -20 gives a factor of 0.1.
  Normalize(wave, static_cast<float>(std::pow(10, sound.level / 20)));
  return wave;
}

void Orchestra::Seat(const std::vector<Part>& parts) {
  if (parts.size() > kChannels) throw std::runtime_error("a sound has too many parts");
  // Clears what the last sound left behind. It would also undo the programs and controls below, so
  // it comes first.
  fluid_synth_system_reset(synth_.get());
  for (int channel = 0; const Part& part : parts) {
    const bool drums = part.program == Part::kDrums;
    fluid_synth_program_select(synth_.get(), channel, font_, drums ? kDrumBank : 0, drums ? 0 : part.program);
    // A pan of -1, 0 or 1 becomes 1, 64 or 127.
    fluid_synth_cc(synth_.get(), channel, kPanControl, static_cast<int>(64 + 63 * part.pan));
    fluid_synth_cc(synth_.get(), channel++, kReverbControl, kReverbSend);
  }
}

void Orchestra::Play(const std::vector<Part>& parts, Wave& wave) {
  Seat(parts);
  // Frame, velocity, channel, key. Velocity 0 ends a note, and so sorts before the one that begins there.
  std::vector<std::tuple<size_t, int, int, int>> messages;
  // Counts channels in the same order as Seat, so that each note meets its own instrument.
  for (int channel = 0; const Part& part : parts) {
    for (const Note& note : part.notes) {
      messages.emplace_back(Frames(note.start), part.velocity, channel, note.key);
      // Ends a frame early: if the next note begins at frame 1000, this one is released at 999 and
      // a frame is rendered between them.
      messages.emplace_back(Frames(note.start + note.length) - 1, 0, channel, note.key);
    }
    ++channel;
  }
  std::ranges::sort(messages);

  size_t done = 0;
  // Renders from `done` up to `frame`. Offsets 0 and 1 with a step of 2 interleave the sides, so a
  // Frame must be just two floats. Frames must not go backwards, which the sort ensures.
  const auto run_to = [&](size_t frame) {
    fluid_synth_write_float(synth_.get(), static_cast<int>(frame - done), &wave[done], 0, 2, &wave[done], 1,
                            2);
    done = frame;
  };
  for (const auto& [frame, velocity, channel, key] : messages) {
    run_to(frame);
    fluid_synth_noteon(synth_.get(), channel, key, velocity);
  }
  run_to(wave.size());
}

}  // namespace sounds

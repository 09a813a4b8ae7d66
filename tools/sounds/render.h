#pragma once

#include <fluidsynth.h>

#include <memory>

#include "score.h"
#include "wave.h"

namespace sounds {

/// Plays sounds into waves.
class Orchestra {
 public:
  /// Throws `std::runtime_error`.
  explicit Orchestra(const std::string& soundfont);

  /// Finished: trimmed or looped, and at the sound's level.
  Wave Render(const Sound& sound);

 private:
  void Seat(const std::vector<Part>& parts);
  void Play(const std::vector<Part>& parts, Wave& wave);

  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_{new_fluid_settings(),
                                                                           delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_{nullptr, delete_fluid_synth};
  int font_ = FLUID_FAILED;
};

}  // namespace sounds

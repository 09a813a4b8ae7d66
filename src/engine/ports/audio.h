#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/reflect.h"

namespace engine {

enum class AudioBus { Music, Effects };
REFLECT_ENUM(AudioBus, Music, Effects)

/// Sound, as events by id that come in banks. This base is the silent side of the port.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void Post(uint32_t /*event*/) {}
  /// Plays a clip once, outside any event, and gives its length in seconds.
  virtual float PlayClip(std::string_view /*name*/) { return 0; }
  virtual bool LoadBank(std::string_view /*name*/) { return true; }
  virtual void UnloadBank(std::string_view /*name*/) {}
  /// From 0 to 1.
  virtual void SetVolume(AudioBus /*bus*/, float /*volume*/) {}
  virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine

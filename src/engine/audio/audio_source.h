#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

/// Plays clips by name, outside the events of the sound project.
class AudioSource : public Component {
 public:
  void PlayOneShot(const std::string& clip);
  bool IsPlaying() const;

  REFLECT(AudioSource, (), PlayOneShot)

 private:
  float silent_at_ = 0;
};

}  // namespace engine

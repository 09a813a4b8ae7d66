/*
 * Keeps the latest end among the clips it has started, in unscaled time, so a short clip does not
 * hide a longer one.
 */
#include "engine/audio/audio_source.h"

#include "engine/base/time.h"
#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

void AudioSource::PlayOneShot(const std::string& clip) {
  silent_at_ = std::max(silent_at_, Time::UnscaledNow() + Ports::audio->PlayClip(clip));
}

bool AudioSource::IsPlaying() const { return Time::UnscaledNow() < silent_at_; }

}  // namespace engine

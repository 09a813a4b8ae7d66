/*
 * Hands bank requests to the audio port; the asynchronous load is the plain one put off by a
 * frame.
 */
#include "fx/audio/sound_banks.h"

#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "foundation/time/named_timers.h"

namespace Fendl::Audio {

void MK_AudioHelper::LoadBank(const FWSoundBank& soundBank, bool /*decodeBank*/, bool /*saveDecodeBank*/) {
  Ports::audio->LoadBank(soundBank.ToString());
}

void MK_AudioHelper::UnloadBank(const FWSoundBank& soundBank) {
  Ports::audio->UnloadBank(soundBank.ToString());
}

void MK_AudioHelper::LoadBankAsync(Owner owner, const FWSoundBank& soundBank,
                                   std::function<void()> callback) {
  // The application owns the timer, so the bank loads even if `owner` has gone by then. The
  // callback alone depends on `owner`.
  MK_TimerUtility::AddNextFrame(Owner::Application(), [owner, soundBank, callback = std::move(callback)] {
    LoadBank(soundBank, false, false);
    if (callback && owner.IsAlive()) callback();
  });
}

}  // namespace Fendl::Audio

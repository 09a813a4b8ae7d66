#pragma once

#include <functional>

#include "foundation/prelude.h"
#include "fx/audio/audio_events.h"

namespace Fendl::Audio {

/// Loads and unloads banks. A missing bank is the mixer's business.
class MK_AudioHelper {
 public:
  /// Clips are stored decoded, so the two flags change nothing.
  static void LoadBank(const FWSoundBank& soundBank, bool decodeBank, bool saveDecodeBank);
  static void UnloadBank(const FWSoundBank& soundBank);
  /// Returns at once, and loads in the next frame.
  static void LoadBankAsync(Owner owner, const FWSoundBank& soundBank, std::function<void()> callback);
};

}  // namespace Fendl::Audio

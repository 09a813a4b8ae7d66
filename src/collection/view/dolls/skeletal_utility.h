#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/puppet.h"
#include "foundation/prelude.h"

namespace Quillo::Skeletal {

/// Dresses puppets. An entry "hair_poppy" gives each slot whose name begins with "hair" the attachment
/// "<slot>_poppy". A look is a list of such entries.
struct SkeletalUtility {
  using Look = std::vector<std::string>;

  /// Prefixes and variants, up to the first entry without "_".
  static std::vector<std::pair<std::string, std::string>> GetSlotsChangeDic(const Look& slotNamePre);
  /// Puts on a whole look: the first entry that fits a slot fills it, and other slots are emptied.
  static void MultiFindSlotsAndReplace(Puppet* renderer, const Look& slotNamePre);
  /// Puts on one entry over what is worn. False when it is malformed.
  static bool FindSlotAndReplace(Puppet* renderer, const std::string& slotInfo);
};

}  // namespace Quillo::Skeletal

#pragma once

#include <array>

#include "data/item_id.h"
#include "puzzle/extras/power_type.h"

namespace Quillo::UI {

/// What one of the HUD's power buttons stands for.
struct PowerButton {
  ItemId item;
  PuzzlePowerType power;
  /// The tutorial's flag that locks it.
  const char* lock_flag;
  std::string_view purchase_id;
};

/// In the HUD's order.
inline constexpr std::array<PowerButton, 3> kPowerButtons{{
    {ItemId::Hammer, PuzzlePowerType::NormalHammer, "DISABLE_HAMMER", "Hammers"},
    {ItemId::BoomHammer, PuzzlePowerType::SuperHammer, "DISABLE_SUPERHAMMER", "Blasthammers"},
    {ItemId::ExchangeGlove, PuzzlePowerType::ExchangeGlove, "DISABLE_GLOVE", "Gloves"},
}};

}  // namespace Quillo::UI

#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/text.h"
#include "foundation/prelude.h"

namespace Quillo::UI {
class SpriteText;
}

/// What many forms do alike.
struct CommonFunctions {
  static void ButtonSound();
  static void ButtonCloseSound();
  static void ButtonBuySound();

  /// Spends coins, and refreshes the coin counters if that worked.
  static void CostCoin(std::string_view analytics, int cost, bool showCoin,
                       const std::function<void()>& onSuccess, const std::function<void()>& onFail = {});

  /// Tells the player that an offer, whose price its sheet left unread, cannot be had now.
  static void SayNotForSale();

  /// Counts a label from one number to another, with the buying sound.
  static void PlayNumberGrowEffect(Text* label, int oldValue, int newValue, float duration);
  static void PlayNumberGrowEffect(Quillo::UI::SpriteText* label, int oldValue, int newValue, float duration);
};

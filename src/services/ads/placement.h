#pragma once

#include <cstdint>

#include "foundation/prelude.h"

namespace Quillo::Monetization {

/// A place in the game that asks for an advertisement. Its name is the key of its row in the sheet.
enum class EPlacement : uint8_t {
  DailyBonus,
  FreeCoins,
  AllFreeCoins,
  AddStep,
  PropsGameBegin,
  LevelDouble,
  LifeReward,
  LevelPass,
  SwitchScene,
  WakeUp,
  Count,
  None = 255
};
REFLECT_ENUM(EPlacement, None, DailyBonus, FreeCoins, AllFreeCoins, AddStep, PropsGameBegin, LevelDouble,
             LifeReward, LevelPass, SwitchScene, WakeUp, Count)

enum class EAdUnit : uint8_t { RewardedVideo, Interstitial, Count };
REFLECT_ENUM(EAdUnit, RewardedVideo, Interstitial, Count)

}  // namespace Quillo::Monetization

#pragma once

#include "foundation/prelude.h"

/// Why something is removed. A node lists the reasons that it accepts as a mask of these.
enum class EliminateType {
  None = 0,
  PlayerClick = 1,
  SelfPop = 2,
  Item = 4,
  Power = 8,
  FinalPop = 16,
  /// Counts for no target.
  SilencePop = 32,
};
REFLECT_ENUM(EliminateType, None, PlayerClick, SelfPop, Item, Power, FinalPop, SilencePop)

constexpr EliminateType operator|(EliminateType a, EliminateType b) {
  return static_cast<EliminateType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr EliminateType operator&(EliminateType a, EliminateType b) {
  return static_cast<EliminateType>(static_cast<int>(a) & static_cast<int>(b));
}

/// True when `reason` has no bit outside `mask`.
constexpr bool Accepts(EliminateType mask, EliminateType reason) { return (mask & reason) == reason; }

#pragma once

#include "puzzle/core/types.h"
#include "puzzle/extras/power_type.h"

// TODO(unbuilt)
class MK_PuzzlePowerManager {
 public:
  bool TryPreparePower(MK_PuzzleBoard*, PuzzlePowerType) { return false; }
  bool TryUsePuzzleItem(PuzzlePowerType, MK_PuzzleBlockInstance*) { return true; }
  void ShowExchangeGloveEffect(MK_PuzzleBlockInstance*, MK_PuzzleBlockInstance*) {}
  void HideExchangeGloveEffect(MK_PuzzleBlockInstance*) {}
  void RemoveMaskEffect() {}
  void DoUseExchangeGlove() {}

  ExchangeGloveStatus exchangeGloveStatus = ExchangeGloveStatus::Idle;
};

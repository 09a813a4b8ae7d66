#pragma once

#include "foundation/prelude.h"

enum class PuzzlePowerType { None = -1, NormalHammer, SuperHammer, ExchangeGlove };
REFLECT_ENUM(PuzzlePowerType, None, NormalHammer, SuperHammer, ExchangeGlove)

/// `InUse` while the player picks the two cells, `OnChange` while they swap.
enum class ExchangeGloveStatus { Idle = -1, OnChange, InUse };

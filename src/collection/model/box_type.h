#pragma once

#include "foundation/prelude.h"

/// What a box holds. `Default` is the empty box, shown when there is nothing to open.
enum class BoxType { Default, Doll, Item };
REFLECT_ENUM(BoxType, Default, Doll, Item)

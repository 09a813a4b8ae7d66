#pragma once

#include "puzzle/core/level/level_file.h"

/// Throws `LevelError` for a level that would break or hang the puzzle, saying what is wrong and where.
void CheckLevel(const MK_GameData& level);

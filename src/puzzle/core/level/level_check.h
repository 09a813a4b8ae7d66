#pragma once

#include "puzzle/core/level/level_file.h"

/// Throws `LevelError` for a level that would break or hang the puzzle, saying what is wrong and where.
/// `arrangedMoves` above 0 replaces the level's own moves, and `stepOffset` is added to them.
void CheckLevel(const MK_GameData& level, int arrangedMoves = 0, int stepOffset = 0);

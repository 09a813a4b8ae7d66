#pragma once

#include "puzzle/core/level/level_file.h"

/// The most moves a level may start with: what the HUD's moves label shows at its full size, and far more
/// than a level needs. Every move left at a win plays out in the last bonus, a few a second.
inline constexpr int kMostMoves = 99;

/// The most hit points a node may start with, and the most a goal may ask for. The game adds them up: a
/// node of several cells holds the hit points of all its parts, and the goals of one kind in every region are
/// shown as one; at this bound even a board of nothing but one such node, or of every goal at its largest,
/// counts well within a whole number.
inline constexpr int kMostHitPoints = 1'000'000;
/// The most sets within sets that a set may hold in a row. A generator goes down them for each node that it
/// drops, one call within another: far deeper, play runs out of stack.
inline constexpr size_t kDeepestSets = 4000;
/// The most entries that the sets of a board's cells may unfold into. Each cell builds the set it reads with
/// every set within it built again wherever it is named, so sets that name each other twice double at each
/// step, and the level would take minutes and gigabytes to load.
inline constexpr long long kMostUnfoldedEntries = 100'000;

/// Throws `LevelError` for a level that would break or hang the puzzle, saying what is wrong and where.
/// `arrangedMoves` above 0 replaces the level's own moves, and `stepOffset` is added to them.
void CheckLevel(const MK_GameData& level, int arrangedMoves = 0, int stepOffset = 0);

#pragma once

#include <cstdint>
#include <string>

/// Writes random level files in the words of docs/levels.md: shapes with holes, regions and boards, colours
/// and weights, every kind of node and layer that the game names, the pieces that span cells, generators with
/// their drop sets, and goals; and levels about one thing each: one kind in each place of a drop set, rings
/// of teleports, popsicles against their ice, every cell covered, the largest boards, huge counts of moves.
/// Most are meant to pass the level check; some are made broken on purpose, to see that the check names what
/// it refuses. The same seed gives the same file.
std::string RandomLevel(uint64_t seed);

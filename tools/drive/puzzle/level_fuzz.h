#pragma once

#include <cstdint>
#include <string>

/// Writes random level files in the words of docs/levels.md: shapes with holes, regions and boards,
/// colours and weights, every kind of node and layer, the pieces that span cells, generators with their
/// drop sets, and goals. Most are meant to pass the level check; some are made broken on purpose, to see
/// that the check names what it refuses. The same seed gives the same file.
std::string RandomLevel(uint64_t seed);

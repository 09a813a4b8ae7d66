#pragma once

#include <algorithm>
#include <iterator>

#include "puzzle/view/view_support.h"

/// What the source files of the layers' views share. Not for headers.
namespace puzzle_view {

// Lifetimes of effects, in seconds.
inline constexpr float kShortEffect = 2;
inline constexpr float kLongEffect = 5;

/// Where collected things wait before they fly to their counter.
inline constexpr const char* kCollectLayer = "Collect";

/// The entry nearest to `index`: a level may give a layer more lives than it has looks.
template <class Table>
const auto& Nearest(const Table& table, int index) {
  return table.at(std::max(0, std::min(index, static_cast<int>(std::size(table)) - 1)));
}

}  // namespace puzzle_view

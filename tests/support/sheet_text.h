/*
 * Removes one named column from comma-separated text, finding its position in the first line and
 * erasing the cell at that position from each line.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/strings.h"

/// The text of a sheet without one of its columns. Cells may be quoted, but hold no line breaks.
inline std::string WithoutColumn(std::string_view text, std::string_view column) {
  const auto cells_of = [](std::string_view line) {
    std::vector<std::string_view> cells;
    bool quoted = false;
    size_t start = 0;
    // Runs one past the end so that the last cell is closed without a comma. For example,
    // a,"b,c",d gives three cells, with the quotes kept.
    for (size_t at = 0; at <= line.size(); ++at) {
      if (at < line.size() && line[at] == '"') quoted = !quoted;
      if (at == line.size() || (line[at] == ',' && !quoted)) {
        cells.push_back(line.substr(start, at - start));
        start = at + 1;
      }
    }
    return cells;
  };
  const std::vector<std::string_view> lines = Split(text, '\n');
  const std::vector<std::string_view> header = cells_of(lines.at(0));
  // An unknown column gives the header's size, so rows of that length stay whole.
  const size_t dropped = std::ranges::find(header, column) - header.begin();
  std::string kept;
  for (const std::string_view line : lines) {
    std::vector<std::string_view> cells = cells_of(line);
    if (dropped < cells.size() && !line.empty()) cells.erase(cells.begin() + static_cast<ptrdiff_t>(dropped));
    kept += fmt::format("{}\n", fmt::join(cells, ","));
  }
  return kept;
}

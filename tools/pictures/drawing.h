#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace pictures {

/// One sprite as authored: an SVG document that holds the symbol and only what it refers to.
struct Drawing {
  std::string name;
  /// File, line and symbol, for messages.
  std::string origin;
  std::string svg;
  /// In pixels.
  int width = 0;
  int height = 0;
  /// In canvas units.
  std::array<double, 2> size{};
  std::array<double, 4> border{};
  std::array<double, 2> pivot{};
  /// Its clear margins are cut away.
  bool trim = false;
  /// Drawings that name the same sheet share pages that hold nothing else, in an atlas of several pages.
  std::string sheet;
};

/// Every symbol of the SVG files in `art / folder` and below, in a fixed order.
std::vector<Drawing> ReadDrawings(const std::filesystem::path& art, const std::string& folder);

}  // namespace pictures

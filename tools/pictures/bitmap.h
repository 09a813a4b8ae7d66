#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "drawing.h"

namespace pictures {

/// Premultiplied pixels as 0xAARRGGBB, top row first.
struct Bitmap {
  Bitmap(int width, int height) : width(width), height(height), pixels(width * height) {}

  struct Area {
    int left, top, width, height;
  };

  bool IsOpaque() const;
  /// What is not clear, and a pixel round it.
  Area PaintedArea() const;
  Bitmap Crop(const Area& area) const;
  /// Copies `source` to (left, top), and repeats its edge for `extrusion` pixels all round.
  void Paste(const Bitmap& source, int left, int top, int extrusion);
  /// The pixels stay premultiplied in the file.
  void SavePng(const std::filesystem::path& file) const;

  int width;
  int height;
  std::vector<uint32_t> pixels;
};

/// Draws SVG, and keeps the results in a folder so that the next run draws only what changed.
class Rasteriser {
 public:
  explicit Rasteriser(std::filesystem::path cache);

  Bitmap Draw(const Drawing& drawing);
  /// Deletes the kept results that this run did not ask for.
  void Prune() const;

 private:
  std::filesystem::path cache_;
  std::set<std::filesystem::path> used_;
};

}  // namespace pictures

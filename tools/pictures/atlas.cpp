#include "atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pictures {
namespace {

constexpr int kPageSize = 2048;
constexpr int kExtrusion = 2;

struct Placement {
  const Drawing* drawing;
  int x;
  int y;
};

/// Filled in shelves, so drawings must come tallest first. The first one fits whatever its size.
class Page {
 public:
  explicit Page(int max_height = kPageSize) : max_height_(max_height) {}

  bool Place(const Drawing& drawing) {
    const int needed_width = drawing.width + 2 * kExtrusion;
    const int needed_height = drawing.height + 2 * kExtrusion;
    if (!placements.empty() && std::max(width, needed_width) > kPageSize) return false;
    auto shelf = std::ranges::find_if(shelves_, [&](Shelf s) { return s.used + needed_width <= kPageSize; });
    if (shelf == shelves_.end()) {
      if (!placements.empty() && height + needed_height > max_height_) return false;
      shelf = shelves_.insert(shelf, {.top = height});
      height += needed_height;
    }
    placements.push_back({&drawing, shelf->used + kExtrusion, shelf->top + kExtrusion});
    shelf->used += needed_width;
    width = std::max(width, shelf->used);
    return true;
  }

  int width = 0;
  int height = 0;
  std::vector<Placement> placements;

 private:
  struct Shelf {
    int top = 0;
    int used = 0;
  };
  int max_height_;
  std::vector<Shelf> shelves_;
};

/// Makes the drawing as small as its paint. Its pivot stays on the same point of the picture.
Bitmap Trim(Drawing& drawing, const Bitmap& whole) {
  const Bitmap::Area area = whole.PaintedArea();
  const int below = whole.height - area.top - area.height;
  drawing.pivot = {(drawing.pivot[0] * whole.width - area.left) / area.width,
                   (drawing.pivot[1] * whole.height - below) / area.height};
  drawing.size = {drawing.size[0] * area.width / whole.width, drawing.size[1] * area.height / whole.height};
  drawing.width = area.width;
  drawing.height = area.height;
  return whole.Crop(area);
}

/// How far in from the left, bottom, right and top edges, in canvas units, the picture lets nothing through:
/// from the middle within its borders, as far out towards each edge as it stays so. Null when the middle lets
/// something through.
nlohmann::json OpaqueInset(const Drawing& drawing, const Bitmap& bitmap) {
  const double x = bitmap.width / drawing.size[0], y = bitmap.height / drawing.size[1];
  const auto pixels = [](double units, double scale) { return static_cast<int>(std::ceil(units * scale)); };
  int left = pixels(drawing.border[0], x), bottom = pixels(drawing.border[1], y);
  int right = bitmap.width - pixels(drawing.border[2], x), top = pixels(drawing.border[3], y);
  bottom = bitmap.height - bottom;
  if (left >= right || top >= bottom) return nullptr;
  // Columns from `left` to `right` and rows from `top` to `bottom`, less one, of pixels that all are opaque.
  const auto opaque = [&](int x0, int x1, int y0, int y1) {
    for (int row = y0; row < y1; ++row) {
      for (int column = x0; column < x1; ++column) {
        if (bitmap.pixels[row * bitmap.width + column] >> 24 != 0xff) return false;
      }
    }
    return true;
  };
  if (!opaque(left, right, top, bottom)) return nullptr;
  for (bool grew = true; grew;) {
    grew = false;
    if (left > 0 && opaque(left - 1, left, top, bottom)) --left, grew = true;
    if (right < bitmap.width && opaque(right, right + 1, top, bottom)) ++right, grew = true;
    if (top > 0 && opaque(left, right, top - 1, top)) --top, grew = true;
    if (bottom < bitmap.height && opaque(left, right, bottom, bottom + 1)) ++bottom, grew = true;
  }
  return {left / x, (bitmap.height - bottom) / y, (bitmap.width - right) / x, top / y};
}

std::string FolderOf(const Drawing& drawing) { return drawing.name.substr(0, drawing.name.rfind('/')); }

/// What fits on one tall page goes on one, so that it draws in one batch. Otherwise a sheet, and then a large
/// sub-folder, gets pages of its own, so that showing it loads nothing else.
std::vector<Page> Pack(std::vector<Drawing>& drawings) {
  constexpr int kLargeArea = kPageSize * kPageSize / 4;
  std::ranges::stable_sort(drawings, std::greater(), &Drawing::height);
  Page tall(2 * kPageSize);
  if (!drawings.empty() && std::ranges::all_of(drawings, [&](const Drawing& d) { return tall.Place(d); }))
    return {tall};

  std::map<std::string, int> areas;
  for (const Drawing& drawing : drawings) {
    if (drawing.sheet.empty()) areas[FolderOf(drawing)] += drawing.width * drawing.height;
  }

  std::map<std::string, std::vector<Page>> groups;
  for (const Drawing& drawing : drawings) {
    const std::string folder = FolderOf(drawing);
    const std::string group = !drawing.sheet.empty()        ? folder + "#" + drawing.sheet
                              : areas[folder] >= kLargeArea ? folder
                                                            : "";
    std::vector<Page>& pages = groups[group];
    if (std::ranges::none_of(pages, [&](Page& page) { return page.Place(drawing); })) {
      pages.emplace_back().Place(drawing);
    }
  }
  std::vector<Page> all;
  for (const auto& [folder, pages] : groups) all.insert(all.end(), pages.begin(), pages.end());
  return all;
}

}  // namespace

void WriteAtlas(std::vector<Drawing> drawings, Rasteriser& rasteriser, const std::filesystem::path& baked,
                const std::string& name) {
  std::filesystem::create_directories(baked / "atlas");
  nlohmann::json index{{"pages", nlohmann::json::array()}, {"sprites", nlohmann::json::object()}};
  std::map<std::string, Bitmap> bitmaps;
  for (Drawing& drawing : drawings) {
    Bitmap whole = rasteriser.Draw(drawing);
    bitmaps.insert_or_assign(drawing.name, drawing.trim ? Trim(drawing, whole) : std::move(whole));
  }
  for (const Page& page : Pack(drawings)) {
    const size_t number = index["pages"].size();
    Bitmap sheet(page.width, page.height);
    for (const auto& [drawing, x, y] : page.placements) {
      const Bitmap& bitmap = bitmaps.at(drawing->name);
      sheet.Paste(bitmap, x, y, kExtrusion);
      index["sprites"][drawing->name] = {{"page", number},
                                         {"rect", {x, y, bitmap.width, bitmap.height}},
                                         {"size", drawing->size},
                                         {"border", drawing->border},
                                         {"pivot", drawing->pivot},
                                         {"opaque", bitmap.IsOpaque()},
                                         {"opaque_inset", OpaqueInset(*drawing, bitmap)}};
    }
    const std::string file = "atlas/" + name + "-" + std::to_string(number) + ".png";
    sheet.SavePng(baked / file);
    index["pages"].push_back({{"file", file}, {"width", page.width}, {"height", page.height}});
  }
  const auto file = baked / "atlas" / (name + ".json");
  if (!(std::ofstream(file) << index << std::endl))
    throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace pictures

/*
 * Turns the SVG text of a drawing into premultiplied pixels with librsvg and cairo, and finds,
 * cuts, pastes and saves parts of such bitmaps. Draw looks in the cache folder first and renders
 * only on a miss, and it notes each file it asks for in `used_`. Prune deletes what is not noted
 * there, so it has to come after the last Draw of a run.
 */
#include "bitmap.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace pictures {
namespace {

// Releases the resource when the holder goes out of scope, also when an exception leaves the
// function. A null resource is not released.
template <class T, class Release>
auto Hold(T* resource, Release release) {
  return std::unique_ptr<T, Release>(resource, release);
}

void Render(const Drawing& drawing, Bitmap& bitmap) {
  // The surface draws straight into the bitmap's own pixels, so that vector must not be resized
  // while the surface lives.
  const auto surface = Hold(cairo_image_surface_create_for_data(
                                reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32,
                                bitmap.width, bitmap.height, bitmap.width * sizeof(uint32_t)),
                            cairo_surface_destroy);
  const auto context = Hold(cairo_create(surface.get()), cairo_destroy);
  GError* error = nullptr;
  const auto handle = Hold(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(drawing.svg.data()),
                                                     drawing.svg.size(), &error),
                           g_object_unref);
  const RsvgRectangle viewport{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
  if (!handle || !rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    // The message is copied into the exception before the holder frees the error at the end of the
    // expression.
    throw std::runtime_error(drawing.origin + ": " + Hold(error, g_error_free)->message);
  }
  cairo_surface_flush(surface.get());
}

}  // namespace

bool Bitmap::IsOpaque() const {
  return std::ranges::all_of(pixels, [](uint32_t pixel) { return pixel >> 24 == 0xff; });
}

// `right` and `bottom` are exclusive, hence the + 2 for a margin of one pixel. If only (4, 0) is
// painted in a 10 by 10 bitmap, left is 3, top 0, right 6 and bottom 2: an area of 3 by 2.
Bitmap::Area Bitmap::PaintedArea() const {
  int left = width, top = height, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[y * width + x] == 0) continue;
      left = std::min(left, std::max(x - 1, 0));
      top = std::min(top, std::max(y - 1, 0));
      right = std::max(right, std::min(x + 2, width));
      bottom = std::min(y + 2, height);
    }
  }
  // With nothing painted, `left` stays at the width and `right` at 0. One clear pixel then stands
  // in, so that the area is never empty.
  return left < right ? Area{left, top, right - left, bottom - top} : Area{0, 0, 1, 1};
}

Bitmap Bitmap::Crop(const Area& area) const {
  Bitmap part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    std::copy_n(&pixels[(area.top + y) * width + area.left], area.width, &part.pixels[y * area.width]);
  }
  return part;
}

// The target and its extrusion must lie within this bitmap, and `source` must not be empty. Rows
// outside the source clamp to its first or last row, so corners repeat the corner pixel.
void Bitmap::Paste(const Bitmap& source, int left, int top, int extrusion) {
  for (int y = -extrusion; y < source.height + extrusion; ++y) {
    const uint32_t* from = &source.pixels[std::clamp(y, 0, source.height - 1) * source.width];
    uint32_t* to = &pixels[(top + y) * width + left];
    std::fill_n(to - extrusion, extrusion, from[0]);
    std::copy_n(from, source.width, to);
    std::fill_n(to + source.width, extrusion, from[source.width - 1]);
  }
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(width),
                  .height = static_cast<png_uint_32>(height),
                  .format = PNG_FORMAT_BGRA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(file.string() + ": " + image.message);
  }
}

Rasteriser::Rasteriser(std::filesystem::path cache) : cache_(std::move(cache)) {
  std::filesystem::create_directories(cache_);
}

Bitmap Rasteriser::Draw(const Drawing& drawing) {
  // The text alone can name the result, because Extract leaves the viewBox and `data-scale` in it:
  // another size gives another text.
  const auto file = cache_ / std::to_string(std::hash<std::string>()(drawing.svg));
  used_.insert(file);
  Bitmap bitmap(drawing.width, drawing.height);
  char* const bytes = reinterpret_cast<char*>(bitmap.pixels.data());
  const std::streamsize length = bitmap.pixels.size() * sizeof(uint32_t);
  if (std::ifstream(file, std::ios::binary).read(bytes, length)) return bitmap;

  // A file that is too short fails the read but may have filled some pixels, and Render would
  // paint over them.
  std::ranges::fill(bitmap.pixels, 0);
  Render(drawing, bitmap);
  std::ofstream(file, std::ios::binary).write(bytes, length);
  return bitmap;
}

void Rasteriser::Prune() const {
  for (const auto& entry : std::filesystem::directory_iterator(cache_)) {
    if (!used_.contains(entry.path())) std::filesystem::remove(entry.path());
  }
}

}  // namespace pictures

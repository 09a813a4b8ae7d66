/*
 * Turns letters into glyphs on a shared page and remembers each by letter, size and outline. On a
 * miss `Render` loads the letter's shape, grows it if asked, rasterises it and has `Store` copy it
 * to the place that `Reserve` finds. When a page is full the map is emptied with it, and glyphs
 * are drawn again as they are asked for. `Advance` uses neither page nor map.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <map>
#include <stdexcept>

#include "engine/assets/assets.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr int kMargin = 1;
// FreeType counts 64ths of a pixel.
constexpr float kSubPixels = 64;

}  // namespace

struct Font::State {
  /// Shelves, filled left to right and top to bottom.
  glm::ivec2 Reserve(glm::ivec2 size) {
    // What doesn't fit to the right begins a new shelf, below the tallest glyph of the last one.
    if (pen.x + size.x > kPageSide) pen = {0, pen.y + std::exchange(shelf_height, 0)};
    if (!page || pen.y + size.y > kPageSide) TurnPage();
    shelf_height = std::max(shelf_height, size.y);
    return std::exchange(pen, {pen.x + size.x, pen.y});
  }

  /// The full page is kept for one more turn, since the picture being drawn may still use it.
  void TurnPage() {
    retired_page = std::exchange(page, std::make_shared<Texture>());
    page->width = page->height = kPageSide;
    page->pixels.resize(size_t{4} * kPageSide * kPageSide);
    pen = {0, 0};
    shelf_height = 0;
    // The remembered glyphs point into the old page. References that `Render` gave out earlier end
    // here too.
    glyphs.clear();
  }

  Glyph Store(const FT_BitmapGlyphRec& drawn, float pixels) {
    const FT_Bitmap& bitmap = drawn.bitmap;
    const glm::ivec2 size = glm::ivec2(bitmap.width, bitmap.rows) + 2 * kMargin;
    const glm::ivec2 at = Reserve(size);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      uint8_t* row = &page->pixels[4 * ((at.y + kMargin + y) * kPageSide + at.x + kMargin)];
      for (unsigned x = 0; x < bitmap.width; ++x)
        std::fill_n(row + 4 * x, 4, bitmap.buffer[y * bitmap.pitch + x]);
    }
    ++page->revision;
    // Rows run downwards in the page, so `min` takes the greater v to keep the letter upright.
    const Rect uv{Vec2(at.x, at.y + size.y) / float{kPageSide}, Vec2(at.x + size.x, at.y) / float{kPageSide}};
    // The lower-left corner, from the pen: 12 rows standing on the baseline give 12 + 1 - 14 = -1,
    // the margin below it.
    const Vec2 corner(drawn.left - kMargin, drawn.top + kMargin - size.y);
    return {{.texture = page, .uv = uv}, {corner / pixels, (corner + Vec2(size)) / pixels}};
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  std::map<std::tuple<char32_t, int, FT_Fixed>, Glyph> glyphs;
  std::shared_ptr<Texture> page, retired_page;
  glm::ivec2 pen;
  int shelf_height = 0;
};

Font::Font() : state_(std::make_unique<State>()) {
  State& state = *state_;
  if (FT_Init_FreeType(&state.library) || FT_Stroker_New(state.library, &state.stroker) ||
      FT_New_Face(state.library, Assets::FileOf("fonts/default").c_str(), 0, &state.face)) {
    throw std::runtime_error("Cannot load the font");
  }
}

Font::~Font() {
  // Closing the library closes its faces as well, but not the stroker, which must go while the
  // library lives.
  FT_Stroker_Done(state_->stroker);
  FT_Done_FreeType(state_->library);
}

float Font::Advance(char32_t letter, char32_t next) {
  const FT_Face face = state_->face;
  const FT_UInt index = FT_Get_Char_Index(face, letter);
  FT_Fixed advance = 0;
  FT_Vector kerning{};
  FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
  FT_Get_Kerning(face, index, FT_Get_Char_Index(face, next), FT_KERNING_UNSCALED, &kerning);
  // Both are in font units: 1200 with a kerning of -100, at 2000 units to the em, gives 0.55.
  return static_cast<float>(advance + kerning.x) / face->units_per_EM;
}

const Font::Glyph& Font::Render(char32_t letter, int pixels, float outline_pixels) {
  State& state = *state_;
  // At most half the letter's size: 30 pixels asked for at size 20 become 10, or 640 in 64ths.
  const auto radius = static_cast<FT_Fixed>(std::min(outline_pixels, pixels / 2.f) * kSubPixels);
  const std::tuple key(letter, pixels, radius);
  if (const auto found = state.glyphs.find(key); found != state.glyphs.end()) return found->second;

  FT_Glyph drawn = nullptr;
  if (FT_Set_Pixel_Sizes(state.face, 0, pixels) || FT_Load_Char(state.face, letter, FT_LOAD_NO_HINTING) ||
      FT_Get_Glyph(state.face->glyph, &drawn)) {
    throw std::runtime_error("Cannot draw a letter");
  }
  if (radius > 0) {
    FT_Stroker_Set(state.stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_Stroke(&drawn, state.stroker, true);
  }
  // On success this frees the glyph it replaces, so one is left to release. A letter that fails
  // here is remembered as an empty glyph.
  const bool failed = FT_Glyph_To_Bitmap(&drawn, FT_RENDER_MODE_NORMAL, nullptr, true);
  Glyph glyph =
      failed ? Glyph() : state.Store(*reinterpret_cast<FT_BitmapGlyph>(drawn), static_cast<float>(pixels));
  FT_Done_Glyph(drawn);
  // Entered only now, as `Store` may have emptied the map.
  return state.glyphs[key] = std::move(glyph);
}

}  // namespace engine

#pragma once

#include <memory>

#include "engine/assets/sprite.h"

namespace engine {

/// The game's one typeface. Measures are in ems. Glyphs are drawn at the size at which they are shown,
/// into one shared texture.
class Font {
 public:
  struct Glyph {
    Sprite sprite;
    /// From the pen on the baseline.
    Rect bounds;
  };

  static Font& Default() { return Immortal<Font>(); }
  Font();
  ~Font();

  /// How far the pen moves for `letter`, kerned against `next`.
  float Advance(char32_t letter, char32_t next);
  /// With an outline of more than 0 pixels it is the letter grown by that much.
  const Glyph& Render(char32_t letter, int pixels, float outline_pixels);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/lifetime.h"
#include "engine/base/math.h"

namespace engine {

/// Premultiplied RGBA pixels, top row first, in a file or in memory. The renderer uploads it on first use.
struct Texture : Tracked {
  int width = 0;
  int height = 0;
  /// A PNG; empty when `pixels` holds the picture.
  std::string file;
  std::vector<uint8_t> pixels;
  /// Raise it after changing `pixels`.
  int revision = 0;
};

/// A picture: a part of a texture, with its size in canvas units. Those of the atlases live for ever.
struct Sprite {
  /// The last piece of its path.
  std::string name;
  std::shared_ptr<const Texture> texture;
  /// Texture coordinates of the lower-left (`min`) and upper-right (`max`) corners.
  Rect uv;
  Vec2 size;
  Vec2 pivot{0.5f};
  /// Left, bottom, right and top edges that do not stretch.
  Vec4 border;
  bool opaque = false;
  /// How far in from its left, bottom, right and top edges, in its units, it lets nothing through, if it does
  /// anywhere that holds the middle within its borders. Sliced, what lies within a border shrinks with it.
  std::optional<Vec4> opaque_inset;

  /// All of a texture, one unit a pixel.
  static Sprite Of(std::shared_ptr<const Texture> texture);
};

}  // namespace engine

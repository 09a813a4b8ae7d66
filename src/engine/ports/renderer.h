#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"

namespace engine {

struct Material;
struct Shader;

/// One picture, ready to draw: triangles in screen pixels, in batches that share a texture.
struct DrawList {
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    /// Premultiplied RGBA bytes. Colour without alpha adds light.
    uint32_t color = 0;
  };
  struct Batch {
    const Texture* texture = nullptr;
    /// In screen pixels.
    Rect clip;
    /// Needs no blending.
    bool opaque = false;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
  };

  /// What the positions span, whatever the size of the window.
  Vec2 screen_size;
  Color background = Color::Black();
  /// False draws over what is there.
  bool clear = true;
  /// A texture with neither file nor pixels. None is the screen.
  const Texture* target = nullptr;
  /// None draws the textures as they are.
  const Material* material = nullptr;
  int pass = 0;
  /// Has the renderer begin on it at once, while the rest of the picture is made.
  bool send_now = false;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;
};

/// Turns draw lists into pixels.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Real pixels for each screen pixel: 1 until the window is resized.
  virtual float PixelScale() const = 0;
  virtual void Draw(const DrawList& list) = 0;
  virtual bool Supports(const Shader& /*shader*/) { return false; }
  /// A texture read from a file that is about to be drawn: it may be read ahead, a little each frame.
  virtual void Prepare(const Texture& /*texture*/) {}
  /// Wanted no longer ahead of its draw: what has not been sent waits for its first draw.
  virtual void Unprepare(const Texture& /*texture*/) {}
  /// Whether drawing the texture now would send nothing: it is there as it is.
  virtual bool IsSent(const Texture& /*texture*/) const { return true; }
  /// What was last drawn.
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  /// The bytes of a PNG file, for a texture in memory.
  virtual std::string EncodePng(const Texture& texture) = 0;
};

}  // namespace engine

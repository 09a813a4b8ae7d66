#pragma once

#include <span>

#include "engine/ports/renderer.h"

namespace engine {

struct MeshVertex {
  Vec2 position;
  /// Shares of the sprite, from its lower-left corner.
  Vec2 uv;
  Color color;
};

/// What a drawable draws with. Positions are in the drawable's own space until `SetTransform` says otherwise.
/// Tint, group alpha and clipping are applied already. A null sprite is plain white.
class Painter {
 public:
  explicit Painter(DrawList& list) : list_(list) {}

  void Quad(const Sprite* sprite, const Rect& rect, Color color = {});
  /// Only `part` of the sprite, given in shares.
  void Quad(const Sprite* sprite, const Rect& rect, const Rect& part, Color color);
  /// Corners in the order lower-left, lower-right, upper-right, upper-left.
  void Quad(const Sprite* sprite, const MeshVertex (&corners)[4]);
  /// Stretches the middle and keeps the sprite's borders, times `border_scale`.
  void Sliced(const Sprite* sprite, const Rect& rect, float border_scale = 1, Color color = {});
  void Mesh(const Sprite* sprite, std::span<const MeshVertex> vertices, std::span<const int> triangles);

  /// From here on, positions are in this space. `Mat4(1)` is the world.
  void SetTransform(const Mat4& local_to_world);
  void SetAdditive(bool additive) { additive_ = additive; }
  /// Screen pixels for one unit of the present space.
  float PixelsPerUnit() const;

  /// How the next drawable is seen.
  struct View {
    Vec2 world_origin;
    float pixels_per_unit = 1;
    Rect clip;
  };
  void Begin(const View& view, const Mat4& local_to_world, Color tint, bool additive);

 private:
  void Batch(const Sprite& sprite, bool opaque, size_t index_count);

  DrawList& list_;
  View view_;
  Vec2 origin_, x_axis_, y_axis_;
  Color tint_;
  bool additive_ = false;
};

}  // namespace engine

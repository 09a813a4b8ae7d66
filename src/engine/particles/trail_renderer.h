#pragma once

#include <deque>

#include "engine/particles/particle_values.h"
#include "engine/render/drawable.h"

namespace engine {

/// A ribbon along the way that its object has come. Width and colour run from the head (0) to the tail (1).
class TrailRenderer : public Drawable {
 public:
  void Clear() { points_.clear(); }
  /// How many places along the way it still remembers.
  size_t PointCount() const { return points_.size(); }

  void OnDisable() override { Clear(); }
  void OnLateUpdate() override;
  void Draw(Painter& painter) override;

  /// Stretched along the ribbon, with its left edge at the head. None is plain colour.
  const Sprite* material = nullptr;
  /// Seconds until a point is gone.
  float time = 0.3f;
  /// In the object's own units.
  MinMaxCurve width = 1;
  Gradient color;
  bool emitting = true;

  REFLECT(TrailRenderer, (Drawable), material, time, width, color, emitting, Clear)

 private:
  struct Point {
    Vec2 position;
    float age = 0;
  };

  /// In the world, head first.
  std::deque<Point> points_;
};

}  // namespace engine

#pragma once

#include "engine/render/drawable.h"

namespace engine {

/// A sprite's borders around its object's rectangle. The edges repeat instead of stretching, and the middle
/// stays empty: for patterns such as stitches.
class Frame : public Drawable {
 public:
  void Draw(Painter& painter) override;

  const Sprite* Picture = nullptr;
  /// How far inside the rectangle it runs.
  float Inset = 0;

  REFLECT(Frame, (Drawable), Picture, Inset)
};

}  // namespace engine

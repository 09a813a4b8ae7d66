#pragma once

#include <optional>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;

/// Anything that is drawn. There is one draw order: camera depth, sorting layer, order, z (far first), then
/// tree order. Under a canvas a drawable takes the canvas's layer, order and z, so that tree order decides,
/// unless it has a `SortingOrder` of its own; `DepthSorted` subtrees among them go by z. Group alpha and
/// clipping reach every drawable below them.
class Drawable : public Component {
 public:
  virtual void Draw(Painter& painter) = 0;

  Color Tint;
  /// Adds light instead of covering.
  bool Additive = false;
  std::optional<int> SortingLayer;
  std::optional<int> SortingOrder;
  /// Whether the object's rectangle catches the pointer. Off by default, so that decoration never does.
  bool RaycastTarget = false;

  REFLECT(Drawable, (), Tint, Additive, SortingLayer, SortingOrder, RaycastTarget)
};

/// A sprite in the world, at its own size and around its own pivot.
class SpriteRenderer : public Drawable {
 public:
  void Draw(Painter& painter) override;
  Rect LocalBounds() const;
  Rect WorldBounds() const { return Object()->TransformRect(LocalBounds()); }

  const Sprite* Picture = nullptr;
  float PixelsPerUnit = 100;
  bool FlipX = false;
  bool FlipY = false;

  REFLECT(SpriteRenderer, (Drawable), Picture, PixelsPerUnit, FlipX, FlipY)
};

/// Draws its subtree by this object's z among the other such subtrees that share its draw order, far first,
/// where a canvas would have them in tree order. Whatever else shares that order keeps its place.
class DepthSorted : public Component {};

/// Fades its subtree as one picture. While the group alpha above and on it is below full, the subtree is
/// drawn at full strength into a picture of its own, which then covers what lies beneath at that alpha: a
/// part in front hides the part behind it all through the fade, as it does at rest. Drawn part by part, each
/// at the alpha, the part behind would show through the one in front. It holds for one run of the draw order.
class FadesAsOne : public Component {};

/// Sorts its subtree as one thing: at this object's z, and in tree order within.
class SortingGroup : public Component {
 public:
  int SortingLayer = 0;
  int SortingOrder = 0;

  REFLECT(SortingGroup, (), SortingLayer, SortingOrder)
};

}  // namespace engine

#pragma once

#include "engine/render/drawable.h"

namespace engine {

enum class ImageFill { Whole, FromLeft, FromRight, FromBottom, FromTop, Clockwise };
REFLECT_ENUM(ImageFill, Whole, FromLeft, FromRight, FromBottom, FromTop, Clockwise)

/// A sprite stretched over its object's rectangle, sliced when the sprite has borders.
/// An object without a size takes the sprite's. Override `Draw` for a mesh of your own.
class Image : public Drawable {
 public:
  void Draw(Painter& painter) override;
  void OnCreate() override;
  /// Gives the object the sprite's own size.
  void SetNativeSize();
  /// Where the sprite goes, in the object's space.
  Rect DrawnRect() const;

  /// None draws nothing, unless `Solid`.
  const Sprite* Picture = nullptr;
  /// Without a picture, draws a plain rectangle of `Tint`.
  bool Solid = false;
  bool PreserveAspect = false;
  /// Repeats the sprite at its own size, from the lower-left corner.
  bool Tiled = false;
  float BorderScale = 1;
  ImageFill Fill = ImageFill::Whole;
  float FillAmount = 1;
  /// The share of its rectangle that it draws, in shares from the lower left, with the same share of its
  /// picture. What lies outside costs nothing.
  Rect Crop{Vec2(0), Vec2(1)};

  REFLECT(Image, (Drawable), Picture, Solid, PreserveAspect, Tiled, BorderScale, Fill, FillAmount)
};

}  // namespace engine

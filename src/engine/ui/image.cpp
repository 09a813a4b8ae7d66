/*
 * Works out where the sprite goes and picks one way of drawing it. `DrawnRect` gives the
 * rectangle; `Draw` then tries tiles, the clockwise fan, and last a sliced or plain quad, and the
 * first that applies wins. So tiles ignore `Fill` and `Crop`, and the fan ignores `Crop` and the
 * borders.
 */
#include "engine/ui/image.h"

#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

Rect FilledPart(ImageFill fill, float amount) {
  Rect part{Vec2(0), Vec2(1)};
  if (fill == ImageFill::FromLeft) part.max.x = amount;
  if (fill == ImageFill::FromRight) part.min.x = 1 - amount;
  if (fill == ImageFill::FromBottom) part.max.y = amount;
  if (fill == ImageFill::FromTop) part.min.y = 1 - amount;
  return part;
}

/// A fan from the centre, starting at the top, with a vertex at each corner that it passes.
void DrawClockwise(Painter& painter, const Sprite* sprite, const Rect& rect, float amount) {
  // Every other step meets a corner. An amount of 0.3 is 108 degrees, so the rays stand at 0, 45,
  // 90 and 108.
  constexpr float kStep = 45;
  std::vector<MeshVertex> fan{{rect.Center(), Vec2(0.5f)}};
  std::vector<int> triangles;
  for (int i = 0; i <= std::ceil(amount * 360 / kStep); ++i) {
    const Vec2 ray = Rotated({0, 1}, -std::min(i * kStep, amount * 360));
    // Dividing by the longer side pushes the ray out to the square's edge: (0.7, 0.7) becomes (1,
    // 1), the corner.
    const Vec2 share = 0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y));
    fan.push_back({rect.At(share), share});
    if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
  }
  painter.Mesh(sprite, fan, triangles);
}

void DrawTiled(Painter& painter, const Sprite& sprite, const Rect& rect) {
  for (float y = rect.min.y; y < rect.max.y; y += sprite.size.y) {
    for (float x = rect.min.x; x < rect.max.x; x += sprite.size.x) {
      // The last tile is cut, not squeezed: with a sprite 64 wide in a width of 100, the second
      // tile is 36 wide and shows 36 / 64 of it.
      const Rect tile{{x, y}, glm::min(Vec2(x, y) + sprite.size, rect.max)};
      painter.Quad(&sprite, tile, {Vec2(0), tile.Size() / sprite.size}, Color());
    }
  }
}

}  // namespace

REGISTER_COMPONENT(Image);

void Image::OnCreate() {
  const SceneObject& object = *Object();
  // With spread anchors a zero delta still leaves a size, that of the anchors' rectangle.
  if (object.SizeDelta() == Vec2(0) && object.AnchorMin() == object.AnchorMax()) SetNativeSize();
}

void Image::SetNativeSize() {
  if (Picture) Object()->SetSize(Picture->size);
}

Rect Image::DrawnRect() const {
  const Rect rect = Object()->LocalRect();
  if (!Picture) return rect;
  Vec2 size = Picture->size;
  if (rect.Size() != Vec2(0)) {
    if (!PreserveAspect) return rect;
    // The tighter axis decides: 200 by 100 in a square of 100 is scaled by 0.5 to 100 by 50.
    size *= std::min(rect.Width() / size.x, rect.Height() / size.y);
  }
  return {-size * Object()->Pivot(), size * (1.f - Object()->Pivot())};
}

void Image::Draw(Painter& painter) {
  if (!Picture && !Solid) return;
  const Rect rect = DrawnRect();
  if (Tiled && Picture) return DrawTiled(painter, *Picture, rect);
  if (Fill == ImageFill::Clockwise) return DrawClockwise(painter, Picture, rect, Clamp01(FillAmount));
  const Rect part = FilledPart(Fill, Clamp01(FillAmount)).Intersection(Crop);
  if (part.min.x >= part.max.x || part.min.y >= part.max.y) return;
  const Rect shown{rect.At(part.min), rect.At(part.max)};
  if (Picture && Picture->border != Vec4(0)) return painter.Sliced(Picture, shown, BorderScale);
  painter.Quad(Picture, shown, part, Color());
}

}  // namespace engine

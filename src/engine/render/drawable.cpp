/*
 * Registers the drawing components and draws a sprite as one quad, whose rectangle LocalBounds
 * works out from its size and pivot.
 */
#include "engine/render/drawable.h"

#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(SortingGroup);
REGISTER_COMPONENT(DepthSorted);
REGISTER_COMPONENT(FadesAsOne);

Rect SpriteRenderer::LocalBounds() const {
  if (!Picture) return {};
  const Vec2 size = Picture->size / PixelsPerUnit;
  // Flipping mirrors the pivot too: a sprite 4 units wide with pivot.x 0.25 spans -1 to 3, and
  // flipped -3 to 1.
  const Vec2 pivot(FlipX ? 1 - Picture->pivot.x : Picture->pivot.x,
                   FlipY ? 1 - Picture->pivot.y : Picture->pivot.y);
  return {-size * pivot, size * (1.f - pivot)};
}

void SpriteRenderer::Draw(Painter& painter) {
  // A flipped axis runs from 1 to 0, which reads the picture backwards.
  const Vec2 flip(FlipX, FlipY);
  if (Picture) painter.Quad(Picture, LocalBounds(), {flip, 1.f - flip}, Color());
}

}  // namespace engine

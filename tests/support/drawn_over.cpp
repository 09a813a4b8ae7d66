/*
 * Finds what covers a part of the screen by going through all drawables once, in draw order.
 * Drawn() turns each into a window rectangle, or nothing if it is not visible; DrawnOver()
 * collects the part's own rectangles and names each later foreign one that overlaps them.
 */
#include "support/drawn_over.h"

#include <fmt/format.h>

#include "engine/anim/puppet.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

/// Window pixels of what a picture or a text draws, or nothing.
std::optional<Rect> Drawn(const Placed& placed) {
  const SceneObject& object = *placed.component->Object();
  Rect local{};
  if (const auto* image = dynamic_cast<const Image*>(placed.component)) {
    if (!image->Picture || image->Tint.a <= 0 || placed.tint.a <= 0) return std::nullopt;
    local = image->DrawnRect();
  } else if (const auto* text = dynamic_cast<const Text*>(placed.component)) {
    if (text->Value.empty() || placed.tint.a <= 0) return std::nullopt;
    // The whole text box counts, not just the words, so a picture over its blank margin is also
    // reported.
    local = object.LocalRect();
  } else if (const auto* puppet = dynamic_cast<const Puppet*>(placed.component)) {
    // Each picture about the figure's origin, where the finger's hand leans on its tip.
    if (placed.tint.a <= 0) return std::nullopt;
    // Starts inside out, so that the first picture sets both corners; if no slot has a picture it
    // stays so, and the check after the loop gives nothing.
    local = {Vec2(1e9f), Vec2(-1e9f)};
    for (int slot = 0; slot < puppet->SlotCount(); ++slot) {
      const Sprite* picture = puppet->Attachment(slot);
      if (!picture) continue;
      const Vec2 size = picture->size / puppet->PixelsPerUnit;
      // The pivot is a share of the size: a width of 100 with pivot 0.25 reaches from -25 to 75.
      local = {glm::min(local.min, -size * picture->pivot),
               glm::max(local.max, size * (1.f - picture->pivot))};
    }
    if (local.min.x > local.max.x) return std::nullopt;
  } else {
    return std::nullopt;
  }
  const Camera* camera = Canvas::CameraOf(&object);
  if (!camera) return std::nullopt;
  const Rect world = object.TransformRect(local);
  const Vec2 a(camera->WorldToScreen({world.min, 0})), b(camera->WorldToScreen({world.max, 0}));
  // A mirrored object can swap its corners, and Overlap needs min below max.
  return Rect{glm::min(a, b), glm::max(a, b)};
}

bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons: rectangles that only share an edge do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

}  // namespace

std::vector<std::string> DrawnOver(const SceneObject& part) {
  std::vector<Rect> own;
  std::vector<std::string> over;
  for (const Placed& placed : InDrawOrder(Gather::Drawables)) {
    const SceneObject& object = *placed.component->Object();
    const std::optional<Rect> drawn = Drawn(placed);
    if (!drawn) continue;
    if (&object == &part || object.IsUnder(&part)) {
      // Holds only what has been drawn so far, so a picture beneath the part is never named.
      own.push_back(*drawn);
      continue;
    }
    if (std::ranges::any_of(own, [&](const Rect& mine) { return Overlap(mine, *drawn); }))
      over.push_back(PathOf(object));
  }
  // Without this entry a hidden part would give an empty list and pass as uncovered.
  if (own.empty()) over.push_back("nothing of " + PathOf(part) + " itself");
  return over;
}

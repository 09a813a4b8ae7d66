#include "collection/view/dolls/mascot.h"

#include <algorithm>
#include <optional>

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Tov::Doll {
namespace {

/// Screen pixels, as a painter has them through that view.
Rect OnScreen(const engine::Painter::View& view, const Rect& world) {
  return {(world.min - view.world_origin) * view.pixels_per_unit,
          (world.max - view.world_origin) * view.pixels_per_unit};
}

/// Where a picture lets nothing of what lies behind it show through, in screen pixels: all of it, or what
/// the atlas marks of a sliced one; none when it is faded or only partly drawn.
std::optional<Rect> OpaquePart(const engine::Placed& placed) {
  const auto* image = dynamic_cast<const engine::Image*>(placed.component);
  if (!image || !placed.camera || (!image->Picture && !image->Solid)) return std::nullopt;
  if ((placed.tint * image->Tint).a < 1 || image->FillAmount < 1) return std::nullopt;
  const Rect drawn = image->DrawnRect();
  Rect part{drawn.At(image->Crop.min), drawn.At(image->Crop.max)};
  const engine::Sprite* picture = image->Picture;
  if (picture && !image->Tiled && picture->border != Vec4(0)) {
    if (!picture->opaque_inset) return std::nullopt;
    // As slicing draws it: borders that do not fit shrink alike, and what lies within them.
    const Vec2 low(picture->border.x, picture->border.y), high(picture->border.z, picture->border.w);
    const Vec2 room = part.Size() / glm::max(low + high, Vec2(1e-3f));
    const float scale = std::min({image->BorderScale, room.x, room.y});
    const Vec4& inset = *picture->opaque_inset;
    part = {part.min + Vec2(inset.x, inset.y) * scale, part.max - Vec2(inset.z, inset.w) * scale};
  } else if (picture && !picture->opaque) {
    return std::nullopt;
  }
  return OnScreen(placed.view, image->Object()->TransformRect(part)).Intersection(placed.view.clip);
}

/// A picture that lets nothing through over part of the screen, and the depth of the camera that draws it.
struct Cover {
  int depth;
  Rect rect;
};

/// What hides part of the screen this frame. Asked only while two of a doll are out, one of them in a house.
const std::vector<Cover>& Covers() {
  struct Seen {
    int64_t frame = -1;
    std::vector<Cover> covers;
  };
  Seen& seen = Immortal<Seen>();
  if (std::exchange(seen.frame, engine::Time::Frame()) == engine::Time::Frame()) return seen.covers;
  seen.covers.clear();
  for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
    if (const auto rect = OpaquePart(placed)) seen.covers.push_back({placed.order.depth, *rect});
  }
  return seen.covers;
}

/// Where the drawables below `object` are drawn through the camera, in screen pixels, whether they are
/// switched on or not; empty when nothing of them is on the screen.
std::optional<Rect> DrawnBounds(const SceneObject& object, const Camera& camera) {
  const Rect screen = engine::Screen::SafeArea();
  const engine::Painter::View view{camera.VisibleRect().At(-camera.ViewportOffset), camera.PixelsPerUnit(),
                                   screen};
  engine::DrawList list{.screen_size = engine::Screen::Size()};
  engine::Painter painter(list);
  for (Drawable* drawable : object.GetComponentsInChildren<Drawable>()) {
    if (drawable->Tint.a <= 0) continue;
    painter.Begin(view, drawable->Object()->LocalToWorld(), Color::White(), false);
    drawable->Draw(painter);
  }
  if (list.vertices.empty()) return std::nullopt;
  Rect bounds{list.vertices.front().position, list.vertices.front().position};
  for (const engine::DrawList::Vertex& vertex : list.vertices) {
    bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
  }
  bounds = bounds.Intersection(screen);
  if (bounds.min.x >= bounds.max.x || bounds.min.y >= bounds.max.y) return std::nullopt;
  return bounds;
}

}  // namespace

REGISTER_COMPONENT(OnceOnScreen);
REGISTER_COMPONENT(Mascot);

void OnceOnScreen::OnEnable() {
  Out().push_back(this);
  Stand();
}

void OnceOnScreen::OnDisable() { std::erase(Out(), this); }

bool OnceOnScreen::InSight() const {
  if (!InHouse) return false;
  if (std::exchange(seen_.frame, engine::Time::Frame()) == engine::Time::Frame()) return seen_.in_sight;
  const Camera* camera = engine::Canvas::CameraOf(Object());
  const std::optional<Rect> drawn = camera ? DrawnBounds(*Object(), *camera) : std::nullopt;
  constexpr float kPixel = 1;
  const auto hides = [&](const Cover& cover) {
    return cover.depth > camera->Depth && cover.rect.min.x <= drawn->min.x + kPixel &&
           cover.rect.min.y <= drawn->min.y + kPixel && cover.rect.max.x >= drawn->max.x - kPixel &&
           cover.rect.max.y >= drawn->max.y - kPixel;
  };
  seen_.in_sight = drawn && std::ranges::none_of(Covers(), hides);
  return seen_.in_sight;
}

bool OnceOnScreen::Standing() const {
  const auto& out = Out();
  const auto same = [&](const OnceOnScreen* other) { return other != this && other->Name == Name; };
  if (InHouse) return std::ranges::none_of(out, same) || InSight();
  if (std::ranges::any_of(out, [&](const OnceOnScreen* other) { return same(other) && other->InSight(); }))
    return false;
  const auto self = std::ranges::find(out, this);
  return std::none_of(self + (self != out.end()), out.end(),
                      [&](const OnceOnScreen* later) { return same(later) && !later->InHouse; });
}

std::vector<const OnceOnScreen*>& OnceOnScreen::Out() { return Immortal<std::vector<const OnceOnScreen*>>(); }

void OnceOnScreen::Stand() {
  const bool standing = Standing();
  for (Drawable* drawable : Object()->GetComponentsInChildren<Drawable>(true)) {
    if (drawable->IsEnabled() != standing) drawable->SetEnabled(standing);
  }
}

void Mascot::OnStart() {
  const auto* doll = Torvik::Construct::DollDateManager::Instance()->GetDollInfoByName(Name);
  if (!doll) return Log::Error("Doll Info not exist! {0}", Name);
  Quillo::Skeletal::SkeletalUtility::MultiFindSlotsAndReplace(GetComponent<Puppet>(),
                                                              doll->GetSkinSlotInfoById(Level));
}

}  // namespace Tov::Doll

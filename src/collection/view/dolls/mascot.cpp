#include "collection/view/dolls/mascot.h"

#include <algorithm>
#include <optional>

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Tov::Doll {
namespace {

/// A picture that draws over the whole screen, and nothing of what lies behind it shows through.
bool HidesTheScreen(const engine::Placed& placed) {
  const auto* image = dynamic_cast<const engine::Image*>(placed.component);
  if (!image || !placed.camera) return false;
  const bool opaque = image->Picture ? image->Picture->opaque : image->Solid;
  if (!opaque || (placed.tint * image->Tint).a < 1 || image->FillAmount < 1) return false;
  constexpr float kPixel = 1;
  const Rect screen = engine::Screen::SafeArea();
  const auto over = [&](const Rect& rect) {
    return rect.min.x <= screen.min.x + kPixel && rect.min.y <= screen.min.y + kPixel &&
           rect.max.x >= screen.max.x - kPixel && rect.max.y >= screen.max.y - kPixel;
  };
  const Rect world = image->Object()->TransformRect(image->DrawnRect());
  const Vec2 a(placed.camera->WorldToScreen({world.min, 0})), b(placed.camera->WorldToScreen({world.max, 0}));
  return over({glm::min(a, b), glm::max(a, b)}) && over(placed.view.clip);
}

/// The greatest depth of a camera through which a picture hides the whole screen this frame, if any: what a
/// camera of less depth draws is out of sight. Asked only while two of a doll are out, one of them in a
/// house.
std::optional<int> HiddenUpTo() {
  struct Seen {
    int64_t frame = -1;
    std::optional<int> depth;
  };
  Seen& seen = Immortal<Seen>();
  if (std::exchange(seen.frame, engine::Time::Frame()) == engine::Time::Frame()) return seen.depth;
  seen.depth.reset();
  for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
    if (HidesTheScreen(placed))
      seen.depth = std::max(seen.depth.value_or(placed.order.depth), placed.order.depth);
  }
  return seen.depth;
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
  const Camera* camera = engine::Canvas::CameraOf(Object());
  const std::optional<int> hidden = HiddenUpTo();
  return camera && (!hidden || *hidden <= camera->Depth);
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

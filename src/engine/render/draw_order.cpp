#include "engine/render/draw_order.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/ports/ports.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

/// What an object hands down to its subtree.
struct Context {
  Placed placed;
  bool under_canvas = false;
  /// A canvas or a sorting group above has fixed the order.
  bool ordered = false;
};

void LookThrough(Camera* camera, Placed& placed) {
  placed.camera = camera;
  if (!camera) return;
  placed.order.depth = camera->Depth;
  placed.view.world_origin = camera->VisibleRect().At(-camera->ViewportOffset);
  placed.view.pixels_per_unit = camera->PixelsPerUnit();
}

void FixOrder(const SceneObject& object, int layer, int order, Context& context) {
  context.placed.order = {context.placed.order.depth, layer, order, -object.Position().z};
  context.ordered = true;
}

void Clip(const SceneObject& object, Painter::View& view) {
  const Rect world = object.WorldRect();
  view.clip = view.clip.Intersection({(world.min - view.world_origin) * view.pixels_per_unit,
                                      (world.max - view.world_origin) * view.pixels_per_unit});
}

/// What the walk asks of a component, told by its class alone, so each class is asked once.
struct Role {
  enum Kind : uint8_t {
    kNone,
    kCanvasGroup,
    kCanvas,
    kSortingGroup,
    kButton,
    kRectMask,
    kDepthSorted,
    kFadesAsOne
  };
  Kind kind = kNone;
  bool drawable = false;
  bool hit_area = false;
};

const Role& RoleOf(const Component& component) {
  // The scene is walked on the main thread alone. Keyed by the address of the class's `type_info`, which
  // costs nothing to hash; a class with two of them (across shared libraries) only takes two entries.
  static std::unordered_map<const std::type_info*, Role> roles;
  const auto [entry, is_new] = roles.try_emplace(&typeid(component));
  Role& role = entry->second;
  if (!is_new) return role;
  role.drawable = dynamic_cast<const Drawable*>(&component) != nullptr;
  role.hit_area = dynamic_cast<const HitArea*>(&component) != nullptr;
  if (dynamic_cast<const CanvasGroup*>(&component))
    role.kind = Role::kCanvasGroup;
  else if (dynamic_cast<const Canvas*>(&component))
    role.kind = Role::kCanvas;
  else if (dynamic_cast<const SortingGroup*>(&component))
    role.kind = Role::kSortingGroup;
  else if (dynamic_cast<const Button*>(&component))
    role.kind = Role::kButton;
  else if (dynamic_cast<const RectMask*>(&component))
    role.kind = Role::kRectMask;
  else if (dynamic_cast<const DepthSorted*>(&component))
    role.kind = Role::kDepthSorted;
  else if (dynamic_cast<const FadesAsOne*>(&component))
    role.kind = Role::kFadesAsOne;
  return role;
}

/// Lets a component change how its object's subtree is seen. False hides the subtree.
bool Apply(const Component& component, Role::Kind kind, Gather what, Context& context) {
  const SceneObject& object = *component.Object();
  Placed& placed = context.placed;
  switch (kind) {
    case Role::kCanvasGroup: {
      const auto& group = static_cast<const CanvasGroup&>(component);
      placed.tint.a *= Clamp01(group.Alpha);
      return what == Gather::Drawables ? placed.tint.a > 0 : group.BlocksRaycasts;
    }
    case Role::kCanvas: {
      const auto& canvas = static_cast<const Canvas&>(component);
      const bool root = !std::exchange(context.under_canvas, true);
      if (root && canvas.ViewCamera) LookThrough(canvas.ViewCamera, placed);
      if (root || canvas.OverrideSorting) FixOrder(object, canvas.SortingLayer, canvas.SortingOrder, context);
      break;
    }
    case Role::kSortingGroup: {
      const auto& sorting = static_cast<const SortingGroup&>(component);
      FixOrder(object, sorting.SortingLayer, sorting.SortingOrder, context);
      break;
    }
    case Role::kButton:
      if (const auto& button = static_cast<const Button&>(component); button.IsHeld())
        placed.tint = placed.tint * button.PressedTint;
      break;
    case Role::kRectMask:
      Clip(object, placed.view);
      break;
    case Role::kDepthSorted:
      placed.depth_sorted = &object;
      break;
    case Role::kFadesAsOne:
      // The outermost one holds: what is under it is in its picture already.
      if (!placed.fades_as_one) placed.fades_as_one = &object;
      break;
    case Role::kNone:
      break;
  }
  return true;
}

void Place(Component& component, const Role& role, Gather what, const Context& context,
           std::vector<Placed>& out) {
  const bool wanted = what == Gather::Drawables ? role.drawable
                      : role.drawable           ? static_cast<const Drawable&>(component).RaycastTarget
                                                : role.hit_area;
  const Camera* camera = context.placed.camera;
  if (!wanted || !camera || !camera->Shows(component.Object()->Layer())) return;
  Placed& placed = out.emplace_back(context.placed);
  placed.component = &component;
  if (!context.ordered) placed.order.nearness = -component.Object()->Position().z;
  if (!role.drawable) return;
  const auto& drawable = static_cast<const Drawable&>(component);
  placed.order.layer = drawable.SortingLayer.value_or(placed.order.layer);
  placed.order.order = drawable.SortingOrder.value_or(placed.order.order);
}

void Walk(const SceneObject& object, Gather what, Context context, std::vector<Placed>& out) {
  // The walk waits on memory more than it works: ask for what it will read next all at once.
  for (const SceneObject* child : object.Children()) __builtin_prefetch(child);
  for (const auto& component : object.Components()) __builtin_prefetch(component.get());
  for (const auto& component : object.Components()) {
    if (component->IsEnabled() && !Apply(*component, RoleOf(*component).kind, what, context)) return;
  }
  // Its own group alpha counts, whichever of its components comes first.
  if (context.placed.fades_as_one == &object) context.placed.alpha_of_whole = context.placed.tint.a;
  for (const auto& component : object.Components()) {
    if (component->IsEnabled()) Place(*component, RoleOf(*component), what, context, out);
  }
  for (const SceneObject* child : object.Children()) {
    if (child->IsActiveSelf()) Walk(*child, what, context, out);
  }
}

/// Within each run of one order, the depth-sorted subtrees trade the places that they hold, far first.
void SortByDepthWithinOrders(std::vector<Placed>& all) {
  for (auto run = all.begin(); run != all.end();) {
    const auto end = std::find_if(run, all.end(), [&](const Placed& p) { return p.order != run->order; });
    if (std::none_of(run, end, [](const Placed& p) { return p.depth_sorted; })) {
      run = end;
      continue;
    }
    // A slot is one drawable outside any such subtree, or the drawables of one subtree in a row.
    std::vector<std::vector<Placed>> slots;
    std::vector<size_t> sorted_slots;
    for (auto it = run; it != end; ++it) {
      const bool joins =
          it->depth_sorted && !slots.empty() && slots.back().front().depth_sorted == it->depth_sorted;
      if (!joins) {
        if (it->depth_sorted) sorted_slots.push_back(slots.size());
        slots.emplace_back();
      }
      slots.back().push_back(std::move(*it));
    }
    std::vector<std::vector<Placed>> subtrees;
    for (const size_t slot : sorted_slots) subtrees.push_back(std::move(slots[slot]));
    std::ranges::stable_sort(subtrees, std::greater{},
                             [](const auto& subtree) { return subtree.front().depth_sorted->Position().z; });
    for (size_t i = 0; i < sorted_slots.size(); ++i) slots[sorted_slots[i]] = std::move(subtrees[i]);
    auto out = run;
    for (auto& slot : slots) out = std::move(slot.begin(), slot.end(), out);
    run = end;
  }
}

}  // namespace

std::vector<Placed> InDrawOrder(Gather what) {
  Context context;
  context.placed.view.clip = Screen::SafeArea();
  LookThrough(Camera::Main(), context.placed);
  std::vector<Placed> all;
  for (const SceneObject* root : Scene::Roots()) {
    if (root->IsActiveSelf()) Walk(*root, what, context, all);
  }
  std::ranges::stable_sort(all, {}, &Placed::order);
  SortByDepthWithinOrders(all);
  return all;
}

}  // namespace engine

/*
 * Finds what lies under the pointer and delivers each press to its handlers. Dispatch reads the
 * sampled input and keeps one Stroke from press to release, which Begin, Move and End carry
 * forward. The handlers for the press and for the drag are chosen once, when the pointer comes
 * down, and may be different objects. Only the hit under the pointer is looked up again as it
 * moves. The queries by screen point use the same raycast, so they agree with what a press would
 * reach.
 */
#include "engine/input/pointer.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(HitArea);
REGISTER_COMPONENT(BoxCollider);

namespace {

/// One press, from down to up.
struct Stroke {
  PointerEvent event;
  Ref<SceneObject> pressed;
  Ref<SceneObject> dragged;
  // Whether the pointer was outside the pressed object at the last move.
  bool left_pressed = false;
};

// A disabled group, or none, blocks nothing.
bool IsUntouchable(const SceneObject& object) {
  const auto* group = object.GetComponent<CanvasGroup>();
  return group && group->IsEnabled() && !group->Interactable;
}

/// None beneath a canvas group that is not interactable: the press is caught there, and answered by none.
template <class Handler>
SceneObject* NearestHandler(SceneObject* object) {
  for (; object; object = object->Parent()) {
    if (IsUntouchable(*object)) return nullptr;
    for (const auto& component : object->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
    }
  }
  return nullptr;
}

// The target is held by value, since a hook may hand the drag to another object while this loop
// runs. Object and count are tested again on each turn, because a hook may also destroy the object
// or change its components.
template <class Handler>
void Send(const Ref<SceneObject> object, void (Handler::*hook)(const PointerEvent&),
          const PointerEvent& event) {
  for (size_t i = 0; object && i < object->Components().size(); ++i) {
    Component* component = object->Components()[i].get();
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler && component->IsActiveAndEnabled()) Guarded([&] { (handler->*hook)(event); });
  }
}

bool Catches(const Placed& placed, Vec2 screen) {
  const SceneObject& object = *placed.component->Object();
  const Vec3 scale = object.WorldScale();
  // A scale of zero has no inverse, so it must be ruled out before the point is taken into the
  // object's space.
  if (!placed.view.clip.Contains(screen) || scale.x == 0 || scale.y == 0) return false;
  const auto* area = dynamic_cast<const HitArea*>(placed.component);
  // In the object's own units, so the padding grows and shrinks with its scale.
  const float padding = area ? area->HitPadding : 0;
  const Rect rect = object.LocalRect();
  return Rect{rect.min - padding, rect.max + padding}.Contains(
      object.InverseTransformPoint(placed.camera->ScreenToWorld(screen)));
}

void AddColliders(Vec2 screen, std::vector<SceneObject*>& hits) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  auto colliders = Scene::FindComponents<BoxCollider>();
  std::erase_if(colliders, [&](const BoxCollider* it) {
    return !it->IsEnabled() || !it->CatchesPointer ||
           !it->WorldBounds().Contains(camera->ScreenToWorld(screen));
  });
  // Reversing before the stable sort puts the later of two equals first. A, B and C at z 1, 0 and
  // 1 come out as B, C, A.
  std::ranges::reverse(colliders);
  std::ranges::stable_sort(colliders, {}, [](const BoxCollider* it) { return it->Object()->Position().z; });
  for (const BoxCollider* collider : colliders) hits.push_back(collider->Object());
}

SceneObject* TopmostAt(Vec2 screen) {
  const auto hits = Pointer::Raycast(screen);
  return hits.empty() ? nullptr : hits.front();
}

void Begin(Stroke& stroke) {
  PointerEvent& event = stroke.event;
  event.press_position = event.position;
  event.pressed = event.hit;
  stroke.pressed = NearestHandler<PointerHandler>(event.hit);
  stroke.dragged = NearestHandler<DragHandler>(event.hit);
  Send(stroke.pressed, &PointerHandler::OnPointerDown, event);
}

void Move(Stroke& stroke) {
  PointerEvent& event = stroke.event;
  const bool outside = !event.hit || !event.hit->IsUnder(stroke.pressed);
  // Exit is sent once for each time the pointer leaves. Coming back inside arms it again.
  if (!std::exchange(stroke.left_pressed, outside) && outside)
    Send(stroke.pressed, &PointerHandler::OnPointerExit, event);
  if (!stroke.dragged) return;
  if (!event.dragging) {
    if (glm::distance(event.position, event.press_position) < Pointer::DragThreshold) return;
    event.dragging = true;
    Send(stroke.dragged, &DragHandler::OnBeginDrag, event);
    // The press is cleared once a different object takes the drag, so its release brings no second
    // up and no click. An object that handles both keeps its press, and can still be clicked after
    // a drag.
    if (stroke.pressed != stroke.dragged)
      Send(std::exchange(stroke.pressed, nullptr), &PointerHandler::OnPointerUp, event);
  }
  Send(stroke.dragged, &DragHandler::OnDrag, event);
}

void End(const Stroke& stroke) {
  const PointerEvent& event = stroke.event;
  // Decided before OnPointerUp, whose hook may move or disable objects and so change the answer.
  const bool clicked = stroke.pressed == NearestHandler<PointerHandler>(event.hit);
  Send(stroke.pressed, &PointerHandler::OnPointerUp, event);
  if (clicked) Send(stroke.pressed, &PointerHandler::OnPointerClick, event);
  if (event.dragging) Send(stroke.dragged, &DragHandler::OnEndDrag, event);
}

}  // namespace

std::vector<SceneObject*> Pointer::Raycast(Vec2 screen, bool with_colliders) {
  std::vector<SceneObject*> hits;
  for (const Placed& placed : InDrawOrder(Gather::PointerTargets)) {
    if (Catches(placed, screen)) hits.push_back(placed.component->Object());
  }
  // Draw order ends with the topmost, so it is turned round. Colliders are added after this, and
  // so come behind the whole interface.
  std::ranges::reverse(hits);
  if (with_colliders) AddColliders(screen, hits);
  return hits;
}

SceneObject* Pointer::HandlerAt(Vec2 screen) { return NearestHandler<PointerHandler>(TopmostAt(screen)); }

SceneObject* Pointer::DraggableAt(Vec2 screen) { return NearestHandler<DragHandler>(TopmostAt(screen)); }

// An object that takes over a running drag gets OnDrag and OnEndDrag but no OnBeginDrag, as the
// event is already marked as dragging.
void Pointer::HandDragTo(SceneObject* object) { Immortal<Stroke>().dragged = object; }

void Pointer::Dispatch() {
  const InputFrame& input = Input::Current();
  Stroke& stroke = Immortal<Stroke>();
  const bool moved = input.held && input.delta != Vec2(0);
  if (!input.pressed && !input.released && !moved) return;
  if (input.pressed) stroke = {};
  stroke.event.position = input.position;
  stroke.event.delta = input.delta;
  // While disabled nothing is hit, so a press that begins then finds no handlers and stays silent
  // to its end. A press already under way still gets its up and end of drag, but no click.
  stroke.event.hit = Enabled ? TopmostAt(input.position) : nullptr;
  if (input.pressed) Begin(stroke);
  if (moved && Enabled) Move(stroke);
  if (input.released) End(stroke);
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/base/lifetime.h"
#include "engine/scene/component.h"

namespace engine {

/// Positions are screen pixels.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;
  Vec2 press_position;
  /// The topmost object under the pointer now, and when it came down. Either may be null.
  Ref<SceneObject> hit;
  Ref<SceneObject> pressed;
  /// Whether this press has become a drag.
  bool dragging = false;
};

// A component hears the pointer by deriving from these as well. An event goes to the topmost object hit,
// or else to its nearest ancestor that has an enabled handler of that kind.

class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Also when a drag by another object takes the press over.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Released over the same handler. It comes before the end of a drag.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// The held pointer left it.
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

/// Catches the pointer on its object's rectangle, without drawing anything.
class HitArea : public Component {
 public:
  /// Added on every side.
  float HitPadding = 0;

  REFLECT(HitArea, (), HitPadding)
};

/// A box in its object's space. It catches the pointer where no canvas does, the nearest (least z) first.
class BoxCollider : public Component {
 public:
  Rect WorldBounds() const { return Object()->TransformRect(Rect::Around(Center, Size)); }

  Vec3 Center;
  Vec3 Size{1};
  bool CatchesPointer = true;

  REFLECT(BoxCollider, (), Center, Size, CatchesPointer)
};

/// Delivers the pointer to handlers, at the start of each frame.
class Pointer {
 public:
  /// Everything that catches the pointer at a screen point, topmost first.
  static std::vector<SceneObject*> Raycast(Vec2 screen, bool with_colliders = true);
  /// The object whose `PointerHandler` a press at that point would reach.
  static SceneObject* HandlerAt(Vec2 screen);
  /// The object whose `DragHandler` a press at that point would reach.
  static SceneObject* DraggableAt(Vec2 screen);
  static bool IsOverInterface(Vec2 screen) { return !Raycast(screen, false).empty(); }
  /// Gives the rest of the running drag to another object's handlers.
  static void HandDragTo(SceneObject* object);

  /// Off: no events are delivered. `Input` still reports.
  static inline ThisRun<bool> Enabled{true};
  /// How far a press moves before it is a drag, in screen pixels.
  static inline ThisRun<float> DragThreshold{10};

 private:
  friend class Engine;
  static void Dispatch();
};

}  // namespace engine

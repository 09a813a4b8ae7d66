#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/signal.h"

namespace engine {

/// Lets a drag or the wheel move `Content` behind a window. It coasts, and springs back from beyond its ends.
/// The window needs a `RectMask` to clip. Content smaller than the window rests where its pivot says.
class ScrollArea : public HitArea, public DragHandler {
 public:
  /// (0, 0) shows the content's lower-left corner and (1, 1) its upper-right one.
  Vec2 NormalizedPosition() const;
  /// Each also stops the coasting along its axis.
  void SetHorizontalPosition(float share) { SetNormalizedPosition(0, share); }
  void SetVerticalPosition(float share) { SetNormalizedPosition(1, share); }
  void StopMovement() { velocity_ = Vec2(0); }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnLateUpdate() override;
  void OnDisable() override;

  Ref<SceneObject> Content;
  /// None means its own object.
  Ref<SceneObject> Viewport;
  bool Horizontal = true;
  bool Vertical = true;
  bool Elastic = true;
  bool Inertia = true;
  /// With the normalized position.
  Signal<Vec2> OnScroll;

  REFLECT(ScrollArea, (HitArea), Content, Viewport, Horizontal, Vertical, Elastic, Inertia, OnScroll)

 private:
  SceneObject* Window() const { return Viewport ? Viewport.Get() : Object(); }
  Rect WindowInContentSpace() const;
  /// The range of the content's local position.
  Rect Travel() const;
  bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }
  void SetNormalizedPosition(int axis, float share);
  void FollowWheel();
  void Coast();

  bool dragging_ = false;
  /// From the pointer to the content, in the content's parent.
  Vec2 grip_{0};
  Vec2 velocity_{0};
  Vec2 last_position_{0};
};

}  // namespace engine

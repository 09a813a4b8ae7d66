/*
 * Keeps sorting orders, rectangles, scales and pivots in step with other objects or values. The
 * depth is assigned once at start or on request, the follower and the scale copier work in every
 * update, and the pivot functions act only when called.
 */
#include "ui/widgets/rect_helpers.h"

#include <set>

#include "engine/render/drawable.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_UIDepth);
REGISTER_COMPONENT(MK_RectTransformFollower);
REGISTER_COMPONENT(MK_ScaleWithParent);

void MK_UIDepth::SetDepth() {
  const std::vector<Drawable*> drawables = Object()->GetComponentsInChildren<Drawable>();
  std::set<int> orders;
  // All orders are gathered before one is overwritten. Orders 0, 5, 5 and 9 with a base of 10
  // become 10, 11, 11 and 12; a drawable without an order counts as 0.
  for (const Drawable* drawable : drawables) orders.insert(drawable->SortingOrder.value_or(0));
  for (Drawable* drawable : drawables) {
    const auto rank = std::distance(orders.begin(), orders.find(drawable->SortingOrder.value_or(0)));
    drawable->SortingOrder = SortingOrder + static_cast<int>(rank);
  }
}

void MK_RectTransformFollower::OnUpdate() {
  // Without a target it switches itself off, so setting one later also means enabling it again.
  if (!Target) return SetEnabled(false);
  SceneObject* own = Object();
  own->SetAnchors(Target->AnchorMin(), Target->AnchorMax());
  own->SetPivot(Target->Pivot());
  own->SetSizeDelta(Target->SizeDelta());
  own->SetLocalPosition(Target->LocalPosition());  // For its depth.
  own->SetAnchoredPosition(Target->AnchoredPosition());
}

void MK_ScaleWithParent::OnUpdate() {
  if (const SceneObject* parent = Object()->Parent()) Object()->SetLocalScale(parent->LocalScale());
}

void MK_RectTransformPivotUtility::SetPivot(SceneObject* rect, Vec2 pivot) {
  if (!rect) return;
  // The local position is in the parent's frame, so the shift turns with the object's own rotation alone.
  const Vec2 shift =
      Rotated(rect->Size() * (rect->Pivot() - pivot) * Vec2(rect->LocalScale()), rect->LocalRotation().z);
  const Vec2 position = rect->LocalPosition();
  rect->SetPivot(pivot);
  // For an unrotated, unscaled object 100 wide, moving the pivot from the centre to the left edge
  // gives a shift of 50, so the position moves 50 to the left.
  rect->SetLocalPosition(position - shift);
}

void MK_RectTransformPivotUtility::SetPivotInTween(SceneObject* rect, Vec2 pivot) {
  if (CanSetPivot(rect)) SetPivot(rect, pivot);
}

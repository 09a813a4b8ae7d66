#pragma once

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// Renumbers the sorting orders of its subtree's drawables from `SortingOrder` up, keeping their ranks.
class MK_UIDepth : public Component {
 public:
  void SetDepth();

  void OnStart() override { SetDepth(); }

  int SortingOrder = 0;

  REFLECT(MK_UIDepth, (), SortingOrder)
};

/// Copies another object's rectangle in every frame.
class MK_RectTransformFollower : public Component {
 public:
  void OnUpdate() override;

  Ref<SceneObject> Target;

  REFLECT(MK_RectTransformFollower, (), Target)
};

/// Copies its parent's local scale in every frame.
class MK_ScaleWithParent : public Component {
 public:
  void OnUpdate() override;
};

/// Changes an object's pivot without moving the object.
struct MK_RectTransformPivotUtility {
  static inline const Vec2 PivotCenter{0.5f, 0.5f};
  static inline const Vec2 PivotUpCenter{0.5f, 1};
  static inline const Vec2 PivotDownCenter{0.5f, 0};
  static inline const Vec2 PivotLeftCenter{0, 0.5f};
  static inline const Vec2 PivotRightCenter{1, 0.5f};

  static void SetPivot(SceneObject* rect, Vec2 pivot);
  /// Nothing while another animation has the pivot off the centre.
  static void SetPivotInTween(SceneObject* rect, Vec2 pivot);
  static void ResetPivotInTween(SceneObject* rect) { SetPivot(rect, PivotCenter); }
  static bool CanSetPivot(const SceneObject* rect) { return rect && CheckIsReset(rect->Pivot()); }
  static bool CheckIsReset(Vec2 pivot) { return pivot == PivotCenter; }
};

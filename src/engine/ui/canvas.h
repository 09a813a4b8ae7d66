#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace engine {

/// The top of an interface tree. The outermost canvas fills its camera's view, in canvas units (see
/// `CanvasScaler`); an inner one is an ordinary rectangle that can have a draw order of its own.
class Canvas : public Component {
 public:
  bool IsRoot() const;
  /// The camera that shows `object`: that of its outermost canvas, else the main one. May be null.
  static Camera* CameraOf(const SceneObject* object);
  /// A screen point in the object's own space, and the object's pivot on the screen.
  static Vec2 ScreenToLocal(const SceneObject* object, Vec2 screen);
  static Vec2 ScreenPosition(const SceneObject* object);

  /// Screen pixels for one canvas unit.
  float ScaleFactor() const;
  /// Sizes and places an outermost canvas now. It happens by itself once a frame.
  void Fit();

  void OnCreate() override { Fit(); }
  void OnEnable() override { Fit(); }
  void OnLateUpdate() override { Fit(); }

  /// None means the main camera.
  Ref<Camera> ViewCamera;
  /// Off for a canvas that stays put in the world while its camera moves or shakes.
  bool FollowsCamera = true;
  /// Off for an inner canvas that draws in its parent's order.
  bool OverrideSorting = true;
  int SortingLayer = 0;
  int SortingOrder = 0;

  REFLECT(Canvas, (), ViewCamera, FollowsCamera, OverrideSorting, SortingLayer, SortingOrder)
};

/// How many canvas units an outermost canvas spans. Without one it is as with the defaults.
class CanvasScaler : public Component {
 public:
  Vec2 ReferenceSize{1920, 1080};
  /// 0 keeps the reference width and 1 the height. None keeps all of the reference size in view.
  std::optional<float> MatchWidthOrHeight;

  REFLECT(CanvasScaler, (), ReferenceSize, MatchWidthOrHeight)
};

/// Fades a subtree, or keeps the pointer from it.
class CanvasGroup : public Component {
 public:
  float Alpha = 1;
  /// Off: nothing beneath it answers the pointer (a button, a drag, a scroll), though it still catches it.
  bool Interactable = true;
  /// Off: the pointer passes through.
  bool BlocksRaycasts = true;

  REFLECT(CanvasGroup, (), Alpha, Interactable, BlocksRaycasts)
};

/// Shows, and lets the pointer reach, only what lies within this object's upright rectangle.
class RectMask : public Component {};

}  // namespace engine

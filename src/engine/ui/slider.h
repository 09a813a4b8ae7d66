#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/signal.h"

namespace engine {

/// A value picked along its object's width.
class Slider : public HitArea, public PointerHandler, public DragHandler {
 public:
  /// Keeps it in range, and reports a change.
  void SetValue(float value);
  float NormalizedValue() const { return InverseLerp(Min, Max, Value); }

  void OnPointerDown(const PointerEvent& event) override { Pick(event.position); }
  void OnDrag(const PointerEvent& event) override { Pick(event.position); }
  void OnLateUpdate() override;

  float Min = 0;
  float Max = 1;
  float Value = 0;
  bool WholeNumbers = false;
  /// Off for a mere progress bar.
  bool Interactable = true;
  /// Both are optional, and are moved by their anchors within their parents.
  Ref<SceneObject> Fill;
  Ref<SceneObject> Handle;
  Signal<float> OnChange;

  REFLECT(Slider, (HitArea), Min, Max, Value, WholeNumbers, Interactable, Fill, Handle, OnChange)

 private:
  void Pick(Vec2 screen);
};

}  // namespace engine

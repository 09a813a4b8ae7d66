#pragma once

#include "engine/input/pointer.h"
#include "engine/render/drawable.h"
#include "engine/scene/signal.h"

namespace engine {

/// Makes its object's rectangle clickable.
class Button : public HitArea, public PointerHandler {
 public:
  /// `Interactable`, and not under a canvas group that is not.
  bool IsInteractable() const;
  /// Does what a click does.
  void Press();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override;

  bool Interactable = true;
  /// While held, the subtree is drawn darker by this tint.
  Color PressedTint{0.86f, 0.86f, 0.86f, 1};
  Signal<> OnClick;

  bool IsHeld() const { return held_; }

  REFLECT(Button, (HitArea), Interactable, PressedTint, OnClick)

 private:
  bool held_ = false;
};

}  // namespace engine

#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/curve.h"
#include "engine/ui/button.h"
#include "foundation/prelude.h"

/// Shrinks its object under the finger, and plays the click sound.
class MK_ButtonAnimation : public Component, public PointerHandler {
 public:
  void OnStart() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  /// None means the button on its own object. Another button gets its clicks.
  Ref<Button> MyButton;
  bool ifPlayAnimation = true;
  bool ifPlaySound = true;

  REFLECT(MK_ButtonAnimation, (), MyButton, ifPlayAnimation, ifPlaySound)

 private:
  void ScaleTo(float share, float seconds, const Curve& ease);

  Vec3 scaleOriginal{1};
};

namespace Quillo::UI {

/// A round button with an on picture and an off picture.
class UICircleButton : public Component {
 public:
  void ShowState(bool on);

  Ref<Animator> Anim;
  Ref<Button> Btn;
  Ref<SceneObject> OpenImage;
  Ref<SceneObject> CloseImage;

  REFLECT(UICircleButton, (), Anim, Btn, OpenImage, CloseImage)
};

/// A tab, with a normal look and a checked one.
class UICommonTap : public Component {
 public:
  void Set(bool on);
  /// These change only the look.
  void ShowOn() { ShowLook(true); }
  void ShowOff() { ShowLook(false); }

  void OnStart() override { ShowLook(IsOn); }

  Ref<SceneObject> Normal;
  Ref<SceneObject> Check;
  bool IsOn = false;

  REFLECT(UICommonTap, (), Normal, Check, IsOn)

 private:
  void ShowLook(bool on);
};

}  // namespace Quillo::UI

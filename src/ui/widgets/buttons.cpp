/*
 * Gives buttons a press animation and a click sound, and switches paired on and off objects.
 * Pressing and releasing both go through `ScaleTo`, which scales from the size stored in
 * `OnStart`.
 */
#include "ui/widgets/buttons.h"

#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "ui/common_functions.h"
#include "ui/game_setting.h"

REGISTER_COMPONENT(MK_ButtonAnimation);

void MK_ButtonAnimation::OnStart() {
  scaleOriginal = Object()->LocalScale();
  if (!MyButton) MyButton = GetComponent<Button>();
  if (!MyButton) return;
  // The owner ties the handler to this component, whose `this` it captures.
  MyButton->OnClick.Add(Owner::UntilDestroyed(this), [this] {
    if (ifPlaySound) CommonFunctions::ButtonSound();
  });
}

void MK_ButtonAnimation::OnPointerDown(const PointerEvent&) {
  const auto* setting = MK_GameSetting::Instance();
  ScaleTo(setting->PressToScale, setting->ScaleDurationPress, setting->InCurve);
}

void MK_ButtonAnimation::OnPointerUp(const PointerEvent&) {
  const auto* setting = MK_GameSetting::Instance();
  ScaleTo(1, setting->ScaleDurationUnPress, setting->OutCurve);
}

void MK_ButtonAnimation::OnPointerClick(const PointerEvent& event) {
  // Passes the click on only when the button is on another object.
  if (MyButton && !GetComponent<Button>()) MyButton->OnPointerClick(event);
}

void MK_ButtonAnimation::ScaleTo(float share, float seconds, const Curve& ease) {
  if (!ifPlayAnimation || !MyButton || !MyButton->IsInteractable()) return;
  // Stops the press tween before the release one starts, so the two do not pull at the scale
  // together.
  Tweens::KillTarget(Object());
  Tweens::Scale(Object(), scaleOriginal * share, seconds).SetEase(ease);
}

namespace Quillo::UI {

REGISTER_COMPONENT(UICircleButton);
REGISTER_COMPONENT(UICommonTap);

void UICircleButton::ShowState(bool on) {
  OpenImage->SetActive(on);
  CloseImage->SetActive(!on);
}

void UICommonTap::Set(bool on) {
  // Stores the new value and redraws only on a change.
  if (std::exchange(IsOn, on) != on) ShowLook(on);
}

void UICommonTap::ShowLook(bool on) {
  Check->SetActive(on);
  Normal->SetActive(!on);
}

}  // namespace Quillo::UI

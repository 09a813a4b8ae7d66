/*
 * Turns pointer events into a held state and a click signal, both subject to the button's own flag
 * and the enabled canvas groups above it.
 */
#include "engine/ui/button.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
  for (const SceneObject* object = Object(); object; object = object->Parent()) {
    const auto* group = object->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->Interactable) return false;
  }
  return Interactable;
}

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) OnClick.Emit();
}

void Button::OnPointerDown(const PointerEvent&) { held_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) { held_ = false; }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

// Otherwise a button disabled during a press would still count as held when enabled again.
void Button::OnDisable() { held_ = false; }

}  // namespace engine

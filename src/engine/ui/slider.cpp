/*
 * Turns a press or drag into a value within range, and moves the fill and handle anchors to match
 * it on each late update.
 */
#include "engine/ui/slider.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(Slider);

void Slider::SetValue(float value) {
  value = std::max(Min, std::min(WholeNumbers ? std::round(value) : value, Max));
  // The new value is stored before the signal goes out, so a listener that reads it sees the new
  // one.
  if (std::exchange(Value, value) != value) OnChange.Emit(value);
}

void Slider::OnLateUpdate() {
  const float share = NormalizedValue();
  if (Fill) Fill->SetAnchors({0, Fill->AnchorMin().y}, {share, Fill->AnchorMax().y});
  if (Handle) Handle->SetAnchors({share, Handle->AnchorMin().y}, {share, Handle->AnchorMax().y});
}

void Slider::Pick(Vec2 screen) {
  if (!Interactable) return;
  const Rect track = Object()->LocalRect();
  SetValue(Lerp(Min, Max, InverseLerp(track.min.x, track.max.x, Canvas::ScreenToLocal(Object(), screen).x)));
}

}  // namespace engine

/*
 * Turns sampled input into taps, long presses, swipes and pinches. The base recognizer tracks a
 * press from the step it begins, and shows it to the derived Watch each frame until that returns
 * true or the finger leaves. Unless MessageTarget is set, the handler is looked up where the press
 * began, not where the finger has got to. Pinches replace the update and read only the wheel.
 */
#include "engine/input/gestures.h"

#include <utility>

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

// The angle becomes eighths of a turn from -4 to 4, shifted to an index. Straight up is 2, so
// index 6. Left stands at both ends because atan2 can give either -pi or pi for it.
SwipeHeading HeadingOf(Vec2 travel) {
  using enum SwipeHeading;
  constexpr SwipeHeading kFromLeft[] = {Left,       LowerLeft, Down,      LowerRight, Right,
                                        UpperRight, Up,        UpperLeft, Left};
  return kFromLeft[std::lround(std::atan2(travel.y, travel.x) / kPi * 4) + 4];
}

}  // namespace

REGISTER_COMPONENT(ScreenRaycaster);
REGISTER_COMPONENT(TapRecognizer);
REGISTER_COMPONENT(LongPressRecognizer);
REGISTER_COMPONENT(SwipeRecognizer);
REGISTER_COMPONENT(PinchRecognizer);

SceneObject* ScreenRaycaster::ColliderAt(Vec2 screen) const {
  for (SceneObject* hit : Pointer::Raycast(screen)) {
    if (hit->GetComponent<BoxCollider>()) return hit;
  }
  return nullptr;
}

void GestureRecognizer::OnEnable() { watching_ = false; }

void GestureRecognizer::OnUpdate() {
  const InputFrame& input = Input::Current();
  if (input.pressed) {
    press_ = {};
    press_.start = input.position;
    watching_ = true;
  }
  if (!watching_) return;
  press_.travel = (input.position - press_.start) / Screen::Size().y;
  press_.seconds += Time::UnscaledDelta();
  press_.released = !input.held;
  if (Watch(press_) || press_.released) watching_ = false;
}

GestureHandler* GestureRecognizer::HandlerAt(Vec2 screen) const {
  const SceneObject* target = MessageTarget;
  if (!target && Raycaster) target = Raycaster->ColliderAt(screen);
  return target ? target->GetComponentInParent<GestureHandler>() : nullptr;
}

bool TapRecognizer::Watch(const Press& press) {
  if (glm::length(press.travel) > MoveTolerance || press.seconds > MaxDuration) {
    taps_ = 0;
    return true;
  }
  if (!press.released) return false;
  // Measures from the last tap's release to this one's press. With a release at 10.0 s, then
  // another at 11.0 s after a press of 0.2 s, the gap is 0.8 s and the count goes on.
  if (Time::UnscaledNow() - press.seconds - last_tap_at_ > MaxDelayBetweenTaps) taps_ = 0;
  last_tap_at_ = Time::UnscaledNow();
  if (++taps_ < RequiredTaps) return true;
  const int taps = std::exchange(taps_, 0);
  if (GestureHandler* handler = HandlerAt(press.start)) handler->OnTap(taps);
  return true;
}

bool LongPressRecognizer::Watch(const Press& press) {
  if (glm::length(press.travel) > MoveTolerance) return true;
  if (press.seconds < Duration) return false;
  if (GestureHandler* handler = HandlerAt(press.start)) handler->OnLongPress();
  return true;
}

bool SwipeRecognizer::Watch(const Press& press) {
  const float distance = glm::length(press.travel);
  // Average speed, tested without dividing by the time. By default a press of 2 s must travel 0.1
  // of the height, not just 0.08.
  if (!press.released || distance < MinDistance || distance < MinSpeed * press.seconds) return false;
  if (GestureHandler* handler = HandlerAt(press.start)) handler->OnSwipe(HeadingOf(press.travel));
  return true;
}

void PinchRecognizer::OnUpdate() {
  spread_ += Input::Current().wheel;
  // Small turns add up across frames, and opposite ones cancel. The whole sum is then handed over,
  // and counting restarts from zero.
  if (std::abs(spread_) < MinSpread) return;
  const float spread = std::exchange(spread_, 0.f);
  if (GestureHandler* handler = HandlerAt(Input::Current().position)) handler->OnPinch(spread);
}

}  // namespace engine

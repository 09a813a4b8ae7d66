/*
 * Moves `Content` under a window by drag, by wheel or by its own speed. During a drag `OnDrag`
 * sets the position and `OnLateUpdate` only measures the speed; otherwise the wheel adds to
 * `velocity_` and `Coast` spends it. `Travel` tells them how far the content may go.
 * `last_position_`, renewed at the end of each late update, serves both to measure the speed and
 * to decide whether to emit.
 */
#include "engine/ui/scroll_area.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Shares, for each frame.
constexpr float kSpeedKept = 0.965f;
constexpr float kSpeedKeptBeyondEnd = 0.6f;
constexpr float kSpringBack = 0.2f;
constexpr float kSpeedSmoothing = 0.4f;
// In canvas units, and units a second.
constexpr float kRestDistance = 0.5f;
constexpr float kRestSpeed = 8;
constexpr float kWheelSpeed = 420;

/// How far the content follows a pull beyond its end: ever less, and never a whole window.
float Stretch(float pull, float window) {
  constexpr float kGive = 0.55f;
  // A pull of 100 in a window of 400 gives 55 * 400 / 455, about 48. The floor of 1 avoids
  // dividing by 0.
  return pull * kGive * window / (std::abs(pull) * kGive + std::max(window, 1.f));
}

}  // namespace

REGISTER_COMPONENT(ScrollArea);

Rect ScrollArea::WindowInContentSpace() const {
  const SceneObject* space = Content->Parent();
  if (space == Window()) return space->LocalRect();
  const Rect world = Window()->WorldRect();
  return {space->InverseTransformPoint(Vec3(world.min, 0)), space->InverseTransformPoint(Vec3(world.max, 0))};
}

// The range of the content's local position, that is, of its pivot. With a window from 0 to 100, a
// content of 300 and a pivot of 0 it is -200 to 0. Content smaller than the window counts as the
// window's size, so the range shrinks to a point.
Rect ScrollArea::Travel() const {
  const Rect window = WindowInContentSpace();
  const Vec2 size = glm::max(Content->Size() * Vec2(Content->LocalScale()), window.Size());
  return {window.max - size * (1.f - Content->Pivot()), window.min + size * Content->Pivot()};
}

Vec2 ScrollArea::NormalizedPosition() const {
  const Rect travel = Travel();
  // Counted from the upper end, so 0 shows the left or the bottom: -50 in a range of -200 to 0 is
  // 50 / 200 = 0.25.
  const Vec2 scrolled = travel.max - Vec2(Content->LocalPosition());
  return {travel.Width() > kRestDistance ? scrolled.x / travel.Width() : 0,
          travel.Height() > kRestDistance ? scrolled.y / travel.Height() : 0};
}

void ScrollArea::SetNormalizedPosition(int axis, float share) {
  Vec2 position = Content->LocalPosition();
  position[axis] = Travel().At(Vec2(1 - share))[axis];
  Content->SetLocalPosition(position);
  velocity_[axis] = 0;
}

void ScrollArea::OnBeginDrag(const PointerEvent& event) {
  if (!Content) return;
  dragging_ = true;
  StopMovement();
  last_position_ = Content->LocalPosition();
  // Kept for the whole drag, so that within the range the gripped spot stays under the pointer.
  grip_ = last_position_ - Canvas::ScreenToLocal(Content->Parent(), event.position);
}

void ScrollArea::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  const Rect travel = Travel();
  const Vec2 window = WindowInContentSpace().Size();
  const Vec2 wanted = Canvas::ScreenToLocal(Content->Parent(), event.position) + grip_;
  const Vec2 allowed = glm::clamp(wanted, travel.min, travel.max);
  Vec2 position = Content->LocalPosition();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    position[axis] = allowed[axis] + (Elastic ? Stretch(wanted[axis] - allowed[axis], window[axis]) : 0);
  }
  Content->SetLocalPosition(position);
}

void ScrollArea::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!Inertia) StopMovement();
}

void ScrollArea::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollArea::OnLateUpdate() {
  if (!Content) return;
  if (dragging_) {
    const Vec2 moved = Vec2(Content->LocalPosition()) - last_position_;
    // Goes 0.4 of the way to this frame's speed, so holding still before letting go lets the speed
    // die away.
    velocity_ = Lerp(velocity_, moved / Time::UnscaledDelta(), kSpeedSmoothing);
  } else {
    FollowWheel();
    Coast();
  }
  const Vec2 position = Content->LocalPosition();
  if (std::exchange(last_position_, position) != position) OnScroll.Emit(NormalizedPosition());
}

void ScrollArea::FollowWheel() {
  const InputFrame& input = Input::Current();
  // The wheel works only by adding speed, and without `Inertia` it does nothing.
  if (input.wheel == 0 || !Inertia || !Pointer::Enabled) return;
  const std::vector<SceneObject*> hits = Pointer::Raycast(input.position, false);
  if (hits.empty() || !hits.front()->IsUnder(Object())) return;
  velocity_ += (Vertical ? Vec2(0, -1) : Vec2(1, 0)) * input.wheel * kWheelSpeed;
}

void ScrollArea::Coast() {
  const Rect travel = Travel();
  const Vec2 start = Content->LocalPosition();
  Vec2 position = start;
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0;
    position[axis] += velocity_[axis] * Time::UnscaledDelta();
    // How far past an end, with its sign; 0 within the range. Speed aside, an elastic end takes
    // back a fifth each frame, 10 to 8 to 6.4, and the last half unit at once. A hard end takes
    // back all of it.
    const float beyond = position[axis] - glm::clamp(position, travel.min, travel.max)[axis];
    velocity_[axis] *= beyond == 0 ? kSpeedKept : kSpeedKeptBeyondEnd;
    position[axis] -= Elastic && std::abs(beyond) > kRestDistance ? beyond * kSpringBack : beyond;
  }
  if (position != start) Content->SetLocalPosition(position);
}

}  // namespace engine

/*
 * Moves a missile through queued stops and then, once the line has finished popping, lets it speed
 * away. Each update takes the next stop if none is under way, then either follows it or flies off,
 * so flying off waits until the queue is empty. Taking a stop also works out the speed and
 * direction with which the missile would leave after it. Movement runs on the puzzle clock, the
 * fade on the engine's frame time.
 */
#include "puzzle/view/effects/line_missile.h"

#include "engine/base/time.h"
#include "engine/particles/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "foundation/time/puzzle_clock.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleLineFX);

// The timer has to be zero before `ShowFade`, which then makes a reused missile fully visible
// again.
void MK_GamePuzzleLineFX::Reset() {
  _speed = _lastDirection = {};
  _moveTargets.clear();
  _currentTarget.reset();
  _bObstruct = false;
  timer = 0;
  ShowFade();
  if (IsSuperHammer) {
    for (TrailRenderer* trail : Object()->GetComponentsInChildren<TrailRenderer>(true)) trail->Clear();
  }
}

// The position is copied now, so the stop stays put if the node moves later. The start of the leg
// is left blank until the leg begins.
void MK_GamePuzzleLineFX::MoveTo(const SceneObject* nextTransform, Vec3 direction, float time) {
  SceneObject* const layer = MK_GameMain::Instance()->GetPopEffLayer("FX_Line_daodan");
  if (Object()->Parent() != layer) Object()->SetParent(layer);
  _moveTargets.push_back({{}, nextTransform->Position(), direction, 0, time});
}

void MK_GamePuzzleLineFX::SetDirection(bool isVertical) {
  for (SceneObject* part : _showForHorizontalObjs) part->SetActive(!isVertical);
  for (SceneObject* part : _showForVerticalObjs) part->SetActive(isVertical);
}

void MK_GamePuzzleLineFX::SetOrientation(int dir) {
  // An index outside the list hides all of the parts.
  for (int i = 0; i < std::ssize(_showByOrientation); ++i) _showByOrientation[i]->SetActive(i == dir);
}

void MK_GamePuzzleLineFX::OnUpdate() {
  if (!_currentTarget && !_moveTargets.empty()) TakeNextTarget();
  if (_currentTarget) {
    FollowTarget(MK_PuzzleTimer::deltaTime());
  } else if (_bFinishedPoping) {
    FlyOff(MK_PuzzleTimer::deltaTime());
  }
}

void MK_GamePuzzleLineFX::TakeNextTarget() {
  TargetInfo& target = _currentTarget.emplace(_moveTargets.front());
  _moveTargets.pop_front();
  target.startPos = Object()->Position();
  _lastDirection = target.continueDirection;
  // Following a stop does not use this speed; `FlyOff` inherits it. A leg of 300 units in 0.1 s
  // gives 3000 a second. A leg without time gives zero, which is why the direction is kept
  // separately.
  _speed = _lastDirection * (target.time > 0 ? glm::distance(target.startPos, target.pos) / target.time : 0);
}

void MK_GamePuzzleLineFX::FollowTarget(float seconds) {
  TargetInfo& target = *_currentTarget;
  target.process += seconds;
  // Testing for arrival first keeps a leg of zero time from dividing by zero.
  const bool arrived = target.process >= target.time;
  Object()->SetPosition(arrived ? target.pos
                                : Lerp(target.startPos, target.pos, target.process / target.time));
  if (arrived) _currentTarget.reset();
}

void MK_GamePuzzleLineFX::FlyOff(float seconds) {
  if (glm::dot(_speed, _speed) < startMinSpeed) {
    const Vec3 heading = Normalized(_speed);
    // A missile at rest has no heading of its own and leaves along the direction of its last stop.
    _speed = (heading == Vec3(0) ? _lastDirection : heading) * startMinSpeed;
  }
  // The tuning value less one is the share of speed gained per second: at 3, a speed of 300 grows
  // by 12 in a frame of 0.02 s. A value of 1 keeps the speed steady.
  _speed += _speed * (Eliminating().LineSpeedAccelerate - 1) * seconds;
  // An obstructed missile stands still, but its timer runs on, so it can still fade.
  if (!_bObstruct) Object()->SetPosition(Object()->Position() + _speed * seconds);
  timer += Time::Delta();
  ShowFade();
}

void MK_GamePuzzleLineFX::ShowFade() {
  if (!IsSuperHammer) return;
  // No fade time leaves it unseen once it flies off.
  const float left = FadeDuration > 0 ? 1 - Clamp01(timer / FadeDuration) : timer > 0 ? 0 : 1;
  GetComponent<CanvasGroup>()->Alpha = left;
}

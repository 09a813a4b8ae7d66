/*
 * Lays a bolt from one object to another and reports the time since then as a fraction of its
 * travel time.
 */
#include "fx/ray_bolt.h"

#include "engine/scene/registry.h"
#include "foundation/time/puzzle_clock.h"
#include "puzzle/match/eliminate_configuration.h"

REGISTER_COMPONENT(RayBolt);

void RayBolt::SetTarget(const SceneObject* target, const SceneObject* start) {
  SceneObject& bolt = *Object();
  _currentTime = 0;
  _totalTime = glm::distance(bolt.Position(), target->Position()) /
               MK_EliminateConfiguration::Instance()->ItemAllEffectProperty.RaySpeed;

  const Vec3 way = target->Position() - start->Position();
  const Vec3 up(Rotated({0, 1}, bolt.Rotation().z), 0);
  const float length = glm::length(way);
  // The arc cosine has no sign, so `way.x` picks the side: from an upright bolt, a target straight
  // to the right gives 90 and a turn of -90. The clamp keeps rounding from yielding NaN.
  const float angle =
      length < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(glm::dot(up, way) / length, -1.f, 1.f)));
  bolt.SetPosition(start->Position());
  bolt.SetLocalRotation(bolt.LocalRotation() + Vec3(0, 0, way.x > 0 ? -angle : angle));
  bolt.SetLocalScale({1, length / UNITPIXEL, 1});
}

float RayBolt::GetProgress() const {
  constexpr float kOver = 2;
  return _totalTime > 0 ? _currentTime / _totalTime : kOver;
}

void RayBolt::OnUpdate() { _currentTime += MK_PuzzleTimer::deltaTime(); }

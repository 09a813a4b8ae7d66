/*
 * Hands enabling to the scene, which runs the hooks, and starts routines under `routine_owner_`,
 * so one disowning reaches them all.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Scene::RefreshRunning(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineRunner::Instance().Start(&routine_owner_, std::move(routine));
}

void Component::StopAllRoutines() { routine_owner_.DisownCallbacks(); }

}  // namespace engine

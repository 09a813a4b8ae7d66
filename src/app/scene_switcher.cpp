/*
 * Replaces the engine's scene in a routine that loads the empty scene, then the wanted one,
 * telling the listeners before and after. `IsSwitching` is held throughout, so that one switch
 * runs at a time.
 */
#include "app/scene_switcher.h"

#include "app/game_root.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace Torvik::Construct {
namespace {

Routine Load(std::string name) {
  const auto load = Scene::Load(name);
  while (!load->IsDone && !load->Failed) co_await NextFrame();
}

}  // namespace

bool MK_SceneSwitcher::SwitchScene(std::string name, std::function<void()> OnSwitchComplete) {
  if (IsSwitching) return false;
  if (!Scene::Exists(name)) {
    Log::Error("[SceneSwitcher] there is no scene {}", name);
    return false;
  }
  // Before the first switch no name is recorded, and the listeners need one for the scene being
  // left.
  if (_currentSceneName.empty()) _currentSceneName = Scene::ActiveName();
  IsSwitching = true;
  // Owned by the application, since the scenes come and go while the routine runs.
  RoutineRunner::Instance().Start(Owner::Application(), Switch(std::move(name), std::move(OnSwitchComplete)));
  return true;
}

void MK_SceneSwitcher::AddListener(ISceneSwitchListener* listener) {
  if (std::ranges::count(_listenerList, listener) == 0) _listenerList.push_back(listener);
}

Routine MK_SceneSwitcher::Switch(std::string name, std::function<void()> on_complete) {
  const std::string previous = _currentSceneName;
  // Walks a copy, so that a listener may add or remove listeners during the call.
  for (ISceneSwitchListener* listener : std::vector(_listenerList)) listener->OnSceneExit(previous, name);
  // Set after the exit calls: in `OnSceneExit`, `GetCurrentSceneName` does not give the new name
  // yet.
  _pendingSceneName = name;
  Routine unload = Load(std::string(EmptyScene));
  co_await std::move(unload);
  Routine load = Load(name);
  co_await std::move(load);
  // Cleared before the listeners and the callback, so that they find the switcher free for another
  // switch.
  IsSwitching = false;
  _currentSceneName = name;
  for (ISceneSwitchListener* listener : std::vector(_listenerList)) listener->OnSceneEnter(name, previous);
  if (on_complete) on_complete();
}

}  // namespace Torvik::Construct

REGISTER_COMPONENT(MK_EmptyScene);
REGISTER_COMPONENT(MK_SceneSwitchBehaviour);

void MK_EmptyScene::OnCreate() { Torvik::Construct::MK_SceneSwitcher::Instance(); }

void MK_SceneSwitchBehaviour::SwitchScene() {
  BackBehaviour::response = true;
  Scene::Load(sceneIndex);
}

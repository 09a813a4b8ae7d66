#include "app/game_root.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "ui/time_configuration.h"

REGISTER_COMPONENT(GameRoot);
REGISTER_COMPONENT(BackBehaviour);

void GameRoot::OnCreate() {
  if (first_) return Scene::Destroy(Object());
  first_ = this;
  MK_TimeConfiguration::TimeConfigurationInit();
}

void GameRoot::OnStart() {
  if (first_ != this) return;
  Scene::KeepAcrossScenes(Object());
  for (ManagerBase* manager : Managers) {
    if (manager) manager->Init();
  }
}

void BackBehaviour::OnStart() {
  if (std::exchange(created, true)) {
    Object()->SetActive(false);
  } else {
    Scene::KeepAcrossScenes(Object());
  }
}

void BackBehaviour::OnUpdate() {
  if (!response || !Input::WasKeyPressed(Key::Escape)) return;
  response = false;
  Scene::Load(0);
}

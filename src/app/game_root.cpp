#include "app/game_root.h"

#include "data/profile/user_info_manager.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "ui/time_configuration.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(GameRoot);
REGISTER_COMPONENT(BackBehaviour);

void GameRoot::OnCreate() {
  if (first_) return;
  first_ = this;
  MK_TimeConfiguration::TimeConfigurationInit();
}

void GameRoot::OnStart() {
  if (first_ != this) {
    // The first scene was loaded again. Its managers are the first root's, which outlived the old scene, and
    // so did the forms of the last run: they go, so that the entrance opens its own.
    using Quillo::UI::UIGroupType;
    for (const UIGroupType group :
         {UIGroupType::Bottom, UIGroupType::Middle, UIGroupType::Top, UIGroupType::Mask}) {
      Quillo::UI::UIManager::Instance()->CloseGroupForms(group);
    }
    first_->InitManagers();
    return Scene::Destroy(Object());
  }
  // The engine reads one touch at a time, so there is no multi-touch to switch off.
  Screen::TargetFrameRate = 60;
  Scene::KeepAcrossScenes(Object());
  Torvik::Construct::MK_UserInfoManager::KeepPlayerOfLastGood();
  InitManagers();
}

void GameRoot::InitManagers() {
  for (ManagerBase* manager : Managers) {
    if (manager) manager->Init();
  }
}

void BackBehaviour::OnStart() {
  if (std::exchange(created.Get(), true)) {
    Object()->SetActive(false);
  } else {
    Scene::KeepAcrossScenes(Object());
  }
}

void BackBehaviour::OnUpdate() {
  if (!response || !Input::WasKeyReleased(Key::Escape)) return;
  response = false;
  Scene::Load(0);
}

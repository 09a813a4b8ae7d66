#include "app/game_root.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "tutorial/tutorial_manager.h"
#include "ui/time_configuration.h"
#include "ui/ui_manager.h"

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

namespace {

/// The kit names a dialog's close button so.
constexpr std::string_view kCloseButton = "Close";

/// The close button of the dialog on top, when a finger could press it now.
engine::Button* ReachableCloseButton() {
  // A lesson's masks cover the dialog, and it may be waiting on that very dialog.
  if (TutorialManager::IsTutorialRunning()) return nullptr;
  const Quillo::UI::UIFormBase* form = Quillo::UI::UIManager::Instance()->CurPopForm();
  if (!form || !form->Object()->IsActiveInHierarchy()) return nullptr;
  for (engine::Button* button : form->Object()->GetComponentsInChildren<engine::Button>()) {
    if (button->Object()->Name() == kCloseButton && button->IsInteractable()) return button;
  }
  return nullptr;
}

}  // namespace

void BackBehaviour::OnUpdate() {
  if (!Input::WasKeyPressed(Key::Escape)) return;
  if (!response) {
    if (engine::Button* close = ReachableCloseButton()) close->Press();
    return;
  }
  response = false;
  Scene::Load(0);
}

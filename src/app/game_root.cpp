#include "app/game_root.h"

#include "app/scene_manager.h"

#include "data/profile/user_info_manager.h"
#include "engine/input/input.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "tutorial/tutorial_manager.h"
#include "ui/dialogs/warning_form.h"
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

void GameRoot::OnUpdate() {
  // The log has the cause; the player only needs to know that what is won now may be lost. Not over a board
  // in play, nor during a switch of scene: on the main scene, where a level won has just been taken in. Nor
  // during a lesson, whose mask would hold the warning's button and carry it over to other screens.
  if (first_ != this || warned_of_save_ || !Ports::preferences || !Ports::preferences->Failing()) return;
  if (TutorialManager::IsTutorialRunning()) return;
  const auto* scenes = Quillo::Scene::DollsSceneManager::Instance();
  if (scenes->IsSwitching() || scenes->CurSceneType != Quillo::Scene::SceneType::MainScene) return;
  using namespace Quillo::UI;
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm", UIGroupType::Top);
  if (!warning) return;
  warned_of_save_ = true;
  using Trouble = engine::Preferences::Storage::Trouble;
  switch (Ports::preferences->Trouble()) {
    case Trouble::kNoRoom:
      warning->SingleButtonWarning("SAVE_CANNOT_WRITE");
      break;
    case Trouble::kNoRight:
      warning->SingleButtonWarning("SAVE_NOT_ALLOWED");
      break;
    case Trouble::kUnread:
      warning->SingleButtonWarning("SAVE_NOT_READ");
      break;
    case Trouble::kOther:
      warning->SingleButtonWarning("SAVE_CANNOT_WRITE_NOW");
      break;
  }
  warning->Show();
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

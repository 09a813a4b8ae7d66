#include "app/scene_manager.h"

#include "app/scene_switcher.h"
#include "app/scenes.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/time/timers.h"
#include "ui/dialogs/screen_fade.h"
#include "ui/status_bar/status_bar_form.h"
#include "ui/ui_manager.h"

namespace Quillo::Scene {

using Torvik::Construct::MK_SceneSwitcher;

REGISTER_COMPONENT(DollsSceneManager);

DollsSceneManager::DollsSceneManager() {
  SceneDic[SceneType::None] = nullptr;
  SceneDic[SceneType::EntranceScene] = std::make_unique<EntranceScene>();
  SceneDic[SceneType::MainScene] = std::make_unique<MainScene>();
  SceneDic[SceneType::PuzzleScene] = std::make_unique<PuzzleScene>();
}

DollsSceneManager* DollsSceneManager::Instance() {
  if (!instance_) {
    instance_ = engine::Scene::Create("DollsSceneManager")->AddComponent<DollsSceneManager>();
    engine::Scene::KeepAcrossScenes(instance_->Object());
  }
  return instance_;
}

void DollsSceneManager::Init() {
  // Set up again when the first scene is loaded again, it first leaves the scene that the player was in.
  ExitCurScene();
  EnterScene(StartScene);
  instance_ = this;
  MainStatusBarForm = UI::ShowForm<UI::UIMainStatusBarForm>("UIMainStatusBarForm", UI::UIGroupType::Bottom);
  Raise(UI::ChangeStatusBarEvent(UI::StatusBarState::Out));
}

void DollsSceneManager::SwitchScene(SceneType sceneType, float delay, bool hasFade) {
  if (switching_ || MK_SceneSwitcher::Instance()->IsSwitching) return;
  if (!engine::Scene::Exists(EnumName(sceneType))) {
    return Log::Error("[SceneManager] there is no scene {}", EnumName(sceneType));
  }
  switching_ = true;
  Raise(UI::UIManager::LockEvent);
  OrvaneFramework::StageTimer::Start(this, delay, [=, this] {
    if (!hasFade) return LoadScene(sceneType, false);
    MK_FullScreenManager::Instance()->FadeIn([=, this] { LoadScene(sceneType, true); });
  });
}

// The screens and dialogs of a scene act on its objects, which the switch is about to take away.
void DollsSceneManager::ExitCurScene() {
  if (CurScene) CurScene->ExitScene();
  UI::UIManager::Instance()->CloseSceneForms();
}

void DollsSceneManager::ChangeCurScene(SceneType sceneType) {
  const auto found = SceneDic.find(sceneType);
  if (found == SceneDic.end()) Log::Error("[SceneManager] {} do not have scenebase", EnumName(sceneType));
  CurScene = found == SceneDic.end() ? nullptr : found->second.get();
  CurSceneType = sceneType;
}

void DollsSceneManager::EnterScene(SceneType sceneType) {
  ChangeCurScene(sceneType);
  if (CurScene) CurScene->EnterScene();
}

// The hooks are guarded so that a fault in one of their many callees cannot leave the screen locked.
void DollsSceneManager::LoadScene(SceneType sceneType, bool hasFade) {
  Guarded([this] { ExitCurScene(); });
  const bool started = MK_SceneSwitcher::Instance()->SwitchScene(std::string(EnumName(sceneType)), [=, this] {
    Guarded([&] { EnterScene(sceneType); });
    FinishSwitch(hasFade);
  });
  if (!started) FinishSwitch(hasFade);
}

void DollsSceneManager::FinishSwitch(bool hasFade) {
  switching_ = false;
  if (hasFade) MK_FullScreenManager::Instance()->FadeOut();
  Raise(UI::UIManager::UnlockEvent);
}

}  // namespace Quillo::Scene

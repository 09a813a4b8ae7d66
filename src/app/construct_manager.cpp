/*
 * Runs the loading as routines spread over frames and reports progress through
 * LoadingChangedEvent, which the login screens follow. The first StartGameLoading of a run
 * prepares the user data and then goes on to LoadData; later calls enter LoadData directly. When
 * LoadData ends, it marks the game as loaded, which lets OnUpdate tick the user info, and starts
 * the day watch. Reload is a separate routine that leaves the loaded flag alone.
 */
#include "app/construct_manager.h"

#include "app/app_events.h"
#include "app/job_loader.h"
#include "app/update/hot_update_controller.h"
#include "collection/model/cats/user_cat_info_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/game_debug.h"
#include "foundation/pools/pools.h"

#include "fx/fx_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/game_setting.h"
#include "ui/ui_events.h"

namespace Torvik::Construct {

REGISTER_COMPONENT(MK_ConstructManager);

void MK_ConstructManager::StartGameLoading(std::function<void()> onLoadingComplete) {
  // The exchange returns the old value, so the first call sees false and takes the long route,
  // while later ones see true.
  const bool is_first = !std::exchange(_isPreChecked.Get(), true);
  StartRoutine(is_first ? CrCheckBeforeLoad(std::move(onLoadingComplete))
                        : LoadData(std::move(onLoadingComplete)));
}

void MK_ConstructManager::BroadCastLoadingProgress(int progress, std::optional<std::string> newText) {
  Raise(LoadingChangedEvent(progress, std::move(newText)));
}

MK_HotUpdateController& MK_ConstructManager::HotUpdateCtrl() {
  if (!_hotUpdateController) _hotUpdateController = std::make_shared<MK_HotUpdateController>();
  return *_hotUpdateController;
}

void MK_ConstructManager::StartHotUpdate() {
  GameDebug::Log("[HotUpdate] StartHotUpdate && CheckIsLoadingStart ==============11=========== ");
  HotUpdateCtrl().Start();
}

void MK_ConstructManager::Reload(std::function<void()> onComplete) {
  StartRoutine(ReloadState(std::move(onComplete)));
}

Camera* MK_ConstructManager::UICamera() {
  // The camera is searched for by its path only while none is held; if the search fails, the
  // result is null and the next call tries again.
  if (_uiCamera) return _uiCamera;
  if (const SceneObject* holder = Scene::Find("Canvas/UICamera")) _uiCamera = holder->GetComponent<Camera>();
  return _uiCamera;
}

void MK_ConstructManager::OnCreate() {
  Singleton::OnCreate();
  // A duplicate must not listen, or scene switches would be reported to it as well.
  if (!IsDuplicate) MK_SceneSwitcher::Instance()->AddListener(this);
}

void MK_ConstructManager::OnUpdate() {
  if (_isFirstLoaded) MK_UserInfoManager::Instance()->Tick();
}

void MK_ConstructManager::OnDestroy() {
  MK_SceneSwitcher::Instance()->RemoveListener(this);
  Singleton::OnDestroy();
}

Routine MK_ConstructManager::CrCheckBeforeLoad(std::function<void()> on_complete) {
  // Asking for the instance is the point here: it gets the worker thread going before the loading
  // needs it.
  MultiThreadAsyncLoader::Instance()->Touch();
  co_await NextFrame();

  isStartLoading = true;
  BroadCastLoadingProgress(5);
  MK_UserCatInfoManager::Instance()->Info.InitFromUserData();
  BroadCastLoadingProgress(10);
  co_await NextFrame();

  MK_UserInfoManager::Instance()->PostInit();
  co_await NextFrame();

  Routine data = LoadData(std::move(on_complete));
  co_await std::move(data);
}

Routine MK_ConstructManager::LoadData(std::function<void()> on_complete) {
  ClonePool::Instance()->autoAddMissingPoolItems = true;
  ClonePool::Instance()->InitOnAwake();
  co_await NextFrame();

  // No frame passes between these values and the 100 below. A listener that keeps just the latest
  // target, as the login bar does, therefore heads straight for 100.
  for (const int progress : {10, 20, 30, 40, 50}) BroadCastLoadingProgress(progress);
  if (MK_GameSetting::Instance()->EnableTutorial()) TutorialManager::Instance();
  BroadCastLoadingProgress(100);
  // Set before the callback, so that IsLoaded already answers true inside it.
  _isFirstLoaded = true;
  if (on_complete) on_complete();
  StartRoutine(WatchDayChange());
}

Routine MK_ConstructManager::WatchDayChange() {
  constexpr float kPeriod = 5;
  for (auto* profile = MK_UserInfoManager::Instance();;) {
    // The first check comes at once and the next ones five seconds apart, so a new day is noticed
    // up to about five seconds late. The loop has no end of its own.
    if (profile->UpdateLastDay()) profile->Info.UpdateDayInfos();
    co_await Seconds(kPeriod);
  }
}

Routine MK_ConstructManager::ReloadState(std::function<void()> on_complete) {
  MK_FxManager::Instance()->UnloadAll();
  co_await NextFrame();
  TutorialManager::Reset();
  Raise(Quillo::UI::UpdateCoinEvent());
  Raise(Quillo::UI::ChangeLevelEvent());
  if (on_complete) on_complete();
}

}  // namespace Torvik::Construct

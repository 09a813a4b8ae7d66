/*
 * Registers itself as the update manager's controller and observer, passes progress to the loading
 * bar, and at the end hands over the patches and retires the manager.
 */
#include "app/update/hot_update_controller.h"

#include "app/app_events.h"
#include "app/construct_manager.h"

namespace {

using OrvaneFramework::HotUpdateManager;
using Torvik::Construct::MK_ConstructManager;

/// The login button waits for a full bar that belongs to no special task.
Routine GiveTheBarBack() {
  while (!MK_ConstructManager::Instance()->IsLoaded()) co_await NextFrame();
  MK_ConstructManager::BroadCastLoadingProgress(100);
}

}  // namespace

void MK_HotUpdateController::Start() {
  IsPatching = true;
  HotUpdateManager::Instance()->RegisterController(this);
  HotUpdateManager::Instance()->RegisterObserver(this);
}

void MK_HotUpdateController::OnDownLoadPatchProgress(float progress) {
  // Rounded up: one bundle of three, about 0.333, shows as 34.
  BroadCastLoadingProgress(static_cast<int>(std::ceil(progress * 100)));
}

void MK_HotUpdateController::BroadCastLoadingProgress(int percent) {
  holds_the_bar_ = true;
  LoadingChangedEvent event(percent);
  event.SpecialLoadingTask = "HotUpdating";
  Raise(event);
}

void MK_HotUpdateController::OnPatchDone(const std::vector<HotUpdatePatchData>& patches) {
  GameAssetManager::Instance()->SetHotUpdateInfo(patches);
  IsPatching = false;
  MK_ConstructManager::Instance()->isStartLoading = false;
  Scene::Destroy(HotUpdateManager::Instance()->Object());
  // Runs on the construct manager because the update manager is being destroyed, and only if
  // progress was ever shown, since otherwise the bar was never taken.
  if (std::exchange(holds_the_bar_, false)) MK_ConstructManager::Instance()->StartRoutine(GiveTheBarBack());
}

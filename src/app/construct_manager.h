#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scene_switcher.h"
#include "engine/render/camera.h"
#include "foundation/singleton.h"
#include "puzzle/extras/puzzle_result.h"

class MK_HotUpdateController;

namespace Torvik::Construct {

/// Runs the start-up loading. From then on it lets lives recover, and watches for a new day.
class MK_ConstructManager : public OrvaneFramework::Singleton<MK_ConstructManager>,
                            public ISceneSwitchListener {
 public:
  /// Over a few frames, reporting each stage as a `LoadingChangedEvent`.
  void StartGameLoading(std::function<void()> onLoadingComplete = {});
  static void BroadCastLoadingProgress(int progress, std::optional<std::string> newText = {});
  bool IsLoaded() const { return _isFirstLoaded; }

  /// Made on first use.
  MK_HotUpdateController& HotUpdateCtrl();
  void StartHotUpdate();
  /// Drops all effects, reloads the tutorials and refreshes the status bar.
  void Reload(std::function<void()> onComplete = {});
  Camera* UICamera();

  void OnSceneExit(const std::string& /*sceneName*/, const std::string& /*nextScene*/) override {}
  void OnSceneEnter(const std::string& /*sceneName*/, const std::string& /*prevScene*/) override {}

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// How the latest level went.
  MK_PuzzleResultToConstruct PuzzleResult;
  bool isStartLoading = false;

 private:
  Routine CrCheckBeforeLoad(std::function<void()> on_complete);
  Routine LoadData(std::function<void()> on_complete);
  static Routine WatchDayChange();
  static Routine ReloadState(std::function<void()> on_complete);

  static inline ThisRun<bool> _isPreChecked{false};

  bool _isFirstLoaded = false;
  std::shared_ptr<MK_HotUpdateController> _hotUpdateController;
  Ref<Camera> _uiCamera;
};

}  // namespace Torvik::Construct

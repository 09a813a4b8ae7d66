// Components for a developer's own trial scenes. No shipped scene has them.

#include "app/update/hot_update.h"
#include "engine/scene/registry.h"

namespace {

using OrvaneFramework::HotUpdateManager;

/// Puts patches to use, without the loading screen.
class TestHotUpdateController : public Component, public IHotUpdateController {
 public:
  // The manager must be set by now, as it is used without a check; only OnDestroy allows for a
  // null one.
  void OnCreate() override { manager->RegisterController(this); }
  void OnDestroy() override {
    // Withdraws only if this is still the registered controller, so that one registered later
    // keeps its place.
    if (manager && manager->Controller == this) manager->RegisterController(nullptr);
  }
  // Accepts a patch whatever the version file says.
  bool NeedPatch(const HotUpdateVersionFileData&) override { return true; }
  void OnPatchDone(const std::vector<HotUpdatePatchData>& patches) override {
    GameAssetManager::Instance()->SetHotUpdateInfo(patches);
  }

  Ref<HotUpdateManager> manager;

  REFLECT(TestHotUpdateController, (), manager)
};

// Follows a download in the log alone. It is registered for as long as the component lives.
class TestHotUpdateObserver : public Component, public IHotUpdateObserver {
 public:
  void OnCreate() override { manager->RegisterObserver(this); }
  void OnDestroy() override {
    if (manager && manager->Observer == this) manager->RegisterObserver(nullptr);
  }
  // Plain progress is logged at error level, so these lines do not mean a failure.
  void OnDownLoadPatchProgress(float progress) override { Log::Error("progress is {}", progress); }

  Ref<HotUpdateManager> manager;

  REFLECT(TestHotUpdateObserver, (), manager)
};

class MK_TestQuit : public Component {
 public:
  void QuitApplication() { Engine::RequestQuit(); }

  // The method is reflected like a field, so that it can be reached by name.
  REFLECT(MK_TestQuit, (), QuitApplication)
};

/// Marks the root of a puzzle trial.
class MK_PuzzleTestMain : public Component {};

}  // namespace

REGISTER_COMPONENT(TestHotUpdateController);
REGISTER_COMPONENT(TestHotUpdateObserver);
REGISTER_COMPONENT(MK_TestQuit);
REGISTER_COMPONENT(MK_PuzzleTestMain);

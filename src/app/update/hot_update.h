#pragma once

#include <deque>
#include <filesystem>
#include <map>

#include "app/update/update_files.h"
#include "foundation/state_machine.h"
#include "foundation/storage/game_assets.h"

class TorvikHttpRequest;

enum class EUpdateStep {
  UPDATE_STEP_INIT,
  UPDATE_STEP_DOWN_VERSION_FILE,
  UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE,
  UPDATE_STEP_DOWN_MANIFEST_FILE,
  UPDATE_STEP_DOWN_MD5LIST_FILE,
  UPDATE_STEP_DOWN_RESOURCE_FILES,
  UPDATE_STEP_COPY_RESOURCE_FILES,
  UPDATE_STEP_FINISHED,
  UPDATE_STEP_FAIL
};
REFLECT_ENUM(EUpdateStep, UPDATE_STEP_INIT, UPDATE_STEP_DOWN_VERSION_FILE,
             UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE, UPDATE_STEP_DOWN_MANIFEST_FILE,
             UPDATE_STEP_DOWN_MD5LIST_FILE, UPDATE_STEP_DOWN_RESOURCE_FILES, UPDATE_STEP_COPY_RESOURCE_FILES,
             UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL)

class IHotUpdateController {
 public:
  virtual ~IHotUpdateController() = default;
  virtual bool NeedPatch(const HotUpdateVersionFileData& row) = 0;
  virtual void OnPatchDone(const std::vector<HotUpdatePatchData>& patches) = 0;
};

class IHotUpdateObserver {
 public:
  virtual ~IHotUpdateObserver() = default;
  /// From 0 to 1.
  virtual void OnDownLoadPatchProgress(float progress) = 0;
};

/// The archive that the resource step is to fetch. No other step chooses one.
struct HotUpdateBlackBoard {
  static inline ThisRun<std::optional<HotUpdateVersionFileData>> TargetPatchInfo;
};

namespace OrvaneFramework {

class HotUpdateManager;

/// The steps of one update. Downloads wait beside their places, and take them only when all have arrived.
class HotUpdateFSM : public FSMSystem {
 public:
  explicit HotUpdateFSM(HotUpdateManager& manager) : Manager(manager) {}

  void Init();
  void Start() { CurrentState()->DoBeforeEntering(); }
  void Update();
  static FSMTransition GetTransition(EUpdateStep step) { return FSMTransition(static_cast<int>(step)); }
  void TransitionTo(EUpdateStep step) { PerformTransition(GetTransition(step)); }
  bool IsInState(EUpdateStep step) const { return CurrentStateID() == static_cast<int>(step); }

  // These throw when a file cannot be written.
  /// For a file of the data folder.
  void Stage(const std::string& name, std::string_view bytes);
  void InstallStaged();
  void DropStaged();

  HotUpdateManager& Manager;

 private:
  /// Relative to the data folder.
  std::vector<std::filesystem::path> staged_;
};

/// Brings the downloadable content up to the server's revision. It starts when it is made.
class HotUpdateManager : public Singleton<HotUpdateManager> {
 public:
  /// The error is empty on success.
  using OnResponse = std::function<void(const std::string& text, const std::string& error)>;

  static constexpr float TIME_OUT_SECONDS = 10;
  static constexpr float RETRY_WAIT_SECONDS = 2;

  void Touch() {}
  // A receiver must outlive the manager.
  void RegisterController(IHotUpdateController* controller) { Controller = controller; }
  void RegisterObserver(IHotUpdateObserver* observer) { Observer = observer; }
  void OnDownLoadPatchProgress(float progress);

  static int LoadLocalVersion() { return UpdateFiles::LoadLocalRevision(); }
  static int LoadStreamingAssetsVersion() { return UpdateFiles::LoadShippedRevision(); }
  static void SaveVersion(int revision) { UpdateFiles::SaveLocalRevision(revision); }

  /// A forced update tries twice.
  static Routine CrGet(std::string url, OnResponse onResponse);
  void SendGetRequest(std::string url, OnResponse onResponse) {
    StartRoutine(CrGet(std::move(url), std::move(onResponse)));
  }

  void OnCreate() override;
  void OnStart() override { mFSM.Start(); }
  void OnUpdate() override { mFSM.Update(); }

  static inline ThisRun<int> TargetRevision{0};
  static inline ThisRun<bool> IsForceUpdate{false};
  /// Where patched bundles are loaded from.
  static inline ThisRun<std::string> CurrentLocalPath;

  int CurrentVersion = 0;
  int StreamingAssetsVersion = 0;
  IHotUpdateController* Controller = nullptr;
  IHotUpdateObserver* Observer = nullptr;
  HotUpdateFSM mFSM{*this};
};

}  // namespace OrvaneFramework

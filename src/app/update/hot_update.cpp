/*
 * Runs one content update as a state machine: it compares revisions, fetches the changed bundles
 * and the manifest, installs them, saves the new revision and reports the patches. A step works
 * either on entry, where it usually starts a routine on the manager, or in Reason, which
 * HotUpdateFSM::Update calls. Downloads are staged under a suffix and renamed into place only
 * after the manifest has been read, so an update that stops earlier leaves the files in use as
 * they were. The steps share the manager's TargetRevision and IsForceUpdate, which the revision
 * step sets, and the machine's list of staged files. Each path ends in the finish step, which
 * removes leftovers and chooses the folder that bundles are read from.
 */
#include "app/update/hot_update.h"

#include <cerrno>
#include <cstring>

#include "app/construct_manager.h"
#include "app/network/http.h"
#include "app/update/archives.h"
#include "collection/view/house/take_picture_form.h"
#include "engine/base/strings.h"
#include "engine/ports/own_files.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "foundation/crypto/md5.h"
#include "foundation/game_debug.h"
#include "foundation/storage/file_utility.h"
#include "foundation/utility/construct_utility.h"

namespace OrvaneFramework {
namespace {

namespace fs = std::filesystem;
using enum EUpdateStep;
using Job = std::function<void()>;

// A staged "dolls" waits as "dolls.download" in the same folder. MayCarry refuses names with this
// ending, so no carried file can collide with another one's staged copy.
constexpr const char* kStagedSuffix = ".download";

std::string DataFolder() { return Ports::device->Facts().data_folder; }
// The folder is derived from the path that the shipped manifest maps to, by dropping the file
// name.
std::string ShippedFolder() {
  return fs::path(MK_ConstructUtility::FileToStreamingPath(HotUpdateConstant::MANIFEST_FILE_NAME))
      .parent_path();
}
/// Whether `name` is one that the game gives what it moves out of its files' way: "NAME.aside-N".
bool IsKeptAside(const std::string& name) {
  // The last mark counts, and digits alone must follow its seven characters: "a.aside-12" matches,
  // while "a.aside-" and "a.aside-1b" do not.
  const size_t mark = name.rfind(".aside-");
  if (mark == std::string::npos) return false;
  const std::string_view number = std::string_view(name).substr(mark + 7);
  return !number.empty() &&
         std::ranges::all_of(number, [](char digit) { return digit >= '0' && digit <= '9'; });
}

/// An update carries bundles and its own lists, never a file that the game keeps in the data folder for
/// itself: the save and its copies, the lock, the installation's id, the clock, the services' records, the
/// player's files and photos, and what it has moved aside. Nor a hidden file or folder, nor one that looks
/// like a download that waits to be installed.
bool MayCarry(const fs::path& inside) {
  // The path must be relative to the data folder. The test for an empty one also protects the
  // reading of the first part below.
  if (inside.empty() || inside.filename().string().ends_with(kStagedSuffix) || inside.extension() == ".gd")
    return false;
  // Every part is tested, so "maps/.cache/a" is refused as well. The dot test also turns away "."
  // and "..", which stand for the folder itself and for a way out of it.
  if (std::ranges::any_of(inside, [](const fs::path& part) {
        return part.string().starts_with('.') || IsKeptAside(part.string());
      }))
    return false;
  // Only the topmost part is compared with the game's own names: "services/a" is refused and
  // "maps/services" is not. The save is matched by prefix, so that "prefs.db-copy" is covered too.
  const std::string first = inside.begin()->string();
  constexpr std::string_view kOwn[] = {"device-id", "lock", "virtual-clock", "services"};
  return !first.starts_with("prefs.db") && std::ranges::count(kOwn, first) == 0;
}

/// Given a data folder, the game keeps the player's photos there too.
bool AmongPhotos(const fs::path& file) {
  // Both paths are made absolute and normal first, because lexically_relative compares only their
  // text and gives an empty path for a relative one against an absolute one.
  const fs::path album =
      fs::absolute(fs::path(Ports::device->Facts().pictures_folder) / Quillo::UI::UITakePictureForm::kAlbum)
          .lexically_normal();
  // A path outside the album begins with "..": with the album at /d/pics/album, /d/list.txt
  // becomes "../../list.txt", while /d/pics/album/a.png becomes "a.png". The album folder itself
  // gives "." and counts as inside.
  const fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(album);
  return !relative.empty() && *relative.begin() != "..";
}

// A file that cannot be read looks the same as an empty one, and callers treat both as having no
// content.
std::string TextOf(const fs::path& file) { return FileHelper::ReadFromStreamingAsset(file).value_or(""); }

/// A bundle is a zip of assets. Each answers to its file's name, with and without the extension.
std::optional<GameAssetManager::AssetBundle> OpenBundle(const std::string& name) {
  try {
    // A name that PathInside gives no path for makes value() throw, and the handler below turns
    // that into an empty result, like any other unreadable bundle.
    const std::string archive = TextOf(PathInside(HotUpdateManager::CurrentLocalPath.Get(), name).value());
    GameAssetManager::AssetBundle bundle;
    for (const MK_ZipHelper::Entry& entry : MK_ZipHelper::ReadEntries(archive)) {
      // Folders and letter case are dropped: "Art/Doll.PNG" answers to "doll.png" and "doll". When
      // two entries share a stem, such as "a.png" and "a.txt", the later one takes the bare name.
      const fs::path path = ToLower(entry.name);
      bundle[path.stem()] = bundle[path.filename()] = entry.bytes;
    }
    return bundle;
  } catch (const std::exception& error) {
    Log::Error("[hotupdate] Cannot open the bundle {}: {}", name, error.what());
    return std::nullopt;
  }
}

// Sends the request once and polls it each frame. The loop ends only when the request leaves the
// Downloading state, so the time limit takes effect through UpdateState.
Routine Attempt(TorvikHttpRequest& request) {
  for (request.Send(); request.State == TorvikHttpRequest::ResponseState::Downloading;) {
    co_await NextFrame();
    request.UpdateState(HotUpdateManager::TIME_OUT_SECONDS);
  }
}

class HotUpdateFSMBase : public FSMState {
 public:
  HotUpdateFSMBase(HotUpdateFSM& machine, EUpdateStep step) : mFSM(machine), step_(step) {}
  // The id is the step's enum value. IsInState and the transitions set up in Init use the same
  // number, so all three must agree.
  int GetUniqueId() const final { return static_cast<int>(step_); }

 protected:
  HotUpdateManager& Manager() const { return mFSM.Manager; }
  // Routines ask this after each wait that may have failed the update, since a routine goes on
  // running after the machine has left its step.
  bool IsCurrent() const { return mFSM.IsInState(step_); }

  void TransitionTo(EUpdateStep step) {
    Log::Warning("[HotUpdate] trans to {}", EnumName(step));
    mFSM.TransitionTo(step);
  }

  // Ends the update without passing through the fail step, for when there is nothing to fetch or
  // the server gives no usable answer.
  void FinishWith(std::string_view warning) {
    Log::Write(LogLevel::Warning, warning);
    TransitionTo(UPDATE_STEP_FINISHED);
  }

  // True means that the job is done, and false that it threw. The exception is logged here and
  // goes no further.
  static bool JobMayRetry(const Job& job) {
    try {
      job();
      return true;
    } catch (const std::exception& error) {
      Log::Error("[hotupdate] Exception: {}", error.what());
      return false;
    }
  }

  /// When it ends, the job is done or the update has failed.
  Routine CrJobMayRetry(const Job& job) {
    if (!JobMayRetry(job)) co_await CrHandleException(job);
  }

  // Only a forced update gets a second try, two seconds later. A job can therefore run twice and
  // must be able to start again after stopping halfway.
  Routine CrHandleException(const Job& job) {
    if (HotUpdateManager::IsForceUpdate) {
      co_await Seconds(HotUpdateManager::RETRY_WAIT_SECONDS);
      if (JobMayRetry(job)) co_return;
    }
    TransitionTo(UPDATE_STEP_FAIL);
  }

  // The job is taken by value so that the routine's own frame holds it: the caller returns while
  // the routine may still be waiting, and the inner routines only refer to it.
  Routine DoThenGoTo(Job job, EUpdateStep next) {
    co_await CrJobMayRetry(job);
    // After a failure the machine has already left this step, and moving on to `next` would undo
    // that.
    if (IsCurrent()) TransitionTo(next);
  }

  HotUpdateFSM& mFSM;

 private:
  EUpdateStep step_;
};

/// A step that fetches one text file, and reads it once the game has begun to load.
class FetchingStep : public HotUpdateFSMBase {
 public:
  struct Wording {
    const char* file;
    const char* offline;
    const char* server_error;
  };

  FetchingStep(HotUpdateFSM& machine, EUpdateStep step, Wording wording)
      : HotUpdateFSMBase(machine, step), wording_(wording) {}

  void DoBeforeEntering() final {
    if (!NetworkUtility::IsConnectInternet()) return FinishWith(wording_.offline);
    Manager().SendGetRequest(HotUpdateConstant::PATCH_URL_ROOT() + wording_.file,
                             [this](const std::string& text, const std::string& error) {
                               // The callback cannot wait, so a routine takes over. Gate copies
                               // both strings, because the references end with the callback.
                               Manager().StartRoutine(Gate(text, error));
                             });
  }

 private:
  /// What it throws fails the update.
  virtual void OnText(const std::string& text) = 0;

  Routine Gate(std::string text, std::string error) {
    while (!Torvik::Construct::MK_ConstructManager::Instance()->isStartLoading) co_await NextFrame();
    // A failed request finishes the update, whereas a text that OnText cannot digest fails it.
    // Either way the game goes on with the files it has.
    if (!error.empty()) co_return FinishWith(wording_.server_error + error);
    try {
      OnText(text);
    } catch (const std::exception& fault) {
      GameDebug::LogError(fault.what());
      TransitionTo(UPDATE_STEP_FAIL);
    }
  }

  Wording wording_;
};

class HotUpdateFSM_Init : public HotUpdateFSMBase {
 public:
  explicit HotUpdateFSM_Init(HotUpdateFSM& machine) : HotUpdateFSMBase(machine, UPDATE_STEP_INIT) {}

  // This step has no work on entry, so the decision falls in the first Update after Start. An
  // empty root means that no server is configured.
  void Reason() override {
    if (HotUpdateConstant::PATCH_URL_ROOT().empty() || !NetworkUtility::IsConnectInternet())
      return FinishWith("[HotUpdate] no network, finish");
    TransitionTo(UPDATE_STEP_DOWN_VERSION_FILE);
  }
};

class HotUpdateFSM_DownloadVersion : public FetchingStep {
 public:
  explicit HotUpdateFSM_DownloadVersion(HotUpdateFSM& machine)
      : FetchingStep(
            machine, UPDATE_STEP_DOWN_VERSION_FILE,
            {HotUpdateConstant::REVISION_FILE_NAME, "[HotUpdate] no network when down version file, finish",
             "[HotUpdate] error when get version from server "}) {}

 private:
  void OnText(const std::string& text) override {
    const auto server = UpdateFiles::ParseServerRevision(text);
    // The server must be ahead of both the saved and the shipped revision. With 5 saved and 7
    // shipped, a server at 7 brings nothing, and one at 8 starts the update.
    if (!server || server->revision <= std::max(Manager().CurrentVersion, Manager().StreamingAssetsVersion)) {
      GameDebug::LogWarning("[HotUpdate] no valid version info");
      return TransitionTo(UPDATE_STEP_FINISHED);
    }
    // Both values serve the later steps: the revision is saved at the end, and the force flag
    // allows second tries from here on. The revision file itself was fetched before the flag was
    // known, so it gets one try.
    HotUpdateManager::TargetRevision = server->revision;
    HotUpdateManager::IsForceUpdate = server->force;
    TransitionTo(UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE);
  }
};

class HotUpdateFSM_DownloadBundleVersions : public FetchingStep {
 public:
  explicit HotUpdateFSM_DownloadBundleVersions(HotUpdateFSM& machine)
      : FetchingStep(machine, UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE,
                     {HotUpdateConstant::BUNDLE_VERSIONS_FILE_NAME,
                      "[HotUpdate] no network when down bundle versions file, finish",
                      "[HotUpdate] error when get bundle versions from server "}) {}

 private:
  void OnText(const std::string& text) override {
    if (text.empty()) return FinishWith("[HotUpdate] no valid bundle versions");
    // Without a readable local list the dictionary stays empty, and every bundle on the server's
    // list is fetched.
    for (const auto& [name, version] :
         UpdateFiles::ParseBundleVersions(TextOf(HotUpdateConstant::BUNDLE_VERSIONS_FILE_PATH()))) {
      LocalBundleVersionDict[name] = version;
    }
    for (const auto& [name, version] : UpdateFiles::ParseBundleVersions(text)) {
      // With version 3 held locally, a server version of 3 is skipped and 4 is queued. Testing
      // contains first keeps the lookup from inserting a 0, so an unknown bundle is queued
      // whatever its version.
      if (LocalBundleVersionDict.contains(name) && LocalBundleVersionDict[name] >= version) continue;
      NeedDownloadBundleQueue.push_back(name);
      GameDebug::Log(fmt::format("{} - version: {}", name, version));
    }
    Manager().StartRoutine(DownloadAll(text));
  }

  Routine DownloadAll(std::string list) {
    // Counted before the loop, because the queue shrinks as bundles arrive. With nothing to fetch
    // the loop is skipped, no progress is reported, and the list is still staged.
    const size_t total = NeedDownloadBundleQueue.size();
    for (size_t done = 1; done <= total; ++done, NeedDownloadBundleQueue.pop_front()) {
      // Download refers to the name inside the queue, so the entry may be popped only after the
      // download has ended, as the loop's last clause does.
      co_await Download(NeedDownloadBundleQueue.front());
      if (!IsCurrent()) co_return;
      Manager().OnDownLoadPatchProgress(static_cast<float>(done) / static_cast<float>(total));
    }
    // The list is staged after the bundles, and installing follows the order of staging. It
    // therefore never takes its place before the bundles it describes, and an install that stops
    // among them leaves the old list, so the next run fetches them again.
    const Job keep_list = [&] { mFSM.Stage(HotUpdateConstant::BUNDLE_VERSIONS_FILE_NAME, list); };
    co_await CrJobMayRetry(keep_list);
    if (IsCurrent()) TransitionTo(UPDATE_STEP_DOWN_MANIFEST_FILE);
  }

  Routine Download(const std::string& name) {
    // Stays empty only when the request failed. An empty body that came without an error counts as
    // a download.
    std::optional<std::string> bytes;
    Routine getting = HotUpdateManager::CrGet(HotUpdateConstant::PATCH_URL_ROOT() + name,
                                              [&](const std::string& body, const std::string& error) {
                                                if (error.empty()) bytes = body;
                                              });
    co_await std::move(getting);
    if (!bytes) co_return TransitionTo(UPDATE_STEP_FAIL);
    const Job keep = [&] { mFSM.Stage(name, *bytes); };
    co_await CrJobMayRetry(keep);
  }

  std::map<std::string, int> LocalBundleVersionDict;
  std::deque<std::string> NeedDownloadBundleQueue;
};

class HotUpdateFSM_DownloadManifest : public FetchingStep {
 public:
  explicit HotUpdateFSM_DownloadManifest(HotUpdateFSM& machine)
      : FetchingStep(
            machine, UPDATE_STEP_DOWN_MANIFEST_FILE,
            {HotUpdateConstant::MANIFEST_FILE_NAME, "[HotUpdate] no network when down version file, finish",
             "[HotUpdate] error when get manifest from server "}) {}

 private:
  void OnText(const std::string& text) override {
    if (text.empty()) return FinishWith("[HotUpdate] no valid version info");
    // One that cannot be read must not replace one that can.
    DravoUtils::CSVReader::ParseCSVFileWithContent<HotUpdatePatchData>(text, 4);
    // The job owns a copy of the text because it outlives this call. It can be repeated: staging
    // writes the same file again, and installing resumes with the files still on the list.
    const Job install = [this, text] {
      mFSM.Stage(HotUpdateConstant::MANIFEST_FILE_NAME, text);
      mFSM.InstallStaged();
    };
    Manager().StartRoutine(DoThenGoTo(install, UPDATE_STEP_COPY_RESOURCE_FILES));
  }
};

/// Fetches one whole archive of patches, and unpacks it into its version's folder.
class HotUpdateFSM_DownResources : public HotUpdateFSMBase {
 public:
  explicit HotUpdateFSM_DownResources(HotUpdateFSM& machine)
      : HotUpdateFSMBase(machine, UPDATE_STEP_DOWN_RESOURCE_FILES) {}

  void Reason() override {
    // The request also marks that the download has begun: the first call sends it, and later calls
    // only report its progress.
    if (request_) return Manager().OnDownLoadPatchProgress(request_->GetProgress());
    if (!HotUpdateBlackBoard::TargetPatchInfo) return TransitionTo(UPDATE_STEP_FAIL);
    mTargetPatch = *HotUpdateBlackBoard::TargetPatchInfo;
    Log::Warning("[HotUpdate] start download");
    request_ = TorvikHttpManager::Instance()->Get(
        &Manager(), HotUpdateConstant::PATCH_URL_ROOT() + mTargetPatch.path,
        std::bind_front(&HotUpdateFSM_DownResources::OnArchive, this));
  }

 private:
  void OnArchive(const WebRequest* www, const std::string& error) {
    if (!www || www->body.empty()) return FailWith("[HotUpdate] error : " + error);
    // The digests are compared as text, so a difference in letter case is a mismatch. The check
    // comes before the folder is emptied, so a damaged archive removes nothing.
    if (MD5::GetMd5String(www->body) != mTargetPatch.md5) return FailWith("[HotUpdate] md5 error");
    const std::string folder = mTargetPatch.newVersion.GetPatchFolder();
    Log::Warning("[HotUpdate] Download To Folder : {}", folder);
    const bool unpacked = JobMayRetry([&] {
      // Emptying the folder first keeps files of an earlier unpacking from mixing with the new
      // ones.
      fs::remove_all(folder);
      MK_ZipHelper::UnZip(std::span(www->body), folder);
    });
    unpacked ? OnUnZipFinish() : TransitionTo(UPDATE_STEP_FAIL);
  }

  void OnUnZipFinish() { TransitionTo(UPDATE_STEP_COPY_RESOURCE_FILES); }

  void FailWith(std::string_view warning) {
    Log::Write(LogLevel::Warning, warning);
    TransitionTo(UPDATE_STEP_FAIL);
  }

  HotUpdateVersionFileData mTargetPatch;
  std::shared_ptr<TorvikHttpRequest> request_;
};

class HotUpdateFSM_OverrideVersion : public HotUpdateFSMBase {
 public:
  explicit HotUpdateFSM_OverrideVersion(HotUpdateFSM& machine)
      : HotUpdateFSMBase(machine, UPDATE_STEP_COPY_RESOURCE_FILES) {}

  // Despite the step's name no file is copied here. The revision is saved only after the content
  // is in place, so a failed install leaves the old number and the next run tries again.
  void DoBeforeEntering() override {
    // Set before saving, so that the finish step picks the data folder even when the number cannot
    // be written.
    Manager().CurrentVersion = HotUpdateManager::TargetRevision;
    const Job save = [] { HotUpdateManager::SaveVersion(HotUpdateManager::TargetRevision); };
    Manager().StartRoutine(DoThenGoTo(save, UPDATE_STEP_FINISHED));
  }
};

class HotUpdateFSM_Finish : public HotUpdateFSMBase {
 public:
  explicit HotUpdateFSM_Finish(HotUpdateFSM& machine) : HotUpdateFSMBase(machine, UPDATE_STEP_FINISHED) {}

  void DoBeforeEntering() override {
    Log::Info("[HotUpdate] FSM_Finish ");
    // After a full install the list is already empty. After a failure or an early finish this
    // removes the downloads that never took their places.
    mFSM.DropStaged();
    // On a tie the data folder wins: 5 saved and 5 shipped reads from there, while 3 saved and 5
    // shipped reads the shipped files.
    const bool shipped_is_newer = Manager().CurrentVersion < Manager().StreamingAssetsVersion;
    HotUpdateManager::CurrentLocalPath = shipped_is_newer ? ShippedFolder() : DataFolder();
    const fs::path folder = HotUpdateManager::CurrentLocalPath.Get();
    GameDebug::LogWarning("[HotUpdate] local path: " + folder.string());
    std::vector<HotUpdatePatchData> patches;
    if (const std::string manifest = TextOf(folder / HotUpdateConstant::MANIFEST_FILE_NAME);
        !manifest.empty()) {
      Guarded(
          [&] { patches = DravoUtils::CSVReader::ParseCSVFileWithContent<HotUpdatePatchData>(manifest, 4); });
    }
    // Comes last because the controller answers by having the manager's object destroyed, and this
    // step belongs to that manager. It is told even when there are no patches.
    if (Manager().Controller) Manager().Controller->OnPatchDone(patches);
  }
};

class HotUpdateFSM_Fail : public HotUpdateFSMBase {
 public:
  explicit HotUpdateFSM_Fail(HotUpdateFSM& machine) : HotUpdateFSMBase(machine, UPDATE_STEP_FAIL) {}
  // Failure is only a stop on the way: the next Update moves on to the finish step, so the game
  // still starts.
  void Reason() override { TransitionTo(UPDATE_STEP_FINISHED); }
};

template <class State>
void AddStep(HotUpdateFSM& machine) {
  machine.AddState(std::make_unique<State>(machine));
}

}  // namespace

void HotUpdateFSM::Init() {
  AddStep<HotUpdateFSM_Init>(*this);
  AddStep<HotUpdateFSM_DownloadVersion>(*this);
  AddStep<HotUpdateFSM_DownloadBundleVersions>(*this);
  AddStep<HotUpdateFSM_DownloadManifest>(*this);
  AddStep<HotUpdateFSM_DownResources>(*this);
  AddStep<HotUpdateFSM_OverrideVersion>(*this);
  AddStep<HotUpdateFSM_Finish>(*this);
  AddStep<HotUpdateFSM_Fail>(*this);
  // A transition carries the number of the step it leads to, which is how TransitionTo can name
  // one from its target alone. The finish step gets none and so ends the machine.
  const auto allow = [&](EUpdateStep from, std::initializer_list<EUpdateStep> targets) {
    for (const EUpdateStep to : targets) AddTransition(static_cast<int>(from), static_cast<int>(to));
  };
  allow(UPDATE_STEP_INIT, {UPDATE_STEP_DOWN_VERSION_FILE, UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_DOWN_VERSION_FILE,
        {UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE, UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_DOWN_BUNDLE_VERSIONS_FILE,
        {UPDATE_STEP_DOWN_MANIFEST_FILE, UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_DOWN_MANIFEST_FILE, {UPDATE_STEP_DOWN_RESOURCE_FILES, UPDATE_STEP_COPY_RESOURCE_FILES,
                                         UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_DOWN_RESOURCE_FILES, {UPDATE_STEP_COPY_RESOURCE_FILES, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_COPY_RESOURCE_FILES, {UPDATE_STEP_FINISHED, UPDATE_STEP_FAIL});
  allow(UPDATE_STEP_FAIL, {UPDATE_STEP_FINISHED});
}

// The state is looked up twice, so when Reason changes the step, Act already runs on the new one.
void HotUpdateFSM::Update() {
  CurrentState()->Reason();
  CurrentState()->Act();
}

void HotUpdateFSM::Stage(const std::string& name, std::string_view bytes) {
  const std::optional<fs::path> file = PathInside(DataFolder(), name);
  try {
    // The path is tested for presence before it is read. A refused name throws before anything is
    // listed or written.
    if (!file || !MayCarry(file->lexically_relative(DataFolder())) || AmongPhotos(*file))
      throw std::runtime_error(name + " is no place for content");
    const fs::path inside = file->lexically_relative(DataFolder());
    // Listed before the write, so that DropStaged also covers a file whose write failed, and only
    // once, so that a second try adds no duplicate.
    if (std::ranges::count(staged_, inside) == 0) staged_.push_back(inside);
    // Through no link: what the update writes stays in the data folder.
    if (!engine::OwnFiles::Write(DataFolder(), inside.string() + kStagedSuffix, bytes,
                                 engine::OwnFiles::Mode::kReplace))
      throw std::runtime_error(
          fmt::format("Cannot write {}{}: {}", file->string(), kStagedSuffix, std::strerror(errno)));
    GameDebug::Log("[hotupdate] Saved Data to: " + file->string());
  } catch (const std::exception&) {
    GameDebug::LogError("[hotupdate] Failed To Save Data to: " + file.value_or(name).string());
    throw;
  }
}

// A file leaves the list only after its rename. If the second of three fails, the throw skips the
// erase and the list keeps the last two, which is where another call resumes.
void HotUpdateFSM::InstallStaged() {
  for (; !staged_.empty(); staged_.erase(staged_.begin())) {
    const std::string file = staged_.front().string();
    if (!engine::OwnFiles::Rename(DataFolder(), file + kStagedSuffix, file))
      throw std::runtime_error(fmt::format("Cannot install {}: {}", file, std::strerror(errno)));
  }
}

void HotUpdateFSM::DropStaged() {
  for (const fs::path& file : std::exchange(staged_, {}))
    engine::OwnFiles::Remove(DataFolder(), file.string() + kStagedSuffix);
}

REGISTER_COMPONENT(HotUpdateManager);

void HotUpdateManager::OnCreate() {
  Singleton::OnCreate();
  // A duplicate must stop here, or it would reset the folder and the bundle hook that the first
  // manager shares with the game.
  if (IsDuplicate) return;
  CurrentLocalPath = DataFolder();
  // The hook reads CurrentLocalPath at each call, so the folder chosen by the finish step applies
  // without setting the hook again.
  GameAssetManager::OpenBundle = &OpenBundle;
  CurrentVersion = LoadLocalVersion();
  GameDebug::Log(fmt::format("[HotUpdate] currentVersion: {}", CurrentVersion));
  StreamingAssetsVersion = LoadStreamingAssetsVersion();
  GameDebug::Log(fmt::format("[HotUpdate] StreamingAssetsVersion: {}", StreamingAssetsVersion));
  mFSM.Init();
}

void HotUpdateManager::OnDownLoadPatchProgress(float progress) {
  if (Observer) Observer->OnDownLoadPatchProgress(progress);
}

Routine HotUpdateManager::CrGet(std::string url, OnResponse onResponse) {
  GameDebug::Log("[hotupdate] CrGet: " + url);
  TorvikHttpRequest request(url);
  // A function rather than a value, because the state is asked again after the second attempt.
  const auto failed = [&] { return request.State != TorvikHttpRequest::ResponseState::Success; };
  co_await Attempt(request);
  if (failed())
    GameDebug::LogError(
        fmt::format("[hotupdate] Error while Downloading from: {} - {}", url, request.GetErrorCode()));
  if (failed() && IsForceUpdate) {
    co_await Seconds(RETRY_WAIT_SECONDS);
    co_await Attempt(request);
  }
  // The callback runs once, after the last attempt. Receivers judge the outcome by the error text
  // alone, so an empty body with no error is a success.
  failed() ? onResponse("", request.GetErrorCode()) : onResponse(request.GetResponse()->body, "");
}

}  // namespace OrvaneFramework

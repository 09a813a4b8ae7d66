/*
 * Computes adjustable time stamps, reads and writes files under set folders, and offers small
 * helpers for scene objects, text and button layout. A stamp is the device's clock plus a
 * correction from `SetServerTime` and an offset that is read once per run. File names pass through
 * `Inside` before they are joined to a folder, so a bad one throws before its file is read or
 * written. Loads run as routines that hand the bytes, or nothing, to a callback.
 */
#include "foundation/utility/construct_utility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/base/strings.h"
#include "engine/ports/own_files.h"
#include "engine/ports/ports.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "foundation/storage/file_utility.h"
#include "foundation/storage/player_prefs.h"
#include "foundation/storage/string_converter.h"
#include "foundation/time/time_utility.h"

namespace {

namespace fs = std::filesystem;
using DravoUtils::DravoPlayerPref;

constexpr std::string_view kDayOffsetKey = "PROFILE_DAY_OFFSET";

/// As it was stored when the game started.
int TimeOffset() {
  struct Read {
    int offset = DravoPlayerPref::GetInt("", kDayOffsetKey, 0);
  };
  return OfThisRun<Read>().offset;
}

int64_t DeviceSeconds() { return TimeUtility::GetSecondsFromEpoch(TimeUtility::DeviceUtcNow()); }

// The link leads to the running program, so the result does not depend on the working directory.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string Inside(const fs::path& folder, const fs::path& name) {
  // The check comes before the join, because `/` drops the folder on its left when the name is
  // absolute.
  if (!FileHelper::StaysInFolder(name.string())) {
    throw std::runtime_error(fmt::format("{} is not inside {}", name.string(), folder.string()));
  }
  return folder / name;
}

void WriteFile(const std::string& path, const MK_ConstructUtility::Bytes& bytes) {
  // The stream creates a missing file but not missing folders.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  // Flushing here brings out a failed open or write as well as a failed flush; the destructor
  // would swallow a late error.
  if (!file.flush()) throw std::runtime_error("Can not write " + path);
}

}  // namespace

int64_t MK_ConstructUtility::GetTimeStamp() { return DeviceSeconds() + _timeStampAdjust + TimeOffset(); }

int64_t MK_ConstructUtility::GetTimeStampDayStart() {
  // The day is cut in local time and only then turned into UTC. Two hours ahead of UTC, 01:00 UTC
  // is 03:00 local, so the result is 22:00 UTC of the day before.
  const DateTime midnight =
      TimeUtility::ToUtc(std::chrono::floor<std::chrono::days>(TimeUtility::DeviceNow()));
  return TimeUtility::GetSecondsFromEpoch(midnight) + TimeOffset() / TimeUtility::SecondsPerDay;
}

void MK_ConstructUtility::SetServerTime(int64_t serverTime) {
  // With the server at 1000 and the device at 940 this keeps 60, so when the device reads 950, the
  // stamp is 1010 plus the stored offset.
  _timeStampAdjust = serverTime - DeviceSeconds();
}

void MK_ConstructUtility::SaveDayOffset(int day) {
  TimeOffset();  // This run keeps the old one.
  // The value is in seconds, as `GetTimeStamp` adds it: 2 is stored as 120.
  DravoPlayerPref::SaveInt("", kDayOffsetKey, static_cast<int>(day * TimeUtility::SecondsPerMinute));
}

std::string MK_ConstructUtility::TimeStampToStr_HourMinSec(int time) {
  // Hours do not wrap: 3725 gives "01:02:05", and 360000 gives "100:00:00".
  return fmt::format("{:02}:{:02}:{:02}", time / 3600, time / 60 % 60, time % 60);
}

std::string MK_ConstructUtility::TimeStampToStr_MinSec(int timeStamp) {
  // Whole hours are dropped, so 3725 gives "2:05".
  return fmt::format("{}:{:02}", timeStamp / 60 % 60, timeStamp % 60);
}

std::string MK_ConstructUtility::TimeStampToStr_SecMicro(int timeStamp) {
  // The last digit is cut off, not rounded: 61234 leaves 1 second and 234 ms, which gives "1:23".
  return fmt::format("{}:{:02}", timeStamp / 1000 % 60, timeStamp % 1000 / 10);
}

std::string MK_ConstructUtility::FileToPersistentPath(std::string_view fileName) {
  return Inside(Ports::device->Facts().data_folder, fileName);
}

std::string MK_ConstructUtility::FileToStreamingPath(std::string_view fileName) {
  return Inside(ProgramFolder() / "streaming", fileName);
}

std::string MK_ConstructUtility::AssetPathToFull(std::string_view assetPath) {
  return Inside(ProgramFolder(), assetPath);
}

void MK_ConstructUtility::SavePersistentData(std::string_view fileName, const Bytes& bytes) {
  // Through no link: what the data folder holds stays in it.
  const std::string path = FileToPersistentPath(fileName);
  const std::string_view written(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The write takes the folder and the name apart; `path` serves for the check on the name and for
  // the message below.
  if (!engine::OwnFiles::Write(Ports::device->Facts().data_folder, fileName, written,
                               engine::OwnFiles::Mode::kReplace)) {
    throw std::runtime_error(fmt::format("Can not write {}: {}", path, std::strerror(errno)));
  }
}

void MK_ConstructUtility::SaveStreamingData(std::string_view fileName, const Bytes& bytes) {
  WriteFile(FileToStreamingPath(fileName), bytes);
}

// The path is worked out before the routine exists, so a bad name throws to the caller and not
// inside the routine.
void MK_ConstructUtility::LoadPersistentData(Owner owner, std::string_view fileName, OnLoaded onDataLoaded) {
  RoutineRunner::Instance().Start(
      owner, LoadPathDataCoroutine(FileToPersistentPath(fileName), std::move(onDataLoaded)));
}

void MK_ConstructUtility::LoadSteamingData(Owner owner, std::string_view fileName, OnLoaded onDataLoaded) {
  RoutineRunner::Instance().Start(
      owner, LoadPathDataCoroutine(FileToStreamingPath(fileName), std::move(onDataLoaded)));
}

// Both parameters are taken by value, since the routine goes on after the caller's strings may be
// gone.
Routine MK_ConstructUtility::LoadPathDataCoroutine(std::string path, OnLoaded action) {
  // A desktop reads a path as it stands; only the phones' web requests want "file://" before one.
  engine::Log::Warning("LoadPathDataCoroutine = {}", path);
  co_await NextFrame();
  if (const auto bytes = FileHelper::ReadFromStreamingAsset(path)) {
    action(Bytes(bytes->begin(), bytes->end()));
    engine::Log::Warning("Load Success!!! : {}", path);
  } else {
    action(std::nullopt);
    engine::Log::Warning("Load Error : the file cannot be read While Load : {}", path);
  }
}

void MK_ConstructUtility::SafeDestroy(SceneObject* go) {
  static Ref<SceneObject> garbage_root;
  if (!go) return;
  if (!garbage_root) {
    garbage_root = Scene::Create("GarbageRoot");
    Scene::KeepAcrossScenes(garbage_root);
  }
  // Moved away from its old parent, the object is no longer met by a `FindChild` or `SetLayer`
  // there while it waits for destruction.
  go->SetParent(garbage_root);
  Scene::Destroy(go);
}

void MK_ConstructUtility::SetLayer(SceneObject& transGo, std::string_view layerName,
                                   const std::vector<std::string>& exceptLayer) {
  // An excepted object keeps its own layer, but its children are still visited.
  if (std::ranges::count(exceptLayer, transGo.Layer()) == 0) transGo.SetLayer(layerName);
  for (SceneObject* child : transGo.Children()) SetLayer(*child, layerName, exceptLayer);
}

SceneObject* MK_ConstructUtility::FindChild(SceneObject& pParent, std::string_view name) {
  if (pParent.Name() == name) return &pParent;
  for (SceneObject* child : pParent.Children()) {
    // An inactive child is skipped with everything below it. `pParent` itself is not tested, so it
    // can match while inactive.
    if (SceneObject* found = child->IsActiveSelf() ? FindChild(*child, name) : nullptr) return found;
  }
  return nullptr;
}

void MK_ConstructUtility::SetDataAs(SceneObject& thisTransform, const SceneObject& other) {
  // The parent comes first, because the local values that follow are relative to it.
  thisTransform.SetParent(other.Parent());
  thisTransform.SetLocalPosition(other.LocalPosition());
  thisTransform.SetLocalRotation(other.LocalRotation());
  thisTransform.SetLocalScale(other.LocalScale());
}

bool MK_ConstructUtility::IsAnimatorPlaying(const Animator& animator) {
  return animator.IsLooping() || animator.NormalizedTime() < 1;
}

Vec3 MK_ConstructUtility::TargetStrToPos(std::string_view targetStr) {
  const auto parts = Split(targetStr, ',');
  // Parts after the second are ignored: "3,4,9" gives (3, 4, 0), while "3" alone gives the origin.
  if (parts.size() < 2) return Vec3(0);
  const auto x = StringConverter::ParseFloat(parts[0]);
  const auto y = StringConverter::ParseFloat(parts[1]);
  return x && y ? Vec3(*x, *y, 0) : Vec3(0);
}

Rect MK_ConstructUtility::ButtonRect(int xIndex, int yIndex) {
  const Vec2 cell(ButtonWidth, ButtonHeight);
  // A negative index adds the screen's size once. On a screen 1920 wide, column -1 starts at 1920
  // - 400 = 1520 and ends at the edge.
  const Vec2 corner = cell * Vec2(xIndex, yIndex) + Screen::Size() * Vec2(xIndex < 0, yIndex < 0);
  return {corner, corner + cell};
}

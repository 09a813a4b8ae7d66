#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"
#include "foundation/prelude.h"

/// Odds and ends of the collection game: the device's time stamps, files, and scene objects.
class MK_ConstructUtility {
 public:
  using Bytes = std::vector<uint8_t>;
  /// Gets nothing when the file cannot be read.
  using OnLoaded = std::function<void(std::optional<Bytes>)>;

  static constexpr bool IsPersistantAvailableOnDevice = true;
  static constexpr float ButtonWidth = 400;
  static constexpr float ButtonHeight = 100;
  static constexpr std::string_view PointNodeKey = "PointNode:";

  // ---- Time, in Unix seconds of 64 bits, so that it goes on past 2038. Unlike `TimeUtility`, it moves with
  // the device's clock.

  static int64_t GetTimeStamp();
  /// At the last local midnight, and since then.
  static int64_t GetTimeStampDayStart();
  static int64_t GetTimeStampOfDay() { return GetTimeStamp() - GetTimeStampDayStart(); }
  /// Makes later stamps follow a server's clock.
  static void SetServerTime(int64_t serverTime);
  /// Shifts the stamps from the next start on, by a minute for each `day`.
  static void SaveDayOffset(int day);

  /// "01:02:05"
  static std::string TimeStampToStr_HourMinSec(int time);
  /// "2:05", without the hours.
  static std::string TimeStampToStr_MinSec(int timeStamp);
  /// From milliseconds: seconds and hundredths, without the minutes.
  static std::string TimeStampToStr_SecMicro(int timeStamp);

  // ---- Files. A name that would leave its folder, and a failed write, throw `std::runtime_error`.

  static bool IsPersistantAvailable() { return IsPersistantAvailableOnDevice; }
  /// In the player's data folder.
  static std::string FileToPersistentPath(std::string_view fileName);
  /// Among the loose files that lie beside the program.
  static std::string FileToStreamingPath(std::string_view fileName);
  /// Beside the program.
  static std::string AssetPathToFull(std::string_view assetPath);
  static void SavePersistentData(std::string_view fileName, const Bytes& bytes);
  static void SaveStreamingData(std::string_view fileName, const Bytes& bytes);
  /// These call back in the next frame.
  static void LoadPersistentData(Owner owner, std::string_view fileName, OnLoaded onDataLoaded);
  static void LoadSteamingData(Owner owner, std::string_view fileName, OnLoaded onDataLoaded);
  static Routine LoadPathDataCoroutine(std::string path, OnLoaded action);

  // ---- Scene objects

  /// It leaves its parent at once, and is destroyed at the end of the frame.
  static void SafeDestroy(SceneObject* go);
  /// With all its descendants, except those that are on one of `exceptLayer`.
  static void SetLayer(SceneObject& transGo, std::string_view layerName,
                       const std::vector<std::string>& exceptLayer = {});
  /// Depth first, among `pParent` itself and its active descendants.
  static SceneObject* FindChild(SceneObject& pParent, std::string_view name);
  /// Gives it the other's parent and local placing.
  static void SetDataAs(SceneObject& thisTransform, const SceneObject& other);
  static bool IsAnimatorPlaying(const Animator& animator);
  /// "x,y". Anything else is the origin.
  static Vec3 TargetStrToPos(std::string_view targetStr);
  /// A cell in a grid of debug buttons. Negative indexes count from the far edge of the screen.
  static Rect ButtonRect(int xIndex, int yIndex);

  // ---- Logging

  static void ImportentError(std::string_view error) { engine::Log::Warning("{}", error); }
  static void Log(std::string_view tag, std::string_view content) {
    engine::Log::Info("[{0}] {1}", tag, content);
  }
  static void Warning(std::string_view tag, std::string_view content) {
    engine::Log::Warning("[{0}] {1}", tag, content);
  }
  static void Error(std::string_view tag, std::string_view content) {
    engine::Log::Error("[{0}] {1}", tag, content);
  }
  static void Debug(std::string_view /*tag*/, std::string_view /*content*/) {}
  static void WriteTextFileLine(std::string_view /*path*/, std::string_view /*contents*/) {}

 private:
  static inline ThisRun<int64_t> _timeStampAdjust{0};
};

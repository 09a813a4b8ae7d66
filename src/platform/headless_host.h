#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/ports/audio.h"
#include "platform/gl_renderer.h"
#include "platform/machine.h"
#include "platform/sqlite_storage.h"

namespace platform {

/// Clocks that move only when told to. The wall clock starts on Monday, 4 January 2027, at 12:00 UTC.
class VirtualClock : public engine::Clock {
 public:
  int64_t UtcMilliseconds() const override { return wall_at_boot_ + BootMilliseconds(); }
  int64_t BootMilliseconds() const override { return steps_ * 1000 / 60; }
  int UtcOffsetSeconds(int64_t) const override { return ZoneOffsetSeconds; }

  void Step() { ++steps_; }
  void SetUtcMilliseconds(int64_t now) { wall_at_boot_ = now - BootMilliseconds(); }
  void MoveWallClock(double seconds) { wall_at_boot_ += static_cast<int64_t>(seconds * 1000); }

  int ZoneOffsetSeconds = 0;

 private:
  int64_t wall_at_boot_ = 1'799'064'000'000;
  int64_t steps_ = 0;
};

class SeededEntropy : public engine::Entropy {
 public:
  explicit SeededEntropy(uint64_t seed) : random_(seed) {}
  uint64_t NextSeed() override { return random_.Next(); }
  /// Starts this and the engine's shared generator afresh.
  void Reseed(uint64_t seed);

 private:
  engine::Random random_;
};

/// The same device on every machine. It only notes the links that it is asked to open.
class HeadlessDevice : public LinuxDevice {
 public:
  explicit HeadlessDevice(const DataFolder& folder);
  engine::DeviceFacts& EditFacts() { return facts_; }
  bool IsOnline() const override { return Online; }

  bool Online = true;
  std::vector<std::string> OpenedLinks;

 private:
  bool Open(const std::string& address) override;
};

/// A fresh folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct HeadlessOptions {
  /// Empty means a temporary one.
  std::string data_folder;
  uint64_t seed = 1;
  engine::Vec2 size{1280, 720};
  bool developer = false;
};

/// The engine with the real assets and the real store, but no window, no sound and no real time.
/// The wall clock resumes from the data folder. No scene is loaded.
class HeadlessHost {
 public:
  explicit HeadlessHost(const HeadlessOptions& options = {});
  ~HeadlessHost();

  void Step();
  /// Draws a frame as a window does, and waits until it is there: what is drawn and never finished piles up
  /// in the driver, and pictures are read ahead, sent and let go only as frames are drawn.
  void Draw();
  /// Draws the scene into a PNG file. Throws when it cannot be written.
  void SaveScreenshot(const std::string& file);

  engine::Engine& Engine() { return *engine_; }
  VirtualClock& Clock() { return clock_; }
  SeededEntropy& Entropy() { return entropy_; }
  HeadlessDevice& Device() { return device_; }
  GlRenderer& Renderer() { return renderer_; }
  const std::string& Folder() const { return folder_.Path(); }

 private:
  std::optional<TemporaryFolder> temporary_;
  DataFolder folder_;
  VirtualClock clock_;
  SeededEntropy entropy_;
  HeadlessDevice device_;
  SqliteStorage storage_;
  engine::Preferences preferences_;
  engine::Audio audio_;
  GlRenderer renderer_;
  std::optional<engine::Engine> engine_;
};

}  // namespace platform

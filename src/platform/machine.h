#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/ports/ports.h"

namespace platform {

/// The folder of the running program.
std::string ProgramFolder();
/// The authored and the built assets, which lie beside the program.
std::vector<std::string> AssetFolders();
/// "1280x720". Throws for anything else.
engine::Vec2 ParseSize(const std::string& text);

/// The folder for saves, which is this process's alone while the object lives.
class DataFolder {
 public:
  /// None means the user's usual one. Throws when the name is empty, when it cannot be made, or when another
  /// copy of the game has it.
  explicit DataFolder(const std::optional<std::string>& path);
  DataFolder(const DataFolder&) = delete;
  ~DataFolder();

  const std::string& Path() const { return path_; }
  /// The user's pictures folder, unless the data folder was chosen.
  const std::string& Pictures() const { return pictures_; }

 private:
  std::string path_;
  std::string pictures_;
  int lock_ = -1;
};

class SystemClock : public engine::Clock {
 public:
  int64_t UtcMilliseconds() const override;
  int64_t BootMilliseconds() const override;
  int UtcOffsetSeconds(int64_t utc_seconds) const override;
};

class SystemEntropy : public engine::Entropy {
 public:
  uint64_t NextSeed() override;
};

class LinuxDevice : public engine::Device {
 public:
  explicit LinuxDevice(const DataFolder& folder);

  const engine::DeviceFacts& Facts() const override { return facts_; }
  int64_t ResidentBytes() const override;
  /// The game's services are local, so they can always be reached.
  bool IsOnline() const override { return true; }

 protected:
  engine::DeviceFacts facts_;

 private:
  bool Open(const std::string& address) override;
};

}  // namespace platform

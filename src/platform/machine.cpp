/*
 * Answers the game's questions about the Linux system: where its folders are, what time it is,
 * what machine it runs on, and where fresh seeds come from. `DataFolder` comes first in use, for
 * `LinuxDevice` keeps its installation id in that folder. The helpers at the top read environment
 * variables and small text files, and give a fallback or an empty text when there is nothing to
 * read.
 */
#include "platform/machine.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/log.h"
#include "engine/ports/own_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set.
std::string Environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

std::string Home() { return Environment("HOME", "."); }

/// The rest of the file's first line that begins with `start`.
std::string LineAfter(const std::string& file, std::string_view start) {
  // A file that cannot be opened yields no lines, so it gives the same empty text as one without a
  // match.
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(start)) return line.substr(start.size());
  }
  return "";
}

std::string UsersPictures() {
  constexpr std::string_view kHome = "$HOME";
  std::string folder =
      LineAfter(Environment("XDG_CONFIG_HOME", Home() + "/.config") + "/user-dirs.dirs", "XDG_PICTURES_DIR=");
  // The value is written for a shell: `"$HOME/Images"`, quotes included, becomes `/home/me/Images`
  // when HOME is `/home/me`. Only a leading `$HOME` is replaced.
  std::erase(folder, '"');
  if (folder.starts_with(kHome)) folder.replace(0, kHome.size(), Home());
  return folder.empty() ? Home() + "/Pictures" : folder;
}

/// Made up once for each data folder, so that it says nothing of the machine.
std::string InstallationId(const std::string& folder) {
  constexpr const char* kFile = "device-id";
  std::string id = engine::OwnFiles::Read(folder, kFile).value_or("");
  // Only the first line counts, so a newline at the end does not become part of the id.
  id.erase(std::ranges::find(id, '\n'), id.end());
  if (!id.empty()) return id;
  id = fmt::format("{:016x}{:016x}", SystemEntropy().NextSeed(), SystemEntropy().NextSeed());
  engine::OwnFiles::Write(folder, kFile, id, engine::OwnFiles::Mode::kReplace);
  return id;
}

int64_t Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * int64_t{1000} + now.tv_nsec / 1'000'000;
}

}  // namespace

// The link names the running binary, so the result does not depend on the working directory.
std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::vector<std::string> AssetFolders() { return {ProgramFolder() + "/assets", ProgramFolder() + "/baked"}; }

engine::Vec2 ParseSize(const std::string& text) {
  constexpr int kSmallest = 160, kLargest = 8192;
  int width = 0, height = 0;
  char rest = 0;
  // `%c` catches anything after the size: "1280x720" fills two values and passes, "1280x720p"
  // fills three and is refused. Five digits at most keep the numbers from overflowing an int; in
  // "123456x720" the sixth digit stands where the x should, and the match ends.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2 ||
      std::min(width, height) < kSmallest || std::max(width, height) > kLargest) {
    throw std::runtime_error(fmt::format("--size takes WxH, each from {} to {}", kSmallest, kLargest));
  }
  return {width, height};
}

DataFolder::DataFolder(const std::optional<std::string>& path) {
  // An empty name is a mistake, and the usual folder holds the player's real save.
  if (path && path->empty()) throw std::invalid_argument("The data folder's name is empty");
  const std::string named =
      fs::absolute(path ? *path : Environment("XDG_DATA_HOME", Home() + "/.local/share") + "/pellwick");
  // The folder may be reached through links, as a home on another disk is; the files in it never are.
  try {
    path_ = engine::OwnFiles::Resolve(named);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("Cannot use the data folder {}: {}", named, error.what()));
  }
  // A chosen folder takes the pictures as well, so such a run leaves the user's own pictures
  // folder alone.
  pictures_ = path ? path_ : UsersPictures();
  constexpr const char* kLock = "lock";
  lock_ = engine::OwnFiles::Open(path_, kLock, engine::OwnFiles::Mode::kKeep);
  // A folder that cannot be written still lets the game start from the save that it holds.
  if (lock_ < 0 && (errno == EROFS || errno == EACCES)) {
    // `flock` works on a descriptor opened for reading too, so an existing lock file still keeps a
    // second copy out.
    lock_ = engine::OwnFiles::Open(path_, kLock, engine::OwnFiles::Mode::kRead);
    // There is no lock file and none can be made: the game goes on without a lock, and `lock_`
    // stays negative, so the destructor closes nothing.
    if (lock_ < 0 && errno == ENOENT) return;
  }
  if (lock_ < 0)
    throw std::runtime_error(fmt::format("Cannot use the data folder {}: {}", path_, std::strerror(errno)));
  // LOCK_NB answers at once instead of waiting for the other copy. The kernel lets the lock go
  // when the process ends, even by a crash, so a lock file left behind blocks nobody.
  if (flock(lock_, LOCK_EX | LOCK_NB) == 0) return;
  // The destructor does not run for an object whose constructor throws, so the descriptor is
  // closed here.
  close(lock_);
  throw std::runtime_error("Another copy of the game is using " + path_);
}

DataFolder::~DataFolder() {
  if (lock_ >= 0) close(lock_);
}

int64_t SystemClock::UtcMilliseconds() const { return Milliseconds(CLOCK_REALTIME); }

// This clock also counts the time that the machine sleeps, and setting the wall clock does not
// move it.
int64_t SystemClock::BootMilliseconds() const { return Milliseconds(CLOCK_BOOTTIME); }

int SystemClock::UtcOffsetSeconds(int64_t utc_seconds) const {
  // The offset is the one in force at that moment, not now: in Berlin 3600 for a time in January
  // and 7200 for one in July.
  const time_t moment = utc_seconds;
  tm local{};
  return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

uint64_t SystemEntropy::NextSeed() {
  std::random_device source;
  // The source gives 32 bits at a time; the first half is widened before the shift, or its bits
  // would be lost.
  return uint64_t{source()} << 32 | source();
}

LinuxDevice::LinuxDevice(const DataFolder& folder) {
  utsname system{};
  uname(&system);
  facts_.id = InstallationId(folder.Path());
  facts_.model = system.machine;
  facts_.operating_system = fmt::format("{} {}", system.sysname, system.release);
  facts_.memory_mb = SDL_GetSystemRAM();
  facts_.processor_count = SDL_GetCPUCount();
  // `atoi` skips the blank and stops at the point, so " 2995.200" gives 2995. Where the kernel
  // lists no such line, the result is 0.
  facts_.processor_mhz = std::atoi(LineAfter("/proc/cpuinfo", "cpu MHz\t\t:").c_str());
  facts_.data_folder = folder.Path();
  facts_.pictures_folder = folder.Pictures();
  // "de_AT.UTF-8" gives "de" and "AT". "C" is too short and "C.UTF-8" has no underscore in third
  // place, so both leave the defaults.
  if (const std::string locale = Environment("LANG", ""); locale.size() >= 5 && locale[2] == '_') {
    facts_.language = locale.substr(0, 2);
    facts_.country = locale.substr(3, 2);
  }
}

int64_t LinuxDevice::ResidentBytes() const {
  // The kernel gives units of 1024 bytes: "123456 kB" is 126,418,944 bytes. The number is read up
  // to the blank before the unit.
  return std::atoll(LineAfter("/proc/self/status", "VmRSS:").c_str()) * 1024;
}

// SDL starts the system's opener with the address as one argument, without a shell.
bool LinuxDevice::Open(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace platform

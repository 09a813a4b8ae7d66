/*
 * Sets the soft limit on the process's data for the life of an object, and reads the amount in use
 * from `/proc`.
 */
#include "drive/memory_wall.h"

#include <fstream>
#include <string>

namespace drive {

bool MemoryWall::Stands() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

MemoryWall::MemoryWall(long megabytes) {
  if (!Stands() || getrlimit(RLIMIT_DATA, &before_) != 0) return;
  rlimit wall = before_;
  wall.rlim_cur = static_cast<rlim_t>(megabytes) << 20;
  // `setrlimit` refuses a soft limit above the hard one.
  if (before_.rlim_max != RLIM_INFINITY && wall.rlim_cur > before_.rlim_max) wall.rlim_cur = before_.rlim_max;
  raised_ = setrlimit(RLIMIT_DATA, &wall) == 0;
}

MemoryWall::~MemoryWall() {
  if (raised_) setrlimit(RLIMIT_DATA, &before_);
}

long DataMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel counts in kB: `VmData: 2048 kB` gives 2.
    if (line.starts_with("VmData:")) return std::stol(line.substr(7)) / 1024;
  }
  return 0;
}

}  // namespace drive

#pragma once

#include <sys/resource.h>

namespace drive {

/// What the process may hold of its own data (its heap and what it maps for itself), for as long as the wall
/// stands: past it, an allocation fails with `std::bad_alloc`. A check between frames sees memory only once
/// the frame has ended; one that runs away within a frame can take the machine's memory before then.
class MemoryWall {
 public:
  /// Nothing is held back under a sanitizer, whose shadows are mapped data far larger than the game.
  explicit MemoryWall(long megabytes);
  ~MemoryWall();
  MemoryWall(const MemoryWall&) = delete;
  MemoryWall& operator=(const MemoryWall&) = delete;

  /// Whether a wall stands in this build.
  static bool Stands();

 private:
  rlimit before_{};
  bool raised_ = false;
};

/// The process's data now, in megabytes.
long DataMegabytes();

}  // namespace drive

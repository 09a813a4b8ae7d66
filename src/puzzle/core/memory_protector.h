#pragma once

#include <optional>
#include <string_view>

#include "foundation/prelude.h"
#include "foundation/singleton.h"

/// Watches the log, during a level, for an allocator that has overflowed.
class MK_PuzzleMemoryProtector final : public SimpleSingleton<MK_PuzzleMemoryProtector> {
 public:
  static constexpr std::string_view LOG = "Overflow in memory allocator";

  void StartCheckLog();
  void StopCheckLog();
  void CheckLog(std::string_view logString, LogLevel type);
  void Reset() { MemoryOverflow = false; }

  bool MemoryOverflow = false;

 private:
  std::optional<int> hook_;
};

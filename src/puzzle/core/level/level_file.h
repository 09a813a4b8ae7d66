#pragma once

#include <stdexcept>
#include <string_view>

#include "puzzle/core/level/level_data.h"

/// Why a level cannot be played.
class LevelError : public std::runtime_error {
 public:
  template <class... Args>
  explicit LevelError(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Reads a level file, as docs/levels.md describes it. Throws `LevelError`, naming the line.
MK_GameData ParseLevel(std::string_view text);

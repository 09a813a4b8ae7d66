#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"

namespace platform {

struct WindowOptions {
  /// Empty means the user's usual one.
  /// None for the user's usual one.
  std::optional<std::string> data_folder;
  engine::Vec2 size{1280, 720};
  bool fullscreen = false;
  bool developer = false;
};

/// Plays the game from its first scene until the window is closed. Throws when it cannot start.
void RunInWindow(const WindowOptions& options);

}  // namespace platform

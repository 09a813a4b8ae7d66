#pragma once

#include <string_view>

namespace engine {

struct Texture;

/// The player's pictures. An album is a folder in the one that the device names.
class Gallery {
 public:
  /// Saves a PNG. A file of that name is never replaced: the photo takes "NAME-2.png", and so on. False,
  /// and a warning in the log, when that is refused.
  static bool SaveImage(const Texture& picture, std::string_view album, std::string_view file_name);
};

}  // namespace engine

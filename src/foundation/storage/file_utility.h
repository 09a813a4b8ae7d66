#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "foundation/prelude.h"

/// What is not reported as false or as none, such as a full disk, is thrown.
struct FileHelper {
  /// Whether the name, joined to a folder, names something inside it.
  static bool StaysInFolder(std::string_view name);
  /// False, with a warning, when the source is missing or the target may not be overwritten.
  static bool CopyFile(const std::string& oldPath, const std::string& newPath, bool overwrite);
  /// Gives the joined path.
  static std::string CreateFolder(const std::string& path, const std::string& FolderName);
  /// False when the old file is missing or the new name is taken.
  static bool RenameFile(const std::string& oldpath, const std::string& newpath);
  /// The file's bytes.
  static std::optional<std::string> ReadFromStreamingAsset(const std::string& path);
};

/// PNG files.
struct TextureUtility {
  static void SaveTexture(const std::string& path, const Texture& tex);
  /// Null when the file is missing; blank and 32 x 32 when it holds no whole PNG header.
  static std::shared_ptr<Texture> LoadTexture(const std::string& path);
};

/*
 * Wraps filesystem and stream calls for files on disk, and takes a PNG's size from its header.
 * Texture loading reads through ReadFromStreamingAsset, so a missing or unreadable file ends as
 * null there. Filesystem calls made without an error code throw when they fail.
 */
#include "foundation/storage/file_utility.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"

namespace fs = std::filesystem;

namespace {

// The bytes 00 00 01 00 give 256. A set top bit gives a negative number, which LoadTexture turns
// away along with 0.
int BigEndianAt(std::string_view bytes, size_t offset) {
  unsigned value = 0;
  for (const unsigned char byte : bytes.substr(offset, 4)) value = value << 8 | byte;
  return static_cast<int>(value);
}

}  // namespace

bool FileHelper::StaysInFolder(std::string_view name) {
  // Whole components are compared, so "a..b" passes and "a/../b" does not. Joining an absolute
  // name would replace the folder.
  const fs::path path(name);
  return !path.empty() && path.is_relative() && std::ranges::count(path, fs::path("..")) == 0;
}

bool FileHelper::CopyFile(const std::string& oldPath, const std::string& newPath, bool overwrite) {
  if (!fs::exists(oldPath) || (!overwrite && fs::exists(newPath))) {
    Log::Warning("File is already existed. Can not copy");
    return false;
  }
  return fs::copy_file(oldPath, newPath, fs::copy_options::overwrite_existing);
}

std::string FileHelper::CreateFolder(const std::string& path, const std::string& FolderName) {
  const fs::path folder = fs::path(path) / FolderName;
  fs::create_directories(folder);
  return folder;
}

bool FileHelper::RenameFile(const std::string& oldpath, const std::string& newpath) {
  if (!fs::exists(oldpath) || fs::exists(newpath)) return false;
  fs::rename(oldpath, newpath);
  return true;
}

std::optional<std::string> FileHelper::ReadFromStreamingAsset(const std::string& path) {
  if (std::error_code unreachable; !fs::is_regular_file(path, unreachable)) return std::nullopt;
  std::string bytes(fs::file_size(path), '\0');
  // A read shorter than the measured size fails the stream, so partial bytes are dropped. An empty
  // file gives an empty string, not none.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    Log::Warning("ReadFromStreamingAsset Error: cannot read path = {}", path);
    return std::nullopt;
  }
  return bytes;
}

void TextureUtility::SaveTexture(const std::string& path, const Texture& tex) {
  const std::string png = Ports::renderer->EncodePng(tex);
  // The flush comes before the test, so a write that fails late still throws.
  if (!(std::ofstream(path, std::ios::binary) << png << std::flush))
    throw std::runtime_error("cannot write " + path);
}

std::shared_ptr<Texture> TextureUtility::LoadTexture(const std::string& path) {
  constexpr int kFirstSize = 32;
  constexpr size_t kWidthAt = 16;
  constexpr size_t kHeightAt = 20;
  const std::optional<std::string> png = FileHelper::ReadFromStreamingAsset(path);
  if (!png) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = kFirstSize;
  // A file that holds no whole PNG header leaves the texture as it was made, blank.
  const bool whole_header =
      png->starts_with("\x89PNG\r\n\x1a\n") && png->size() >= kHeightAt + 4 && png->substr(12, 4) == "IHDR";
  // The header test runs first, which keeps both reads inside the bytes: the height ends at byte
  // 24.
  if (!whole_header || BigEndianAt(*png, kWidthAt) <= 0 || BigEndianAt(*png, kHeightAt) <= 0) {
    texture->pixels.assign(size_t{kFirstSize} * kFirstSize * 4, 0);
    return texture;
  }
  // Only the path and the size are recorded; no pixels are decoded here.
  texture->file = path;
  texture->width = BigEndianAt(*png, kWidthAt);
  texture->height = BigEndianAt(*png, kHeightAt);
  return texture;
}

#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// What an archive may unpack to, counted as it is read: a small archive can stand for a huge one.
struct UnpackLimits {
  size_t entry = 64 << 20;
  size_t whole = 256 << 20;
};

/// Zip archives. Levels run from 0 (stored) to 9. What is not reported as false is thrown.
class MK_ZipHelper {
 public:
  using Path = std::filesystem::path;
  struct Entry {
    std::string name;
    std::string bytes;
  };
  using Limits = UnpackLimits;

  /// Everything in an archive that is held in memory, in its order.
  static std::vector<Entry> ReadEntries(std::span<const char> data, Limits limits = {});
  /// An entry that would leave the folder is logged, and not written. Past the limits, unpacking stops.
  static void UnZip(std::span<const char> data, const Path& ZipedFolder, Limits limits = {});
  /// Nothing happens when the file is missing.
  static void UnZip(const Path& FileToUpZip, const Path& ZipedFolder);

  /// A file or a folder. False when it is neither.
  static bool Zip(const Path& FileToZip, const Path& ZipedFile, int level);
  static bool ZipFileDictory(const Path& FolderToZip, const Path& ZipedFile, int level);
  static bool ZipFile(const Path& FileToZip, const Path& ZipedFile, int level);
  /// Without their folders.
  static void ZipFiles(const Path& destFile, const std::vector<Path>& srcFiles);
};

/// The gzip format. A broken stream is thrown.
struct ZipUtil {
  static std::string GZipCompress(std::string_view bytes);
  static std::string GZipDecompress(std::string_view bytes);
};

/// `name` within `folder`. None for a name from outside that is absolute, or that leaves the folder.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder, std::string name);
/// Makes the folder too. Throws when it cannot write all of it.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

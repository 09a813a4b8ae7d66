#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/update/game_version.h"
#include "foundation/storage/csv_reader.h"

/// The files of a content update. Each has the same name on the server and in the player's data folder.
struct HotUpdateConstant {
  static constexpr const char* REVISION_FILE_NAME = "revision.txt";
  static constexpr const char* BUNDLE_VERSIONS_FILE_NAME = "bundleVersions.txt";
  /// A sheet of `HotUpdatePatchData`.
  static constexpr const char* MANIFEST_FILE_NAME = "manifest.txt";

  static std::string BUNDLE_VERSIONS_FILE_PATH();
  /// The server's folder, ending in "/Android/". It is a setting in the asset "Config/ContentUpdate", and
  /// empty while the game has no server.
  static std::string PATCH_URL_ROOT();
};

/// A row that describes one downloadable archive of patches.
struct HotUpdateVersionFileData final : DravoUtils::CSVData {
  void ParseData(int64_t index, int fieldCount, Cells headers, Cells values) override;

  GameVersion baseVersion;
  GameVersion newVersion;
  int requirement = 0;
  /// Below the server's folder.
  std::string path;
  /// Of the archive, in lower-case hex.
  std::string md5;
};

/// Reads the update's plain-text files, whose fields are separated by single spaces.
/// A missing field, like a failed write, throws `std::runtime_error`.
namespace UpdateFiles {

struct ServerRevision {
  int revision;
  bool force;

  bool operator==(const ServerRevision&) const = default;
};

struct BundleVersion {
  std::string name;
  int version;

  bool operator==(const BundleVersion&) const = default;
};

/// From "7 True". Nothing when a field is not what it should be.
std::optional<ServerRevision> ParseServerRevision(std::string_view text);

/// One from each line such as "dolls unused 3", up to the first empty line. It also throws for a version
/// that is no number, and for a name that would leave the data folder.
std::vector<BundleVersion> ParseBundleVersions(std::string_view text);

// A missing or unreadable revision is 0.
int LoadShippedRevision();
int LoadLocalRevision();
void SaveLocalRevision(int revision);

}  // namespace UpdateFiles

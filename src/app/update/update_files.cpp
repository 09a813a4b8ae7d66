/*
 * Parses the texts that steer a content update and loads or saves the revision numbers. The
 * update's steps compare these results to decide what to fetch. Malformed input either gives
 * nothing or throws, depending on the field.
 */
#include "app/update/update_files.h"

#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "foundation/storage/file_utility.h"
#include "foundation/utility/construct_utility.h"

namespace {

struct UpdateSettings {
  std::string PatchUrlRoot;

  REFLECT(UpdateSettings, (), PatchUrlRoot)
};

std::string TextOf(const std::string& file) { return FileHelper::ReadFromStreamingAsset(file).value_or(""); }

UpdateFiles::BundleVersion ParseBundleLine(std::string_view line) {
  const auto fields = Split(line, ' ');
  const auto version = fields.size() > 2 ? StringConverter::ParseInt(fields[2]) : std::nullopt;
  // "dolls unused 3" gives dolls at version 3. With fewer than three fields there is no version,
  // and the line is refused.
  if (!version || !FileHelper::StaysInFolder(fields[0]))
    throw std::runtime_error(fmt::format("Not a bundle and its version: {}", line));
  return {std::string(fields[0]), *version};
}

}  // namespace

std::string HotUpdateConstant::BUNDLE_VERSIONS_FILE_PATH() {
  return MK_ConstructUtility::FileToPersistentPath(BUNDLE_VERSIONS_FILE_NAME);
}

std::string HotUpdateConstant::PATCH_URL_ROOT() {
  // Read anew at each call. The root stays empty if the record sets none, and the update then
  // finishes at once.
  UpdateSettings settings;
  Assets::LoadRecord("Config/ContentUpdate", settings);
  return settings.PatchUrlRoot;
}

void HotUpdateVersionFileData::ParseData(int64_t /*index*/, int /*fieldCount*/, Cells headers, Cells values) {
  baseVersion = GameVersion::Parse(ReadString("CurVer", headers, values));
  newVersion = GameVersion::Parse(ReadString("NewVer", headers, values));
  requirement = ReadInt("Req", headers, values);
  path = ReadString("Path", headers, values);
  md5 = ReadString("MD5", headers, values);
}

namespace UpdateFiles {

std::optional<ServerRevision> ParseServerRevision(std::string_view text) {
  const auto fields = Split(text, ' ');
  const auto revision = StringConverter::ParseInt(fields[0]);
  if (!revision) return std::nullopt;
  // "7" alone throws, while "x True" and "7 maybe" give nothing.
  if (fields.size() < 2) throw std::runtime_error("The revision lacks its force flag");
  const auto force = StringConverter::ParseBool(fields[1]);
  if (!force) return std::nullopt;
  return ServerRevision{*revision, *force};
}

std::vector<BundleVersion> ParseBundleVersions(std::string_view text) {
  std::vector<BundleVersion> bundles;
  for (const std::string_view line : Split(text, '\n')) {
    // A blank line with a Windows ending leaves "\r" after the split, and ends the list too.
    if (line.empty() || line == "\r") break;
    bundles.push_back(ParseBundleLine(line));
  }
  return bundles;
}

int LoadShippedRevision() {
  const std::string text =
      TextOf(MK_ConstructUtility::FileToStreamingPath(HotUpdateConstant::REVISION_FILE_NAME));
  // The shipped file may carry a force flag after the number, so only the first field is read.
  return StringConverter::StringToInt(Split(text, ' ')[0]);
}

int LoadLocalRevision() {
  // The local file holds the number alone, as SaveLocalRevision writes it.
  return StringConverter::StringToInt(
      TextOf(MK_ConstructUtility::FileToPersistentPath(HotUpdateConstant::REVISION_FILE_NAME)));
}

void SaveLocalRevision(int revision) {
  const std::string text = std::to_string(revision);
  MK_ConstructUtility::SavePersistentData(HotUpdateConstant::REVISION_FILE_NAME, {text.begin(), text.end()});
}

}  // namespace UpdateFiles

/*
 * Finds a version in free text, and turns it into text, a folder of patches and a number. Parse
 * does the reading, also for the build's own version, and ToString gives the folder its name.
 */
#include "app/update/game_version.h"

#include <regex>

#include "engine/engine.h"
#include "foundation/storage/string_converter.h"
#include "foundation/utility/construct_utility.h"

namespace {

constexpr const char* REGEX_WITH_UPDATE_VERSION = R"((\d+).(\d+).(\d+))";
constexpr const char* REGEX_WITHOUT_UPDATE_VERSION = R"((\d+).(\d+))";
/// The text may come from a server, and the matcher's stack grows with it.
constexpr size_t kLongestText = 256;

}  // namespace

GameVersion GameVersion::Parse(std::string_view text) {
  if (text.size() > kLongestText) return {};
  std::match_results<std::string_view::const_iterator> groups;
  const auto finds = [&](const char* pattern) {
    return std::regex_search(text.begin(), text.end(), groups, std::regex(pattern));
  };
  // The longer pattern goes first, as the shorter one would also match "1.2.3" and lose the 3.
  if (!finds(REGEX_WITH_UPDATE_VERSION) && !finds(REGEX_WITHOUT_UPDATE_VERSION)) return {};

  const auto number = [&](int group) {
    // For "1.2" there is no third group, which reads as unmatched and gives 1.2.0.
    return groups[group].matched ? StringConverter::ParseInt(groups.str(group)) : 0;
  };
  const auto main = number(1), minor = number(2), update = number(3);
  return main && minor && update ? GameVersion{*main, *minor, *update} : GameVersion();
}

GameVersion GameVersion::InitFromUserData() { return Parse(Engine::Version()); }

std::string GameVersion::ToString() const {
  return fmt::format("{0}.{1}.{2}", MainVersion, MinorVersion, UpdateVersion);
}

std::string GameVersion::GetPatchFolder() const {
  return MK_ConstructUtility::FileToPersistentPath(ToString());
}

int GameVersion::GetHashCode() const {
  // 1.2.3 gives 10203. Versions can share a number: 1.0.100 and 1.1.0 both give 10100.
  return static_cast<int>(MainVersion * int64_t{10000} + MinorVersion * int64_t{100} + UpdateVersion);
}

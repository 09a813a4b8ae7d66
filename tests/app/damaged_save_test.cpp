// A save made by playing, damaged in one place, and the whole game played on it.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/storage/player_prefs.h"
#include "support/engine_test.h"

namespace {

struct Damage {
  const char* name;
  const char* key;           ///< the plain key
  const char* value;         ///< the plain value that takes its place
  const char* place;         ///< what the log line must name
  const char* then = "win";  ///< how the game goes on after a box
};

constexpr char kLevel[] = "_TYPE_INT__MK_UserInfo__Level";
constexpr char kItems[] = "_ListTorvik.Construct.UserItemData__MK_UserInfo__ItemDataList";

const Damage kDamages[] = {
    {"LevelNotANumber", kLevel, "seven", kLevel},
    {"LevelFarAhead", kLevel, "100000", "MK_UserInfo__Level holds 100000",
     "tap BottomRight/Play\nuntil UICompleteAllLevelForm"},
    {"LevelBelowOne", kLevel, "-4", "MK_UserInfo__Level holds -4"},
    {"ItemsNotJson", kItems, "[{\"itemId\": 30002,", kItems},
    {"ItemsOfTheWrongType", kItems, "{\"itemId\": \"coins\"}", kItems},
    {"CoinsBelowZero", kItems, "[{\"itemId\": 30002, \"quantity\": -500}]", "(item 30002) holds -500"},
};

/// Plays a script in a new process, and gives the error lines of its log. It must end well.
std::vector<std::string> ErrorsOfAGame(const std::string& script, const drive::Options& options) {
  const platform::TemporaryFolder scratch;
  const std::string log = scratch.Path() + "/game.log";
  fflush(stderr);
  const int kept = dup(STDERR_FILENO);
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(file, STDERR_FILENO);
  const int exit_code = drive::RunInNewProcess(script, options);
  dup2(kept, STDERR_FILENO);
  close(file);
  close(kept);
  EXPECT_EQ(exit_code, 0) << "the game did not go on";
  std::vector<std::string> errors;
  std::ifstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("error:") || line.starts_with("pellwick-drive:")) errors.push_back(line);
  }
  return errors;
}

class DamagedSave : public testing::TestWithParam<Damage> {
 protected:
  DamagedSave() {
    options_.data_folder = folder_.Path();
    EXPECT_EQ(drive::RunInNewProcess("home\nwin\nhome\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n",
                                     options_),
              0);
  }

  /// Stores `value` under `key` as the game stores it, then plays on in a new process, through a box and a
  /// level. Gives the error lines of its log; an error that names the place of the damage is expected.
  std::vector<std::string> PlayOn(const std::string& key, const std::string& value) {
    {
      drive::Options no_game = options_;
      no_game.load_first_scene = false;
      drive::Driver store(no_game);
      DravoUtils::EncryPlayerPrefs::SetString(key, value);
      store.Step();
    }
    const std::string script = fmt::format(
        "allow-error {}\nhome\ngrant coins 300\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n"
        "tap Collect\nwait 1\nhome\n{}\n",
        GetParam().place, GetParam().then);
    return ErrorsOfAGame(script, options_);
  }

  const platform::TemporaryFolder folder_;
  drive::Options options_;
};

TEST_P(DamagedSave, GivesOneLineNamingThePlaceAndTheGameGoesOn) {
  const std::vector<std::string> errors = PlayOn(GetParam().key, GetParam().value);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().place));
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedSave, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TruncatedSave, IsMovedAsideForTheCopyOfTheLastGoodStart) {
  const platform::TemporaryFolder folder;
  drive::Options options;
  options.data_folder = folder.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\n", options), 0);
  // This start keeps a copy of the save with the level won.
  ASSERT_EQ(drive::RunInNewProcess("home\n", options), 0);
  const std::string save = folder.Path() + "/prefs.db";
  std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);

  const std::vector<std::string> errors =
      ErrorsOfAGame("allow-error prefs.db is damaged\nhome\nexpect level 2\nwin\nexpect level 3\n", options);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(errors[0], testing::HasSubstr(save + " is damaged"));
  EXPECT_TRUE(std::filesystem::exists(save + ".damaged-1"));
}

}  // namespace

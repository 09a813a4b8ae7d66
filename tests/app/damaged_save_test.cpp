// A save made by playing, damaged in one place, and the whole game played on it.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "foundation/crypto/ciphers.h"
#include "foundation/storage/player_prefs.h"
#include "platform/sqlite_storage.h"
#include "support/engine_test.h"

namespace {

// A case names one stored value, what replaces it, and the text its log line must hold. `place` is
// used twice: PlayOn puts it behind `allow-error` in the script, and the test looks for it in the
// logged line, so it has to stay one line of text.
struct Damage {
  const char* name;
  const char* key;           ///< the plain key
  const char* value;         ///< the plain value that takes its place
  const char* place;         ///< what the log line must name
  // This becomes the last line of PlayOn's script, so it has to be a command that the drive script
  // knows. A case that leaves it out wins a level.
  const char* then = "win";  ///< how the game goes on after a box
};

constexpr char kLevel[] = "_TYPE_INT__MK_UserInfo__Level";
constexpr char kItems[] = "_ListTorvik.Construct.UserItemData__MK_UserInfo__ItemDataList";

// A value that does not read as its type (`seven`, the list cut off, the object where a list
// belongs) is named by its whole key. One that reads but is out of range is named by what it
// holds, such as `MK_UserInfo__Level holds 100000`, so those cases check the number found too.
const Damage kDamages[] = {
    {"LevelNotANumber", kLevel, "seven", kLevel},
    {"LevelFarAhead", kLevel, "100000", "MK_UserInfo__Level holds 100000"},
    {"LevelBelowOne", kLevel, "-4", "MK_UserInfo__Level holds -4"},
    {"ItemsNotJson", kItems, "[{\"itemId\": 30002,", kItems},
    {"ItemsOfTheWrongType", kItems, "{\"itemId\": \"coins\"}", kItems},
    {"CoinsBelowZero", kItems,
     "[{\"itemId\": 30002, \"quantity\": -500}, {\"itemId\": 30001, \"quantity\": 5}]",
     "(item 30002) holds -500"},
};

/// The folder as the game reaches it, and names it: with no link on the way.
std::string Resolved(const platform::TemporaryFolder& folder) {
  // `canonical` throws for a path that does not exist, so the folder must still be there. Log
  // lines spell out the resolved path, and a test that built its expected text from
  // `folder.Path()` would fail wherever the temporary folder is reached through a link.
  return std::filesystem::canonical(folder.Path()).string();
}

/// Plays a script in a new process, and gives the error lines of its log. It must end well.
std::vector<std::string> ErrorsOfAGame(const std::string& script, const drive::Options& options) {
  // The log is caught by pointing descriptor 2 of this process at a file, which the new process
  // inherits. The folder is declared first and so is removed last, after the log has been read and
  // closed.
  const platform::TemporaryFolder scratch;
  const std::string log = scratch.Path() + "/game.log";
  // Text that is still buffered would otherwise be written after the switch and land in the game's
  // log.
  fflush(stderr);
  // A second descriptor for the real stderr, without which it could not be put back after `dup2`
  // closes descriptor 2.
  const int kept = dup(STDERR_FILENO);
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(file, STDERR_FILENO);
  const int exit_code = drive::RunInNewProcess(script, options);
  // Put back before the check below, so that what this process writes to stderr from here on goes
  // where it went before.
  dup2(kept, STDERR_FILENO);
  close(file);
  close(kept);
  EXPECT_EQ(exit_code, 0) << "the game did not go on";
  std::vector<std::string> errors;
  std::ifstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // Other lines of the log are passed over, so the tests count just the errors of the game and
    // those of the driver that plays it. An empty result means that neither logged one.
    if (line.starts_with("error:") || line.starts_with("pellwick-drive:")) errors.push_back(line);
  }
  return errors;
}

// The constructor plays the game once per case, so a case has a folder and a save of its own, and
// what it damages cannot reach another case.
class DamagedSave : public testing::TestWithParam<Damage> {
 protected:
  DamagedSave() {
    options_.data_folder = folder_.Path();
    // The play runs in a process that has ended by the time the test body starts, so the body can
    // open the same store in this process.
    EXPECT_EQ(drive::RunInNewProcess("home\nwin\nhome\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n",
                                     options_),
              0);
  }

  /// Stores `value` under `key` as the game stores it, then plays on in a new process, through a box and a
  /// level. Gives the error lines of its log; an error that names the place of the damage is expected.
  std::vector<std::string> PlayOn(const std::string& key, const std::string& value) {
    {
      // The inner scope ends this driver before the game is played on. Otherwise two processes
      // would hold the same store, and the game could start before the damaged value is in the
      // file. With `load_first_scene` off, the store is opened without a game that might read or
      // save over the value.
      drive::Options no_game = options_;
      no_game.load_first_scene = false;
      drive::Driver store(no_game);
      DravoUtils::EncryPlayerPrefs::SetString(key, value);
      store.Step();
    }
    // `allow-error` comes first, since the damage is met when the game starts. The coins granted
    // before the purchase mean that it does not rest only on the coins the damage left, which
    // matters for the cases that spoil the list of items.
    const std::string script = fmt::format(
        "allow-error {}\nhome\ngrant coins 300\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n"
        "tap Collect\nwait 1\nhome\n{}\n",
        GetParam().place, GetParam().then);
    // The count of lines is left to the caller. ErrorsOfAGame itself checks that the process ended
    // with 0, which is what shows that the game went on through the box and the level.
    return ErrorsOfAGame(script, options_);
  }

  const platform::TemporaryFolder folder_;
  drive::Options options_;
};

TEST_P(DamagedSave, GivesOneLineNamingThePlaceAndTheGameGoesOn) {
  const std::vector<std::string> errors = PlayOn(GetParam().key, GetParam().value);
  // ASSERT and not EXPECT, because the next line reads `errors[0]`, which is undefined on an empty
  // vector. The count also catches one piece of damage that is reported twice.
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().place));
}

// The case's name ends the test's name, as in `/LevelFarAhead`. GoogleTest takes only letters,
// digits and underscores there, and no name twice in a suite.
INSTANTIATE_TEST_SUITE_P(Values, DamagedSave, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a start finds of the player's progress.
constexpr char kProgress[] =
    "home\nexpect level 2\nexpect coins 414\nexpect lives 5\nexpect dolls 2\nexpect items 3\n";

/// A level won and a box bought, then a start that leaves the copy of the last good one.
void PlayAWinAndABox(const drive::Options& options) {
  // This script is the source of the numbers in `kProgress`: the level won leads to level 2, and
  // 414 coins are left after the box. Without `restart` there would be no second start, and so no
  // copy with this progress for the later tests to fall back on. A change to the script has to be
  // followed in `kProgress` and `kCoins`.
  EXPECT_EQ(drive::RunInNewProcess("home\nwin\nhome\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n"
                                   "tap Collect\nwait 1\nrestart\nhome\n",
                                   options),
            0);
}

// `field` is either `all` or the tail of a key without its type prefix, such as
// `MK_DollsInfo__Dolls` for the row `_ListTorvik.Construct.DollArchiveData__MK_DollsInfo__Dolls`.
struct Spoilt {
  const char* name;
  const char* field;  ///< what `damage-save` damages
  size_t errors;      ///< one for each stored field
};

class DamagedValues : public testing::TestWithParam<Spoilt> {
 protected:
  DamagedValues() {
    options_.data_folder = folder_.Path();
    PlayAWinAndABox(options_);
  }

  // Inside this class the name hides the struct `Damage` above. The driver is a temporary that
  // ends with the statement, so the store is let go before the caller reads, renames or plays on
  // the file.
  void Damage(const std::string& field) {
    drive::Options no_game = options_;
    no_game.load_first_scene = false;
    drive::Driver(no_game).Run("damage-save " + field);
  }

  /// What the store file `name` holds.
  engine::Preferences::Values Read(const std::string& name) {
    // SqliteStorage is given a folder and not a file, so the file is copied under the name
    // `prefs.db` into a folder of its own. In this way copies and files set aside can be read too,
    // and opening them changes nothing in the folder under test. `copy_file` throws if there is no
    // such file, which fails the test.
    const platform::TemporaryFolder scratch;
    std::filesystem::copy_file(folder_.Path() + "/" + name, scratch.Path() + "/prefs.db");
    return platform::SqliteStorage(scratch.Path()).Load();
  }

  const platform::TemporaryFolder folder_;
  drive::Options options_;
};

TEST_P(DamagedValues, AreTakenFromTheLastGoodCopyAndTheStartAfterStillHasThem) {
  // Both states are read before the game runs, the copy before the damage and the save after it.
  // The start that follows mends the save, and later nothing would be left to compare with.
  const auto good_copy = Read("prefs.db.last-good");
  Damage(GetParam().field);
  const auto damaged = Read("prefs.db");

  const std::vector<std::string> errors =
      ErrorsOfAGame(std::string("allow-error and is taken from the last good copy\n") + kProgress, options_);
  // The count has to be checked by itself, because the `Each` below holds for an empty list as
  // well.
  EXPECT_EQ(errors.size(), GetParam().errors) << testing::PrintToString(errors);
  EXPECT_THAT(errors, testing::Each(testing::HasSubstr("and is taken from the last good copy")));
  EXPECT_TRUE(Read("prefs.db.last-good") == good_copy) << "the damaged start replaced the last good copy";
  EXPECT_TRUE(Read("prefs.db.damaged-1") == damaged) << "the damaged values were not kept aside";

  // This script has no `allow-error`, and the list must be empty: the values taken from the copy
  // were written back to the save, and were not just used for one run.
  EXPECT_THAT(ErrorsOfAGame(kProgress, options_), testing::IsEmpty());
  EXPECT_FALSE(Read("prefs.db.last-good") == good_copy) << "a good start leaves a copy again";
}

// The 66 can be followed in `kRows`. Of its 74 rows, 72 begin with an underscore, and among these
// are six pairs of `_highBits` and `_lowBits`. A pair is one field and gives one line, so 72 - 6 =
// 66. A new saved field changes this number as well as the table.
INSTANTIATE_TEST_SUITE_P(Fields, DamagedValues,
                         testing::Values(Spoilt{"Every", "all", 66},
                                         Spoilt{"Dolls", "MK_DollsInfo__Dolls", 1},
                                         Spoilt{"Items", "MK_UserInfo__ItemDataList", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F on a fixture that takes parameters: it uses the constructor, `Damage` and `Read`, but it
// has no parameter, so nothing called from here may use GetParam().
TEST_F(DamagedValues, BadInTheCopyTooReadAsTheirDefaultAndAreForgotten) {
  // Every start saves the level again; the music's volume is saved only when the player moves it.
  const auto damage = [&] {
    Damage("MK_UserInfo__Level");
    Damage("MK_UserSetting__MusicVolume");
  };
  // `damage-save` works on the file named `prefs.db`, so the copy has to take that name for a
  // while. The damaged save steps aside as `good.db`, the copy moves in and is damaged in the same
  // two fields, and then both go back to their places. After this, neither file has a readable
  // level or volume.
  damage();
  std::filesystem::rename(folder_.Path() + "/prefs.db", folder_.Path() + "/good.db");
  std::filesystem::rename(folder_.Path() + "/prefs.db.last-good", folder_.Path() + "/prefs.db");
  damage();
  std::filesystem::rename(folder_.Path() + "/prefs.db", folder_.Path() + "/prefs.db.last-good");
  std::filesystem::rename(folder_.Path() + "/good.db", folder_.Path() + "/prefs.db");

  const std::vector<std::string> errors =
      ErrorsOfAGame("allow-error is damaged: \nhome\nexpect level 1\nexpect coins 414\n", options_);
  // Exactly these two lines, in either order. With no copy to take a value from, the message runs
  // on after a colon, where a value that is mended reads `is damaged (...), and is taken from`.
  // The level falls back to 1, while the coins, which were not damaged, stay at 414.
  EXPECT_THAT(errors, testing::UnorderedElementsAre(
                          testing::HasSubstr("_TYPE_INT__MK_UserInfo__Level is damaged: "),
                          testing::HasSubstr("_TYPE_FLOAT__MK_UserSetting__MusicVolume is damaged: ")));

  // Left damaged, the volume would make every start a damaged one, and the copy would never be taken again.
  const auto copy = Read("prefs.db.last-good");
  // Silence here shows that the bad volume is gone from the save, although no play has stored a
  // new one.
  EXPECT_THAT(ErrorsOfAGame("home\nexpect level 1\nexpect coins 414\n", options_), testing::IsEmpty());
  EXPECT_FALSE(Read("prefs.db.last-good") == copy) << "a good start leaves a copy again";
  // The first start set the damaged save aside as `damaged-1`. A second such file would mean that
  // the start after still found damage.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "/prefs.db.damaged-2"));
}

/// Rewrites the save with SQL behind the game's back, as another program would.
void Rewrite(const std::string& file, const char* sql) {
  // `sqlite3_open` makes a new database where there is no file, so the save has to exist, or the
  // SQL fails for want of a table. No game may have the file open meanwhile. ASSERT leaves only
  // this function, and the calling test goes on.
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  char* error = nullptr;
  // `sqlite3_exec` runs several statements split by semicolons, which the tests that change both
  // tables rely on. `error` stays null on success, and a null `char*` must not be streamed, hence
  // the empty text. `sqlite3_free` takes null.
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(database);
}

// `logged` goes into the script's `allow-error` and is then searched for in the error lines, so it
// has to be a part that they all share, without the key or the path.
struct Foreign {
  const char* name;
  const char* sql;
  const char* logged;  ///< what each error line says
};

/// Values of a kind that the game never stores, and a save that lost its table or its rows.
class ForeignSave : public testing::TestWithParam<Foreign> {
 protected:
  ForeignSave() {
    options_.data_folder = folder_.Path();
    PlayAWinAndABox(options_);
  }

  const platform::TemporaryFolder folder_;
  drive::Options options_;
};

TEST_P(ForeignSave, KeepsTheProgressAndTheLastGoodCopy) {
  // The resolved path, because the last check compares the full path that the log line prints.
  const std::string save = Resolved(folder_) + "/prefs.db";
  const auto copy_bytes = [&] {
    std::ifstream file(save + ".last-good", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // Read before the SQL runs. The copy is compared byte by byte, so a copy rewritten with equal
  // values would be noticed if its bytes differ.
  const std::string good_copy = copy_bytes();
  Rewrite(save, GetParam().sql);

  const std::vector<std::string> errors =
      ErrorsOfAGame(fmt::format("allow-error {}\n{}", GetParam().logged, kProgress), options_);
  // An empty list would pass the `Each` below, so this line is the one that demands a report at
  // all. The number of lines is left open, since the cases range from every value of the save to
  // the table as a whole.
  EXPECT_THAT(errors, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors, testing::Each(testing::HasSubstr(GetParam().logged)));
  EXPECT_EQ(copy_bytes(), good_copy) << "the damaged start replaced the last good copy";

  EXPECT_THAT(ErrorsOfAGame(kProgress, options_), testing::IsEmpty());
  // The copy that the start after left holds the progress too.
  std::filesystem::remove(save);
  // With the save removed, the progress can come only from the copy, so `kProgress` now checks
  // what the good start before this one left there. The one line expected is about the lost file,
  // and none is about a value in the copy.
  EXPECT_THAT(ErrorsOfAGame(std::string("allow-error is missing\n") + kProgress, options_),
              testing::ElementsAre(testing::HasSubstr(save + " is missing, and the last good copy takes")));
}

// The updates have no `where`, so they change every row at once, and the SQL type they leave is
// named in the line. `PlayerGone` keeps the single row `Vex_QualityLevel`: the table is not empty
// then, which makes it another case than `Emptied`, with another message.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignSave,
    testing::Values(
        Foreign{"Integer", "update prefs set value = 12345", "is stored as an integer), and is taken from"},
        Foreign{"Float", "update prefs set value = 0.5", "is stored as a float), and is taken from"},
        Foreign{"Null", "update prefs set value = NULL", "is stored as NULL), and is taken from"},
        Foreign{"Blob", "update prefs set value = x'0102'", "is stored as a blob), and is taken from"},
        Foreign{"TableRenamed", "alter table prefs rename to other", "(it has no table of values)"},
        Foreign{"TableDropped", "drop table prefs", "(it has no table of values)"},
        Foreign{"Emptied", "delete from prefs", "(it holds no values, and the last good copy does)"},
        Foreign{"PlayerGone", "delete from prefs where key <> 'Vex_QualityLevel'",
                "and the last good copy gives them back"}),
    [](const auto& info) { return std::string(info.param.name); });

/// Every row of the save made by `PlayAWinAndABox`, by its plain key.
const char* const kRows[] = {
    "KTJU_Qbgebfc_XIN",
    "_ListMK_UserPaymentRecord__MK_UserInfo__PaymentRecordList",
    "_ListSystem.Int32__MK_UserInfo__FinishedTutorial",
    "_ListSystem.Int32__MK_UserInfo__ItemBuyList",
    "_ListSystem.Int32__MK_UserInfo__ItemCostList",
    "_ListSystem.Int32__MK_UserInfo__MailReadList",
    "_ListSystem.String__MK_UserInfo__BonusLevelFinished",
    "_ListSystem.String__MK_UserInfo__BonusLevelUnlocked",
    "_ListTorvik.Construct.DollArchiveData__MK_DollsInfo__Dolls",
    "_ListTorvik.Construct.HouseArchiveData__MK_DollsInfo__Houses",
    "_ListTorvik.Construct.ItemArchiveData__MK_DollsInfo__Items",
    "_ListTorvik.Construct.ItemSeriesArchiveData__MK_DollsInfo__ItemSeries",
    "_ListTorvik.Construct.SeriesArchiveData__MK_DollsInfo__Series",
    "_ListTorvik.Construct.UserItemData__MK_UserInfo__ItemDataList",
    "_System.Collections.Generic.Dictionary`2[System.Int32,Torvik.Construct.NekoTaskRecord]__UserCatInfo__"
    "TaskRecordDict",
    "_TYPE_BOOL__MK_UserInfo__HasLoginFb",
    "_TYPE_BOOL__MK_UserInfo__IsFirstLoginFb",
    "_TYPE_BOOL__MK_UserInfo__IsNewUser",
    "_TYPE_BOOL__MK_UserInfo__IsPendingFBReward",
    "_TYPE_BOOL__MK_UserSetting__IsNotificationOn",
    "_TYPE_FLOAT__MK_UserInfo__FirstPaidAmount",
    "_TYPE_FLOAT__MK_UserInfo__MaxPaidAmount",
    "_TYPE_FLOAT__MK_UserInfo__PaidAmount",
    "_TYPE_FLOAT__MK_UserInfo__PaidAmountDailyMax",
    "_TYPE_FLOAT__MK_UserInfo__PaidAmountToday",
    "_TYPE_FLOAT__MK_UserSetting__MusicVolume",
    "_TYPE_FLOAT__MK_UserSetting__SeVolume",
    "_TYPE_INT__MK_UserInfo__ABTestId",
    "_TYPE_INT__MK_UserInfo__FailedTime",
    "_TYPE_INT__MK_UserInfo__InfiniteLifeDuration",
    "_TYPE_INT__MK_UserInfo__LastDay",
    "_TYPE_INT__MK_UserInfo__LastNotifDay",
    "_TYPE_INT__MK_UserInfo__LastNotifLevel",
    "_TYPE_INT__MK_UserInfo__LastNotifYear",
    "_TYPE_INT__MK_UserInfo__LastYear",
    "_TYPE_INT__MK_UserInfo__Level",
    "_TYPE_INT__MK_UserInfo__LoginBonusDay",
    "_TYPE_INT__MK_UserInfo__LoginDays",
    "_TYPE_INT__MK_UserInfo__PaidDays",
    "_TYPE_INT__MK_UserInfo__PaidNum",
    "_TYPE_INT__MK_UserInfo__PlayCount",
    "_TYPE_INT__MK_UserInfo__SessionCount",
    "_TYPE_INT__MK_UserInfo__SessionCountToday",
    "_TYPE_INT__MK_UserInfo__ShareCountToday",
    "_TYPE_INT__MK_UserInfo__TotalChallengeTime",
    "_TYPE_INT__MK_UserInfo__TotalLoginBonusDay",
    "_TYPE_INT__MK_UserInfo__UnlockHouseCount",
    "_TYPE_INT__MK_UserInfo__UserAge",
    "_TYPE_INT__MK_UserSetting__PanKind",
    "_TYPE_INT__MK_UserSetting__Style",
    "_TYPE_LONG__MK_UserInfo__FBLoginTick_highBits",
    "_TYPE_LONG__MK_UserInfo__FBLoginTick_lowBits",
    "_TYPE_LONG__MK_UserInfo__InfiniteLifeStartTime_highBits",
    "_TYPE_LONG__MK_UserInfo__InfiniteLifeStartTime_lowBits",
    "_TYPE_LONG__MK_UserInfo__InstallDateTick_highBits",
    "_TYPE_LONG__MK_UserInfo__InstallDateTick_lowBits",
    "_TYPE_LONG__MK_UserInfo__LastLoginTick_highBits",
    "_TYPE_LONG__MK_UserInfo__LastLoginTick_lowBits",
    "_TYPE_LONG__MK_UserInfo__LifeRecoverStartTime_highBits",
    "_TYPE_LONG__MK_UserInfo__LifeRecoverStartTime_lowBits",
    "_TYPE_LONG__MK_UserSetting__DebugTimeOffset_highBits",
    "_TYPE_LONG__MK_UserSetting__DebugTimeOffset_lowBits",
    "_TYPE_STRING__MK_UserInfo__Email",
    "_TYPE_STRING__MK_UserInfo__FirstPaidDate",
    "_TYPE_STRING__MK_UserInfo__LastPaidDate",
    "_TYPE_STRING__MK_UserInfo__LoginId",
    "_TYPE_STRING__MK_UserInfo__UDID",
    "_TYPE_STRING__MK_UserInfo__UserName",
    "_Torvik.Construct.AdvertisementData__MK_UserInfo__AdvertisementData",
    "_Torvik.Construct.PopRecord__MK_UserSetting__PopRecord",
    "_Torvik.Construct.UserItem__MK_UserInfo__UserItem",
    "_Torvik.Construct.UserLoginData__MK_UserInfo__UserLoginData",
    "_Torvik.Construct.UserPurchasData__MK_UserInfo__UserPurchasData",
    "Vex_QualityLevel",
};

/// The key as the save holds it: the game's own are enciphered, the engine's plain. The cipher's settings
/// come with the game's assets.
std::string StoredKey(std::string_view plain) {
  // The map is filled at the first call and kept for the whole run, so the assets are loaded once
  // and not for each of the rows. `std::less<>` lets `find` take a `string_view` without building
  // a string.
  static std::map<std::string, std::string, std::less<>> stored;
  if (stored.empty()) {
    // A folder of its own keeps this driver away from the saves under test. The driver has to live
    // until the last Encrypt below.
    const platform::TemporaryFolder scratch;
    drive::Options no_game;
    no_game.data_folder = scratch.Path();
    no_game.load_first_scene = false;
    const drive::Driver assets(no_game);
    // A leading underscore marks an enciphered key. The two rows without one, `KTJU_Qbgebfc_XIN`
    // and `Vex_QualityLevel`, are stored as they are written here. Finding rows by these keys
    // needs Encrypt to give the same text for the same key each time, which TheTableNamesEveryRow
    // checks against a real save.
    for (const std::string_view key : kRows) {
      stored[std::string(key)] =
          key.starts_with('_') ? DravoUtils::AESEncryption::Encrypt(key) : std::string(key);
    }
    // Not a key but a value: the tests of lists write it in place of a list, and it has to be
    // enciphered like any stored value of the game.
    stored["null"] = DravoUtils::AESEncryption::Encrypt("null");
  }
  // Nothing guards against a key that is not in the map, and `find` would then give the end.
  // Callers may pass just the keys of `kRows` and `null`.
  return stored.find(plain)->second;
}

// A file that cannot be opened gives an empty string and no error.
std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// One row of the save changed behind the game's back, on a copy of a save made once for all of them.
class CopiedSave : public testing::Test {
 protected:
  // GoogleTest calls this once for each suite, and the fixtures derived from this class are suites
  // of their own, so each of them plays one save. Its tests, 74 of them where a suite runs over
  // `kRows`, copy that folder instead of playing again.
  static void SetUpTestSuite() {
    made_ = new platform::TemporaryFolder;
    drive::Options options;
    options.data_folder = made_->Path();
    PlayAWinAndABox(options);
  }
  // `exchange` sets the pointer back to null, so that the next suite starts with none and a late
  // use does not reach a deleted folder.
  static void TearDownTestSuite() { delete std::exchange(made_, nullptr); }

  // The whole folder is copied, so a test gets the last good copy beside the save. The copy goes
  // into a folder that is already there, and `made_` must be set, which SetUpTestSuite sees to.
  CopiedSave() {
    options_.data_folder = folder_.Path();
    std::filesystem::copy(made_->Path(), folder_.Path(), std::filesystem::copy_options::recursive);
  }

  /// Plays a start on the changed save, and the start after: both keep the progress, the first names `logged`
  /// and leaves the copy as it was, and the second is a good one.
  void KeepsTheProgress(const std::string& logged) {
    // The bytes are taken before the first start and compared before the second, because a good
    // start leaves a new copy. `ElementsAre` with one matcher demands exactly one line, so
    // `logged` must fit a single line, and a test that expects more lines cannot use this method.
    const std::string copy = FileBytes(save_ + ".last-good");
    const std::vector<std::string> errors =
        ErrorsOfAGame(fmt::format("allow-error {}\n{}", logged, kProgress), options_);
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(logged)));
    EXPECT_EQ(FileBytes(save_ + ".last-good"), copy) << "the damaged start replaced the last good copy";
    EXPECT_THAT(ErrorsOfAGame(kProgress, options_), testing::IsEmpty());
  }

  static inline platform::TemporaryFolder* made_ = nullptr;
  const platform::TemporaryFolder folder_;
  // Built from `folder_`, so it must stay declared after it: members are set up in the order of
  // their declaration.
  const std::string save_ = Resolved(folder_) + "/prefs.db";
  drive::Options options_;
};

// CopiedSave already is a `testing::Test`, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class PartlyDamagedSave : public CopiedSave, public testing::WithParamInterface<const char*> {};

// This guards the table that the tests by row run over. A field that the game begins to save shows
// up in `unnamed`, and one that it stops saving in `gone`. Both sides are sets, since
// `set_difference` needs its input sorted.
TEST_F(CopiedSave, TheTableNamesEveryRow) {
  std::set<std::string> rows;
  for (const auto& [key, value] : platform::SqliteStorage(folder_.Path()).Load()) rows.insert(key);
  std::set<std::string> named;
  for (const char* plain : kRows) named.insert(StoredKey(plain));
  std::vector<std::string> unnamed, gone;
  std::ranges::set_difference(rows, named, std::back_inserter(unnamed));
  std::ranges::set_difference(named, rows, std::back_inserter(gone));
  EXPECT_THAT(unnamed, testing::IsEmpty()) << "rows that the table lacks";
  EXPECT_THAT(gone, testing::IsEmpty()) << "rows of the table that the save lacks";
}

TEST_P(PartlyDamagedSave, ARowDeletedIsTakenFromTheLastGoodCopy) {
  // The row is found by its stored key, but the log must name it by its plain one. For the level,
  // the SQL holds the enciphered text and the line reads `The save has lost
  // _TYPE_INT__MK_UserInfo__Level, and the last good copy gives them back`.
  Rewrite(save_, fmt::format("delete from prefs where key = '{}'", StoredKey(GetParam())).c_str());
  KeepsTheProgress(fmt::format("The save has lost {}, and the last good copy gives them back", GetParam()));
}

/// The game deletes no key in play that the copy holds readable, so a row lost with its entry in the record
/// was lost behind its back too.
class RowAndItsRecordLost : public PartlyDamagedSave {};

TEST_P(RowAndItsRecordLost, IsTakenFromTheLastGoodCopy) {
  // `{0}` puts the same key into both statements, which run in one call. With its entry in
  // `stored_keys` gone as well, the save itself no longer tells that the row was ever there, so
  // the loss can be seen only by comparing with the copy.
  Rewrite(save_, fmt::format("delete from prefs where key = '{0}'; delete from stored_keys where key = '{0}'",
                             StoredKey(GetParam()))
                     .c_str());
  KeepsTheProgress(fmt::format("The save has lost {}, and the last good copy gives them back", GetParam()));
  EXPECT_TRUE(std::filesystem::exists(save_ + ".damaged-1"));
}

/// A test's name for a row.
std::string RowName(const testing::TestParamInfo<const char*>& info) {
  // Test names allow no dots, brackets or commas, so those become underscores:
  // `_ListSystem.Int32__MK_UserInfo__ItemBuyList` gives
  // `_ListSystem_Int32__MK_UserInfo__ItemBuyList`. Two keys that differ only in such characters
  // would get the same name, which GoogleTest refuses. The cast is needed because `isalnum` is
  // undefined for a negative `char`.
  std::string name;
  for (const char c : std::string_view(info.param))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PartlyDamagedSave, testing::ValuesIn(kRows), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, RowAndItsRecordLost, testing::ValuesIn(kRows), RowName);

class NullList : public PartlyDamagedSave {};

TEST_P(NullList, IsTakenFromTheLastGoodCopy) {
  // The value is enciphered properly and deciphers to `null`, so what fails is not the deciphering
  // but the reading as a list.
  Rewrite(save_, fmt::format("update prefs set value = '{}' where key = '{}'", StoredKey("null"),
                             StoredKey(GetParam()))
                     .c_str());
  KeepsTheProgress(
      fmt::format("{} is damaged (it is null, where a list is stored), and is taken from the last "
                  "good copy",
                  GetParam()));
}

// The bounds pick the rows 1 to 13, the ones that begin with `_List`. Row 0 is `KTJU_Qbgebfc_XIN`
// and row 14 is the dictionary. Adding or moving a list in `kRows` means changing these numbers
// too, or the new list is left out.
INSTANTIATE_TEST_SUITE_P(Lists, NullList, testing::ValuesIn(std::begin(kRows) + 1, std::begin(kRows) + 14),
                         RowName);

struct WrongList {
  const char* name;
  const char* key;   ///< the plain key, of a list
  const char* copy;  ///< what the last good copy holds under it
};

/// A list damaged in the save, whose copy holds a list of another type: the start logs one line, which names
/// the key and what happened.
class WrongListInTheCopy : public CopiedSave, public testing::WithParamInterface<WrongList> {};

TEST_P(WrongListInTheCopy, IsOneLine) {
  // The lambda is called on the spot, so its driver has ended before the two files are rewritten.
  // It is there because Encrypt needs the assets loaded.
  const std::string copy = [] {
    drive::Options no_game;
    no_game.load_first_scene = false;
    const drive::Driver assets(no_game);
    return DravoUtils::AESEncryption::Encrypt(GetParam().copy);
  }();
  const std::string key = StoredKey(GetParam().key);
  Rewrite(save_,
          fmt::format("update prefs set value = '{}' where key = '{}'", StoredKey("null"), key).c_str());
  Rewrite(save_ + ".last-good",
          fmt::format("update prefs set value = '{}' where key = '{}'", copy, key).c_str());
  // The line must tell of the fault in the save, a null, and no second line may tell of the copy's
  // own fault. The colon after `is damaged` belongs to the message for a value that no copy could
  // mend, in contrast to the brackets that NullList expects.
  EXPECT_THAT(ErrorsOfAGame("allow-error is damaged\nhome\n", options_),
              testing::ElementsAre(testing::HasSubstr(fmt::format(
                  "The stored value {} is damaged: it is null, where a list is stored", GetParam().key))));
}

constexpr char kMailRead[] = "_ListSystem.Int32__MK_UserInfo__MailReadList";
constexpr char kSeries[] = "_ListTorvik.Construct.SeriesArchiveData__MK_DollsInfo__Series";

INSTANTIATE_TEST_SUITE_P(
    Lists, WrongListInTheCopy,
    testing::Values(
        WrongList{"TextsForNumbers", kMailRead, "[\"a\",\"b\"]"},
        WrongList{"ObjectsForNumbers", kMailRead, "[{\"a\":1}]"},
        WrongList{"NumbersForObjects", kSeries, "[1,2]"}, WrongList{"TextsForObjects", kSeries, "[\"a\"]"},
        WrongList{"TextsForItems", "_ListTorvik.Construct.UserItemData__MK_UserInfo__ItemDataList",
                  "[\"a\"]"},
        WrongList{"ListsForRecords", "_ListMK_UserPaymentRecord__MK_UserInfo__PaymentRecordList", "[[1]]"},
        WrongList{"NumbersForHouses", "_ListTorvik.Construct.HouseArchiveData__MK_DollsInfo__Houses", "[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

// `from` is a regular expression on the deciphered text, and `to` may refer to its groups with
// `$1`. Brackets and braces that are meant literally need a backslash in `from`.
struct Edit {
  const char* name;
  const char* key;     ///< the plain key
  const char* from;    ///< what the stored value holds, as a pattern
  const char* to;      ///< and what it holds instead
  const char* logged;  ///< what the log line says
};

/// A value that does not read as its type, or reads but no play can reach, is taken from the copy, which
/// holds a sound one.
class EditedValue : public CopiedSave, public testing::WithParamInterface<Edit> {};

TEST_P(EditedValue, IsTakenFromTheLastGoodCopy) {
  {
    // As in PlayOn, the scope ends the driver before a game is started on the same folder.
    drive::Options no_game = options_;
    no_game.load_first_scene = false;
    drive::Driver store(no_game);
    const std::string key = GetParam().key;
    const std::string found = DravoUtils::EncryPlayerPrefs::GetString(key);
    const std::string changed = std::regex_replace(found, std::regex(GetParam().from), GetParam().to);
    // A pattern that no longer matches leaves the text as it was, and the test would then play an
    // undamaged save. That would be the case if the coins left by the play were no longer 414.
    ASSERT_NE(changed, found);
    DravoUtils::EncryPlayerPrefs::SetString(key, changed);
    store.Step();
  }
  KeepsTheProgress(GetParam().logged);
}

// This is the text of the coins as the save holds them, 414 as in `kProgress`. It has no special
// characters, so it also serves as the pattern that finds itself.
constexpr char kCoins[] = "\"itemId\":30002,\"quantity\":414";
// The 1 is the place of the coins in the list, counted from 0, followed by the field that does not
// read.
constexpr char kCoinsDamaged[] = "ItemDataList is damaged (1: quantity: ";

// For example, `LevelZero` finds the stored `2`, writes `0`, and expects the line to say `holds 0,
// which is out of range`. `SkinsBelowZero` keeps the ID through `$1`, so `{"ID":7,"Count":2}`
// would become `{"ID":7,"Count":-3}` and just the count is wrong. A path of places names nested
// faults, as in `0: FurniturePlaceInfoList: 0: missing`.
INSTANTIATE_TEST_SUITE_P(
    Values, EditedValue,
    testing::Values(
        Edit{"LevelZero", kLevel, "^2$", "0",
             "MK_UserInfo__Level holds 0, which is out of range, and is taken"},
        Edit{"LevelBelowZero", kLevel, "^2$", "-5",
             "MK_UserInfo__Level holds -5, which is out of range, and is"},
        Edit{"CoinsBelowZero", kItems, kCoins, "\"itemId\":30002,\"quantity\":-100",
             "(item 30002) holds -100, which is out of range, and is taken from the last good copy as"},
        Edit{"CoinsNotANumber", kItems, kCoins, "\"itemId\":30002,\"quantity\":\"abc\"", kCoinsDamaged},
        Edit{"CoinsAFraction", kItems, kCoins, "\"itemId\":30002,\"quantity\":1.5", kCoinsDamaged},
        Edit{"CoinsNull", kItems, kCoins, "\"itemId\":30002,\"quantity\":null", kCoinsDamaged},
        Edit{"CoinsTrue", kItems, kCoins, "\"itemId\":30002,\"quantity\":true", kCoinsDamaged},
        Edit{"CoinsMissing", kItems, kCoins, "\"itemId\":30002",
             "ItemDataList is damaged (1: missing field \"quantity\")"},
        Edit{"CoinsWithoutAnId", kItems, kCoins, "\"quantity\":414",
             "ItemDataList is damaged (1: missing field \"itemId\")"},
        Edit{"DollsWithoutTheirIds", "_ListTorvik.Construct.DollArchiveData__MK_DollsInfo__Dolls",
             "\"ConfigID\":[0-9]+,", "", "Dolls is damaged (0: missing field \"ConfigID\")"},
        Edit{"CollectedItemsBelowZero", "_ListTorvik.Construct.ItemArchiveData__MK_DollsInfo__Items",
             "\"Count\":[0-9]+,\"AvailableCount\":[0-9]+", "\"Count\":-100,\"AvailableCount\":-100",
             "MK_DollsInfo__Items holds counts below 0, which are out of range, and are taken from the last "
             "good"},
        Edit{"DollsBelowZero", "_ListTorvik.Construct.DollArchiveData__MK_DollsInfo__Dolls",
             "\"Count\":1,\"IsInBackpack\"", "\"Count\":-100,\"IsInBackpack\"",
             "MK_DollsInfo__Dolls holds counts below 0"},
        Edit{"SkinsBelowZero", "_ListTorvik.Construct.DollArchiveData__MK_DollsInfo__Dolls",
             "\\{\"ID\":([0-9]+),\"Count\":[0-9]+\\}", "{\"ID\":$1,\"Count\":-3}",
             "MK_DollsInfo__Dolls holds counts below 0"},
        Edit{"ItemsWithoutCoinsOrLives", kItems, "^.*$", "[]",
             "ItemDataList lacks the coins or the lives that every player has, and is taken from the last "
             "good"},
        Edit{"FurnitureWithoutItsState", "_ListTorvik.Construct.HouseArchiveData__MK_DollsInfo__Houses",
             ",\"FurnitureState\":\"[A-Za-z]+\"", "",
             "Houses is damaged (0: FurniturePlaceInfoList: 0: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopiedSave, ALostNewPlayerFlagIsTakenAloneAndWithoutACopyThePlayerIsKept) {
  // Played on past the copy, which holds level 2 and 414 coins.
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\nhome\nexpect level 3\nexpect coins 565\n", options_), 0);
  // Level 3 and 565 coins are in the save alone. If a start took the whole copy in place of the
  // one lost row, it would come up with level 2 and 414 coins and fail here.
  constexpr char kPlayedOn[] = "home\nexpect level 3\nexpect coins 565\nexpect dolls 2\n";
  const std::string forget_flag =
      fmt::format("delete from prefs where key = '{}'", StoredKey("_TYPE_BOOL__MK_UserInfo__IsNewUser"));
  Rewrite(save_, forget_flag.c_str());
  EXPECT_THAT(
      ErrorsOfAGame(std::string("allow-error the last good copy gives them back\n") + kPlayedOn, options_),
      testing::ElementsAre(testing::HasSubstr("lost _TYPE_BOOL__MK_UserInfo__IsNewUser, and the last good")));

  // Both rounds lose the flag again, since the start before has put it back. `remove` does not
  // mind a copy that is already gone. In the round with junk, the stream is a temporary, so the
  // file is written and closed before the game starts.
  for (const bool junk : {false, true}) {
    SCOPED_TRACE(junk ? "a copy of junk" : "no copy");
    Rewrite(save_, forget_flag.c_str());
    std::filesystem::remove(save_ + ".last-good");
    if (junk) std::ofstream(save_ + ".last-good") << "not a save";
    // Two lines now: one that the flag is lost and the copy cannot give it, and one that the
    // save's progress speaks against a new player. `kPlayedOn` shows that the player is indeed not
    // begun anew.
    EXPECT_THAT(
        ErrorsOfAGame(std::string("allow-error The save has lost\n") + kPlayedOn, options_),
        testing::UnorderedElementsAre(testing::HasSubstr("which the last good copy lacks too"),
                                      testing::HasSubstr("new-player flag, but its player has played")));
  }
}

TEST(TruncatedSave, IsMovedAsideForTheCopyOfTheLastGoodStart) {
  const platform::TemporaryFolder folder;
  drive::Options options;
  options.data_folder = folder.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\n", options), 0);
  // This start keeps a copy of the save with the level won.
  ASSERT_EQ(drive::RunInNewProcess("home\n", options), 0);
  const std::string save = Resolved(folder) + "/prefs.db";
  // Half of the file is cut away, so the damage is to the database file itself and not to single
  // values.
  std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);

  // Level 2 comes from the copy that the second start made. The win after it shows that the
  // restored save can be played on.
  const std::vector<std::string> errors =
      ErrorsOfAGame("allow-error prefs.db is damaged\nhome\nexpect level 2\nwin\nexpect level 3\n", options);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(errors[0], testing::HasSubstr(save + " is damaged"));
  EXPECT_TRUE(std::filesystem::exists(save + ".damaged-1"));
}

}  // namespace

namespace {

/// Runs `edit` on what the store holds under the plain key, in a process that starts no game.
void EditStored(const drive::Options& options, const std::string& key,
                const std::function<std::string(std::string)>& edit) {
  // GetString is called first, as part of SetString's argument, so `edit` gets the plain value now
  // stored. The driver ends with the function, and the caller can start a game at once.
  drive::Options no_game = options;
  no_game.load_first_scene = false;
  drive::Driver store(no_game);
  DravoUtils::EncryPlayerPrefs::SetString(key, edit(DravoUtils::EncryPlayerPrefs::GetString(key)));
  store.Step();
}

TEST_F(CopiedSave, ItemsThatTheGameDoesNotKnowAreKept) {
  EditStored(options_, kItems, [](std::string items) {
    std::string unknown;
    // The ids run from 900000 to 1199999. The doubled braces are how fmt writes a single one.
    for (int id = 0; id < 300000; ++id)
      unknown += fmt::format(",{{\"itemId\":{},\"quantity\":1}}", 900000 + id);
    // The text goes in just before the closing bracket. Because it begins with a comma, the list
    // must already hold an entry: `[{...}]` becomes `[{...},{"itemId":900000,"quantity":1},...]`,
    // while an empty list would turn into broken JSON.
    return items.insert(items.size() - 1, unknown);
  });
  // They may come from a sheet that a later update mends: they are no damage, and the progress stays. How a
  // long list is read in its length, PlayerPrefs.ALongListIsReadInItsLength shows.
  const std::vector<std::string> errors = ErrorsOfAGame(kProgress, options_);
  EXPECT_THAT(errors, testing::IsEmpty());
  EXPECT_THAT(ErrorsOfAGame("home\nexpect stock [0,0,0]\n", options_), testing::IsEmpty());
}

}  // namespace

namespace {

// `sql` has no closing semicolon, as the test adds one before its own statement. `logged` is the
// end of the line, after the key and the words on the copy.
struct RecordDamage {
  const char* name;
  const char* sql;
  const char* logged;  ///< what the line says of the record
};

const RecordDamage kRecordDamages[] = {
    {"Emptied", "delete from stored_keys", "(its record of keys lacks "},
    {"Dropped", "drop table stored_keys", "(its record of keys is gone)"},
};

/// The record of the keys emptied or dropped, and then a row deleted: the copy gives it back all the same.
class RecordAndRowLost : public CopiedSave,
                         public testing::WithParamInterface<std::tuple<RecordDamage, const char*>> {};

TEST_P(RecordAndRowLost, TheRowIsTakenFromTheLastGoodCopy) {
  const auto& [record, row] = GetParam();
  // The record goes first and then the row, in one call, so the game meets both losses at the same
  // start.
  Rewrite(save_, fmt::format("{}; delete from prefs where key = '{}'", record.sql, StoredKey(row)).c_str());
  KeepsTheProgress(
      fmt::format("The save has lost {}, and the last good copy gives them back {}", row, record.logged));
  // KeepsTheProgress has played two starts by now. Had the first one not mended the record as
  // well, the second would have set another file aside.
  EXPECT_FALSE(std::filesystem::exists(save_ + ".damaged-2"));
}

// Two kinds of damage times 74 rows make 148 tests.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordAndRowLost, testing::Combine(testing::ValuesIn(kRecordDamages), testing::ValuesIn(kRows)),
    [](const auto& info) {
      // RowName wants a TestParamInfo of a plain key, so one is made from the second part of the
      // tuple, giving names such as `Emptied_TYPE_INT__MK_UserInfo__Level`.
      return std::get<0>(info.param).name + RowName({std::get<1>(info.param), info.index});
    });

// No value is lost here, so the line speaks of the record and not of the save. The second start
// inside KeepsTheProgress logs nothing, which shows that the record was filled again.
TEST_F(CopiedSave, AnEmptiedRecordAloneIsNamedAndMended) {
  Rewrite(save_, "delete from stored_keys");
  KeepsTheProgress("The record of the save's keys lacks ");
  EXPECT_TRUE(std::filesystem::exists(save_ + ".damaged-1"));
}

TEST_F(CopiedSave, ARecordedKeyThatNoKeyCanMatchIsDroppedOnce) {
  // `x'00ff'` is a blob, which in SQLite never equals a text, so no key of the game can match it.
  // The log writes its bytes out as `\x00\xff`.
  Rewrite(save_, "insert into stored_keys values (x'00ff')");
  KeepsTheProgress(
      "The record of the save's keys held one entry that no key can match (\\x00\\xff), which it");
  EXPECT_TRUE(std::filesystem::exists(save_ + ".damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(save_ + ".damaged-2"));
}

TEST_F(CopiedSave, ARecordedKeyOfNothingIsNamedAsSuch) {
  Rewrite(save_, "insert into stored_keys values ('')");
  KeepsTheProgress("The save has lost \"\", which the last good copy lacks too");
}

// Its entry in the record, which the record takes from the file, would come back at every start.
TEST_F(CopiedSave, AValueUnderAKeyThatNoKeyCanMatchIsDroppedOnce) {
  // Here the blob stands in the table of values itself, with a value under it.
  Rewrite(save_, "insert into prefs values (x'00ff', 'junk')");
  KeepsTheProgress("held one value under a key that no key can match (\\x00\\xff), which it lets go");
  EXPECT_TRUE(std::filesystem::exists(save_ + ".damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(save_ + ".damaged-2"));
}

TEST_F(CopiedSave, ManyRecordedKeysLostAreNamedInAShortLine) {
  // The recursive query makes the entries `junk1` to `junk300000`, none of which has a row in the
  // save. The log names five of them and counts the rest: 300000 - 5 = 299995.
  Rewrite(save_,
          "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300000) "
          "insert into stored_keys select 'junk' || i from n");
  const std::vector<std::string> errors =
      ErrorsOfAGame(fmt::format("allow-error The save has lost\n{}", kProgress), options_);
  ASSERT_THAT(errors,
              testing::ElementsAre(testing::HasSubstr("and 299995 more, which the last good copy lacks")));
  // The list is known to have one line, thanks to the ASSERT above. The limit keeps the line from
  // growing with the number of lost keys.
  EXPECT_LT(errors[0].size(), 200u);
  EXPECT_THAT(ErrorsOfAGame(kProgress, options_), testing::IsEmpty());
}

/// What a start finds of a player who lost the list of items, and a new player's coins and lives in its
/// place.
constexpr char kItemsOfANewPlayer[] =
    "home\nexpect level 2\nexpect coins 500\nexpect lives 5\nexpect dolls 2\nexpect items 3\n";

TEST_F(CopiedSave, ItemsLostWithNothingToTakeThemFromAreANewPlayers) {
  std::filesystem::remove(save_ + ".last-good");
  Rewrite(save_, fmt::format("delete from prefs where key = '{}'", StoredKey(kItems)).c_str());
  // Coins come out as 500 and not 414, since the list that held them is gone. Level and dolls are
  // stored in other rows and stay.
  EXPECT_THAT(
      ErrorsOfAGame(fmt::format("allow-error The save has lost\n{}", kItemsOfANewPlayer), options_),
      testing::ElementsAre(testing::HasSubstr(std::string(kItems) + ", which the last good copy lacks")));
  EXPECT_THAT(ErrorsOfAGame(kItemsOfANewPlayer, options_), testing::IsEmpty());
}

TEST_F(CopiedSave, ALostRowThatTheCopyHoldsAsJunkGivesOneLine) {
  // This value is not enciphered, so it fails at the first step of reading. The row is lost in the
  // save and useless in the copy, and still the start must report both in one line.
  Rewrite(save_ + ".last-good",
          fmt::format("update prefs set value = 'junk' where key = '{}'", StoredKey(kItems)).c_str());
  Rewrite(save_, fmt::format("delete from prefs where key = '{}'", StoredKey(kItems)).c_str());
  EXPECT_THAT(
      ErrorsOfAGame(fmt::format("allow-error The save has lost\n{}", kItemsOfANewPlayer), options_),
      testing::ElementsAre(testing::HasSubstr(std::string(kItems) + ", which the last good copy holds")));
}

TEST_F(CopiedSave, ALostRowThatTheCopyHoldsUnreadableGivesOneLine) {
  // The copy's value deciphers, but not to a list.
  std::string unreadable;
  {
    // A driver without a game, for the cipher's settings. It is closed before the files are
    // rewritten.
    drive::Options no_game = options_;
    no_game.load_first_scene = false;
    const drive::Driver assets(no_game);
    unreadable = DravoUtils::AESEncryption::Encrypt("[{\"itemId\":");
  }
  Rewrite(
      save_ + ".last-good",
      fmt::format("update prefs set value = '{}' where key = '{}'", unreadable, StoredKey(kItems)).c_str());
  // Taken after the copy was spoilt: the start must leave even this copy byte for byte as it found
  // it, because the start itself was a damaged one.
  const std::string copy = FileBytes(save_ + ".last-good");
  Rewrite(save_, fmt::format("delete from prefs where key = '{}'", StoredKey(kItems)).c_str());
  EXPECT_THAT(
      ErrorsOfAGame(fmt::format("allow-error The save has lost\n{}", kItemsOfANewPlayer), options_),
      testing::ElementsAre(testing::HasSubstr(std::string(kItems) + ", which the last good copy holds")));
  EXPECT_EQ(FileBytes(save_ + ".last-good"), copy) << "the damaged start replaced the last good copy";
  EXPECT_THAT(ErrorsOfAGame(kItemsOfANewPlayer, options_), testing::IsEmpty());
}

}  // namespace

namespace {

// `logged` is the text of SQLite's own error, which the game's line repeats in brackets.
struct Refusal {
  const char* name;
  const char* sql;
  const char* logged;  ///< why the file refused the write
};

/// A save that reads but takes no write: the game must not lose each run's play at the quit.
class RefusingSave : public CopiedSave, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusingSave, IsKeptAsideAndMadeAnewWithThePlayOfThatStart) {
  Rewrite(save_, GetParam().sql);
  const std::string copy = FileBytes(save_ + ".last-good");
  // The whole sentence is expected, with the save's path in it twice. It is built before the game
  // runs and so needs the resolved path in `save_`.
  const std::string logged = fmt::format(
      "{} refuses to be written ({}): it is kept aside as {}.damaged-1, and "
      "made anew from what the game holds",
      save_, GetParam().logged, save_);
  // `win` is played after the refusal has been met, so level 3 exists only in this process until
  // it is written to the save made anew. The next start, which expects level 3, proves that it
  // was.
  EXPECT_THAT(ErrorsOfAGame(fmt::format("allow-error refuses to be written\n{}win\n", kProgress), options_),
              testing::ElementsAre(testing::HasSubstr(logged)));
  EXPECT_EQ(FileBytes(save_ + ".last-good"), copy) << "the damaged start replaced the last good copy";
  EXPECT_THAT(
      ErrorsOfAGame("home\nexpect level 3\nexpect lives 5\nexpect dolls 2\nexpect items 3\n", options_),
      testing::IsEmpty())
      << "the level won in the damaged start was lost";
}

// Both leave every row readable. A third column makes an insert of two values fail, and the
// trigger stops each insert with its own text, `no writes`, which is what SQLite then reports.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusingSave,
    testing::Values(
        Refusal{"ExtraColumn", "alter table prefs add column extra",
                "table prefs has 3 columns but 2 values were supplied"},
        Refusal{"Trigger",
                "create trigger no before insert on prefs begin select raise(abort, 'no writes'); end",
                "no writes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopiedSave, ALinkToNothingInPlaceOfTheSaveGivesWayToTheLastGoodCopy) {
  std::filesystem::remove(save_);
  std::filesystem::create_symlink("/nonexistent/prefs.db", save_);
  KeepsTheProgress(
      fmt::format("{} is a link to /nonexistent/prefs.db, where there is no save: it is moved "
                  "aside, and the last good copy takes its place",
                  save_));
  // `is_symlink` looks at the link itself. `exists` would follow it to the absent target and give
  // false.
  EXPECT_TRUE(std::filesystem::is_symlink(save_ + ".damaged-1")) << "the link is not kept";
}

TEST_F(CopiedSave, ALinkToASaveElsewhereIsCopiedInItsPlaceAndNeverWrittenThrough) {
  const platform::TemporaryFolder elsewhere;
  const std::string target = elsewhere.Path() + "/save.db";
  // The save is moved and not copied, so the link is the sole way to it from the game's folder.
  // `rename` throws across file systems, so both temporary folders have to lie on the same one.
  std::filesystem::rename(save_, target);
  std::filesystem::create_symlink(target, save_);
  const std::string held = FileBytes(target);
  EXPECT_THAT(ErrorsOfAGame(fmt::format("allow-error is a link to\n{}win\n", kProgress), options_),
              testing::ElementsAre(testing::HasSubstr(
                  fmt::format("{} is a link to {}, which the game does not write through: what that holds is "
                              "copied in its place",
                              save_, target))));
  EXPECT_EQ(FileBytes(target), held) << "the game wrote through the link";
  // One entry, `save.db`, and so no journal or other file that SQLite would put next to a database
  // it opens for writing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.Path()), {}), 1)
      << "the game left files beside the linked save";
  // The win was played while the link was being replaced, and level 3 shows that it went into the
  // game's own folder. The linked file was just shown to be unchanged.
  EXPECT_THAT(
      ErrorsOfAGame("home\nexpect level 3\nexpect lives 5\nexpect dolls 2\nexpect items 3\n", options_),
      testing::IsEmpty());
}

/// What a start finds of the player's progress, its houses too.
constexpr char kProgressAndHouses[] =
    "home\nexpect level 2\nexpect coins 414\nexpect lives 5\nexpect dolls 2\nexpect items 3\nexpect houses "
    "1\n";

/// The lines of a sheet's text, and the text of such lines.
std::vector<std::string> LinesOf(std::string_view text) {
  // The pieces are copied into strings, so a fault can change a line without touching the shipped
  // text.
  std::vector<std::string> lines;
  for (const std::string_view line : Split(text, '\n')) lines.emplace_back(line);
  return lines;
}

std::string TextOf(const std::vector<std::string>& lines) {
  return fmt::format("{}", fmt::join(lines, "\n"));
}

// A fault takes the shipped text and returns a new one. The lambdas below capture nothing, which
// is what lets them be kept as plain function pointers.
struct SheetFault {
  const char* name;
  std::string (*breaks)(std::string_view shipped);
};

/// The first row is the third line: the names of the columns and their types come first.
const SheetFault kSheetFaults[] = {
    {"ACellTooFew",
     [](std::string_view shipped) {
       std::vector<std::string> lines = LinesOf(shipped);
       // Cuts from the last comma on, so `1,2,3` becomes `1,2`. `at(2)` throws if the sheet has no
       // row at all, and `erase` does if the row has no comma.
       lines.at(2).erase(lines[2].rfind(','));
       return TextOf(lines);
     }},
    {"ACellTooMany",
     [](std::string_view shipped) {
       std::vector<std::string> lines = LinesOf(shipped);
       lines.at(2) += ",1";
       return TextOf(lines);
     }},
    {"Empty", [](std::string_view) { return std::string(); }},
    {"IdColumnLost",
     [](std::string_view shipped) {
       std::vector<std::string> lines = LinesOf(shipped);
       // The first cell goes from all lines, those of names and types included, so the sheet still
       // agrees with itself but has lost a column: `1,2,3` becomes `2,3`. In a line without a
       // comma `find` gives `npos`, which plus 1 is 0, and nothing is erased.
       for (std::string& line : lines) line.erase(0, line.find(',') + 1);
       return TextOf(lines);
     }},
};

/// The sheets that the save's entries refer to: items, dolls, looks, houses, series and furniture.
const char* const kSavedSheets[] = {
    "Config/CSV/Item/ItemBaseInfo", "Config/CSV/Dolls/DollsConfig",  "Config/CSV/Dolls/DollsSkinConfig",
    "Config/CSV/Dolls/HouseConfig", "Config/CSV/Dolls/SeriesConfig", "Config/CSV/Dolls/ItemSeriesConfig",
    "Config/CSV/Dolls/ItemConfig",
};

/// A content update with a broken sheet, over a save that holds what it explains, and then the shipped sheet.
class BrokenSheetOverASave : public CopiedSave,
                             public testing::WithParamInterface<std::tuple<const char*, SheetFault>> {};

// Played in this process and not in a new one, because the broken sheet is mounted in memory and
// must be there before the game's scene is loaded.
TEST_P(BrokenSheetOverASave, LetsNothingGoAndLeavesTheLastGoodCopy) {
  const auto& [sheet, fault] = GetParam();
  const std::string copy = FileBytes(save_ + ".last-good");
  {
    drive::Options no_scene = options_;
    no_scene.load_first_scene = false;
    drive::Driver game(no_scene);
    const std::optional<std::string> shipped = engine::Assets::LoadText(sheet);
    ASSERT_TRUE(shipped);
    engine::Assets::MountText(sheet, fault.breaks(*shipped));
    // Order matters: the shipped text is read, the broken one mounted over it, and only then is
    // the scene loaded that uses the sheet.
    Scene::Load(0);
    game.Step();
    game.Run("home\nexpect level 2\nexpect coins 414\nexpect lives 5\nwait 1");
    // No log file is read here. The errors are taken from the driver, and the first must name the
    // sheet, ahead of any that follow from it.
    const std::vector<std::string> errors = game.TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], testing::HasSubstr(sheet));
    // The collection names each sheet that it could not load.
    const std::string_view name = std::string_view(sheet).substr(std::string_view(sheet).rfind('/') + 1);
    // Six of the seven sheets lie under `/Dolls/`. For `Config/CSV/Dolls/HouseConfig` the line
    // looked for is `[DollsInfoManager] Load HouseConfigSheet Fail!`. The sheet of items is not
    // loaded by that manager, so nothing of the kind is asked of it.
    if (std::string_view(sheet).find("/Dolls/") != std::string_view::npos) {
      EXPECT_THAT(
          errors,
          testing::Contains(testing::HasSubstr(fmt::format("[DollsInfoManager] Load {}Sheet Fail!", name))));
    }
  }
  // The driver has ended at the brace above, so a copy left at its quit would be seen too.
  // EXPECT_TRUE on the comparison keeps the bytes of two databases out of a failure's message.
  EXPECT_TRUE(FileBytes(save_ + ".last-good") == copy)
      << "a start with a broken sheet replaced the last good copy";
  // A new process has no mounted text and reads the shipped sheet again. If the start before had
  // dropped the entries that its broken sheet could not explain, the dolls, items or houses would
  // now be too few.
  EXPECT_THAT(ErrorsOfAGame(kProgressAndHouses, options_), testing::IsEmpty());
  EXPECT_FALSE(FileBytes(save_ + ".last-good") == copy) << "a good start leaves a copy again";
}

// Seven sheets times four faults make 28 tests.
INSTANTIATE_TEST_SUITE_P(Sheets, BrokenSheetOverASave,
                         testing::Combine(testing::ValuesIn(kSavedSheets), testing::ValuesIn(kSheetFaults)),
                         [](const auto& info) {
                           // The name is the part after the last slash with the fault behind it,
                           // such as `HouseConfigACellTooFew`. The slashes of the full path are
                           // not allowed in a test's name.
                           const std::string_view sheet = std::get<0>(info.param);
                           return std::string(sheet.substr(sheet.rfind('/') + 1)) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace

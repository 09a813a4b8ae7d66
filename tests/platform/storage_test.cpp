#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "platform/headless_host.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using namespace platform;

struct Save {
  explicit Save(const TemporaryFolder& folder) : storage(folder.Path()), values(&storage) {}
  SqliteStorage storage;
  Preferences values;
};

TEST(Storage, KilledInMidWriteItReopensAtAWholeFrame) {
  const TemporaryFolder folder;
  for (int round = 0; round < 20; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    if (child == 0) {
      for (Save save(folder);;) {
        const int frame = save.values.GetInt("frame") + 1;
        save.values.SetInt("frame", frame);
        for (int i = 0; i < 40; ++i)
          save.values.SetString(std::to_string(i), std::string(2000, 'x') + std::to_string(frame));
        save.values.Commit();
        // Tells the parent that the first frame is in.
        if (started[1] >= 0) close(std::exchange(started[1], -1));
      }
    }
    close(started[1]);
    char nothing = 0;
    ASSERT_EQ(read(started[0], &nothing, 1), 0);
    usleep(round * 700);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const Save save(folder);
    const int frame = save.values.GetInt("frame");
    ASSERT_GT(frame, round);
    for (int i = 0; i < 40; ++i)
      ASSERT_EQ(save.values.GetString(std::to_string(i)).substr(2000), std::to_string(frame));
  }
}

/// Changes the file behind the game's back, as another program would.
void Rewrite(const std::string& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(database);
}

/// A save of 20 coins, whose last good copy holds 10.
void SaveTwice(const TemporaryFolder& folder) {
  for (const int coins : {10, 20}) {
    Save save(folder);
    save.values.SetInt("coins", coins);
    if (coins == 10) save.values.KeepCopy();
    save.values.Commit();
  }
}

TEST(Storage, ADamagedFileIsKeptAsideAndTheLastGoodCopyUsed) {
  for (const std::uintmax_t cut_to : {0, 60, 4200}) {
    const TemporaryFolder folder;
    SaveTwice(folder);
    const std::string file = folder.Path() + "/prefs.db";
    fs::resize_file(file, cut_to);
    EXPECT_EQ(Save(folder).values.GetInt("coins"), 10) << cut_to;
    EXPECT_EQ(fs::file_size(file + ".damaged-1"), cut_to);
  }
}

TEST(Storage, ASaveGivenUpAsAWholeStaysGoneAtTheNextStart) {
  const TemporaryFolder folder;
  {
    Save save(folder);
    save.values.SetInt("coins", 10);
    save.values.KeepCopy();
    save.values.Commit();
    save.values.DeleteAll();
    save.values.Commit();
  }
  // Were the copy kept, the next start would take the emptied file for a damaged one, and mend it.
  EXPECT_TRUE(Save(folder).values.All().empty());
  EXPECT_FALSE(fs::exists(folder.Path() + "/prefs.db.last-good"));
}

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Storage, ARowLostOnItsOwnIsTakenFromTheCopyAndSoIsOneThatLeftTheRecordToo) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  {
    Save save(folder);
    save.values.SetInt("coins", 10);
    save.values.SetString("name", "Ada");
    save.values.SetInt("level", 2);
    save.values.KeepCopy();
    save.values.Commit();
    save.values.SetInt("coins", 20);
    save.values.DeleteKey("name");
    save.values.SetInt("fresh", 1);
    save.values.Commit();
  }
  Rewrite(file, "DELETE FROM prefs WHERE key IN ('level', 'fresh')");
  const std::string copy = Bytes(file + ".last-good");
  {
    Save save(folder);
    EXPECT_EQ(save.values.Mends().taken, std::vector<std::string>{"level"});
    EXPECT_EQ(save.values.Mends().forgotten, std::vector<std::string>{"fresh"});
    // The one made since the copy is gone. The game deletes no key in play that the copy holds, so one that
    // left the record too comes back, for the layer that reads it to confirm.
    EXPECT_EQ(save.values.Mends().unrecorded, std::vector<std::string>{"name"});
    EXPECT_EQ(save.values.All(), (Preferences::Values{{"coins", 20}, {"level", 2}, {"name", "Ada"}}));
    save.values.KeepCopy();
    save.values.Commit();
  }
  EXPECT_EQ(Bytes(file + ".last-good"), copy) << "the start that found damage replaced the copy";
  EXPECT_TRUE(fs::exists(file + ".damaged-1")) << "what was found is kept aside";
  const Save again(folder);
  EXPECT_EQ(again.values.All(), (Preferences::Values{{"coins", 20}, {"level", 2}, {"name", "Ada"}}));
  EXPECT_TRUE(again.values.Mends().taken.empty() && again.values.Mends().forgotten.empty() &&
              again.values.Mends().unrecorded.empty())
      << "the record was not mended with the values";
}

TEST(Storage, AWriteThatFindsNoRoomIsTriedAgain) {
  const TemporaryFolder folder;
  {
    Save save(folder);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{100'000, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    save.values.SetString("album", std::string(500'000, 'x'));
    save.values.Commit();
    setrlimit(RLIMIT_FSIZE, &usual);
    save.values.SetFloat("volume", 0.1f);
    save.values.Commit();
  }
  const Save save(folder);
  EXPECT_EQ(save.values.GetString("album").size(), 500'000u);
  EXPECT_EQ(save.values.GetFloat("volume"), 0.1f);
}

class RefusingFile : public testing::TestWithParam<const char*> {};

TEST_P(RefusingFile, IsKeptAsideAndMadeAnewFromWhatItHolds) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  SaveTwice(folder);
  Rewrite(file, GetParam());
  const std::string copy = Bytes(file + ".last-good");
  {
    Save save(folder);
    EXPECT_EQ(save.values.GetInt("coins"), 20);
    save.values.SetInt("coins", 30);
    save.values.KeepCopy();
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
    save.values.SetInt("lives", 4);
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
  }
  EXPECT_EQ(Bytes(file + ".last-good"), copy) << "the start that met a refusal replaced the copy";
  sqlite3* aside = nullptr;
  ASSERT_EQ(sqlite3_open((file + ".damaged-1").c_str(), &aside), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(aside, "select count(*) from prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(aside);
  const Save again(folder);
  EXPECT_EQ(again.values.All(), (Preferences::Values{{"coins", 30}, {"lives", 4}}));
  EXPECT_TRUE(again.values.Mends().taken.empty() && again.values.Mends().forgotten.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusingFile,
    testing::Values("alter table prefs add column extra",
                    "create trigger no before insert on prefs begin select raise(abort, 'no writes'); end",
                    "create trigger no before insert on stored_keys begin select raise(fail, 'no'); end"));

/// Lets no file of this process grow past `bytes` while it lives, as a disk that is full.
class NoRoom {
 public:
  explicit NoRoom(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{bytes, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~NoRoom() { Free(); }
  void Free() { setrlimit(RLIMIT_FSIZE, &usual_); }

 private:
  rlimit usual_{};
};

class StartWithNoRoom : public testing::TestWithParam<bool> {};

TEST_P(StartWithNoRoom, ReadsWhatItCanAndSavesOnceThereIsRoom) {
  const bool save_lost = GetParam();
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  SaveTwice(folder);
  if (save_lost) fs::remove(file);
  {
    NoRoom room(1);
    Save save(folder);
    EXPECT_EQ(save.values.GetInt("coins"), save_lost ? 10 : 20);
    save.values.SetInt("coins", 30);
    save.values.Commit();
    EXPECT_TRUE(save.values.Failing());
    EXPECT_EQ(fs::exists(file), !save_lost) << "a save left half made";
    room.Free();
    save.values.SetInt("lives", 4);
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
  }
  EXPECT_EQ(Save(folder).values.All(), (Preferences::Values{{"coins", 30}, {"lives", 4}}));
}

INSTANTIATE_TEST_SUITE_P(Saves, StartWithNoRoom, testing::Bool(),
                         [](const auto& info) { return info.param ? "SaveLost" : "SaveThere"; });

TEST(Storage, ACopyThatFindsNoRoomLeavesNoPartOfItBehind) {
  const TemporaryFolder folder;
  Save save(folder);
  save.values.SetString("album", std::string(200'000, 'x'));
  // Into the file itself, so that the journal starts again from nothing.
  save.values.Flush();
  save.values.Commit();
  {
    const NoRoom room(100'000);
    save.values.SetInt("coins", 1);
    save.values.KeepCopy();
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
  }
  EXPECT_FALSE(fs::exists(folder.Path() + "/prefs.db.last-good"));
  EXPECT_FALSE(fs::exists(folder.Path() + "/prefs.db.draft"))
      << "a copy left half made holds what room it took";
}

/// Another program that holds the save's write lock until `Release`.
class Locker {
 public:
  explicit Locker(const std::string& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &database_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~Locker() { Release(); }
  void Release() {
    if (database_) sqlite3_close(std::exchange(database_, nullptr));
  }

 private:
  sqlite3* database_ = nullptr;
};

/// The lines that the log hears while it lives.
struct HeardLines {
  HeardLines()
      : hook(engine::Log::AddHook([this](engine::LogLevel level, std::string_view line) {
          if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        })) {}
  ~HeardLines() { engine::Log::RemoveHook(hook); }
  std::vector<std::string> lines;
  int hook;
};

TEST(Storage, ALockThatGoesLosesNothingAndItsFailuresAreLogged) {
  using testing::ElementsAre;
  using testing::HasSubstr;
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  {
    Save save(folder);
    save.values.SetInt("coins", 1);
    save.values.Commit();
    HeardLines heard;
    {
      Locker other(file);
      for (int coins = 2; coins <= 4; ++coins) {
        save.values.SetInt("coins", coins);
        save.values.Commit();
      }
    }
    save.values.SetInt("lives", 3);
    save.values.Commit();
    EXPECT_THAT(heard.lines,
                ElementsAre(HasSubstr("Cannot save, and will try again: prefs.db: database is locked"),
                            HasSubstr("Saved again, after 3 failed tries")));

    // The last commit of all waits for a lock that goes soon.
    Locker other(file);
    save.values.SetInt("coins", 5);
    save.values.Commit();
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.Release();
    });
    // Far more than the lock is kept, however slow the machine: the commit ends as soon as it can.
    save.values.CommitLast(std::chrono::minutes(1));
    release.join();
  }
  EXPECT_EQ(Save(folder).values.GetInt("coins"), 5);
  EXPECT_EQ(Save(folder).values.GetInt("lives"), 3);
}

TEST(Storage, ALockThatStaysPastTheLastCommitIsLoggedWithWhatIsLost) {
  const TemporaryFolder folder;
  Save save(folder);
  save.values.Commit();
  const Locker other(folder.Path() + "/prefs.db");
  save.values.SetInt("coins", 5);
  save.values.SetInt("lives", 2);
  HeardLines heard;
  save.values.CommitLast(std::chrono::milliseconds(100));
  EXPECT_THAT(heard.lines.back(),
              testing::HasSubstr("Cannot save before the game ends (prefs.db: database is "
                                 "locked): 2 changed values are lost"));
}

TEST(Machine, RefusesASecondGameAndLinksThatAreNotWebOrMail) {
  const TemporaryFolder place;
  const DataFolder folder(place.Path());
  EXPECT_THROW(DataFolder{place.Path()}, std::runtime_error);
  // Never the usual folder, where a player's real save may be.
  const char* set = std::getenv("XDG_DATA_HOME");
  const std::string usual = set ? set : "";
  setenv("XDG_DATA_HOME", place.Path().c_str(), 1);
  EXPECT_THROW(DataFolder{std::string()}, std::invalid_argument);
  usual.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", usual.c_str(), 1);
  HeadlessDevice device(folder);
  for (const char* link : {"file:///etc/passwd", "--help", "", "https://example.org", "mailto:a@example.org"})
    device.OpenLink(link);
  EXPECT_THAT(device.OpenedLinks, testing::ElementsAre("https://example.org", "mailto:a@example.org"));
}

}  // namespace

/*
 * Puts the save through troubles that a disk or another program can cause: a kill in mid-write,
 * damage, refused writes, no room, a lock, links and missing permissions. The tests share one
 * shape: a Save stands for a start of the game, values are set and committed, prefs.db or a file
 * beside it is tampered with, and a later Save shows what survived. Beside prefs.db, .last-good is
 * the copy used when the file is damaged, .damaged-1 is a file moved aside, and .draft is a copy
 * being written. File size limits hold for the whole process, so they are put back.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/base/log.h"
#include "platform/headless_host.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using namespace platform;

// One start of the game. values is given the address of storage, so storage is declared first: it
// is built before values and destroyed after it.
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
      // The child opens its own Save after the fork, since a SQLite connection must not be carried
      // across one, and loops until it is killed.
      for (Save save(folder);;) {
        const int frame = save.values.GetInt("frame") + 1;
        save.values.SetInt("frame", frame);
        // The 40 values make about 80,000 bytes a frame, and each ends in the frame's number, so a
        // mix of two frames would show.
        for (int i = 0; i < 40; ++i)
          save.values.SetString(std::to_string(i), std::string(2000, 'x') + std::to_string(frame));
        save.values.Commit();
        // Tells the parent that the first frame is in.
        if (started[1] >= 0) close(std::exchange(started[1], -1));
      }
    }
    // The read below ends only when no writing end is left open, so the parent closes its own
    // first; kept open, it would block the read for good.
    close(started[1]);
    char nothing = 0;
    // Nothing is ever sent: read gives 0 at the end of the pipe, which comes when the child closes
    // its end after the first Commit.
    ASSERT_EQ(read(started[0], &nothing, 1), 0);
    // The kill falls at a later point each round, from no wait up to 19 * 700 = 13,300
    // microseconds.
    usleep(round * 700);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const Save save(folder);
    const int frame = save.values.GetInt("frame");
    // Every round commits at least one frame on top of the rounds before, so round 0 leaves 1 or
    // more and round 19 leaves 20 or more.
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
    // KeepCopy goes before the Commit whose values the copy is to hold. Only the first start asks
    // for it, so the copy stays at 10 while the file goes on to 20.
    if (coins == 10) save.values.KeepCopy();
    save.values.Commit();
  }
}

TEST(Storage, ADamagedFileIsKeptAsideAndTheLastGoodCopyUsed) {
  // An empty file, one cut within the 100-byte header that a SQLite database begins with, and one
  // cut further on.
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
    // At this point the copy holds 10 coins, so giving up the save has to do away with the copy as
    // well as the values.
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
  // The rows go but the record of stored keys is left, so it still names both. level is in the
  // copy with 2 and can be restored; fresh was made after the copy and cannot.
  Rewrite(file, "DELETE FROM prefs WHERE key IN ('level', 'fresh')");
  const std::string copy = Bytes(file + ".last-good");
  {
    Save save(folder);
    EXPECT_EQ(save.values.Mends().taken, std::vector<std::string>{"level"});
    EXPECT_EQ(save.values.Mends().forgotten, std::vector<std::string>{"fresh"});
    // The one made since the copy is gone. The game deletes no key in play that the copy holds, so one that
    // left the record too comes back, for the layer that reads it to confirm.
    EXPECT_EQ(save.values.Mends().unrecorded, std::vector<std::string>{"name"});
    // coins keeps 20 since its own row is whole: the copy's 10 is not used for a value that is
    // still there.
    EXPECT_EQ(save.values.All(), (Preferences::Values{{"coins", 20}, {"level", 2}, {"name", "Ada"}}));
    // Asked for in a start that found damage, this must leave the old copy as it is, byte for
    // byte.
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
    // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    save.values.SetString("album", std::string(500'000, 'x'));
    save.values.Commit();
    setrlimit(RLIMIT_FSIZE, &usual);
    // Only volume is set here, yet the next Commit must also bring album, which the failed one
    // could not store.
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
    // 20 comes from the refusing file, which can still be read; the copy would have given 10.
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

// The refusals are a changed table layout, a trigger on the values and a trigger on stored_keys.
// raise(abort) undoes the statement that met it, while raise(fail) leaves the rows which that
// statement had already changed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusingFile,
    testing::Values("alter table prefs add column extra",
                    "create trigger no before insert on prefs begin select raise(abort, 'no writes'); end",
                    "create trigger no before insert on stored_keys begin select raise(fail, 'no'); end"));

/// Lets no file of this process grow past `bytes` while it lives, as a disk that is full.
class NoRoom {
 public:
  // The usual limits are read before they are changed, since the destructor puts them back.
  // SIGXFSZ stays ignored after this object is gone.
  explicit NoRoom(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{bytes, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~NoRoom() { Free(); }
  // Can be called early, when a test needs room again; the destructor's second call sets the same
  // limits once more.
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
    // A copy that the limit cuts short is told as an error of the disk; a real full disk is no room.
    if (!save_lost) {
      EXPECT_EQ(save.values.Trouble(), Preferences::Storage::Trouble::kNoRoom);
    }
    EXPECT_EQ(fs::exists(file), !save_lost) << "a save left half made";
    room.Free();
    // coins was set to 30 while nothing could be saved, and goes in with lives at this Commit.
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
    // Room for the one changed value but not for a copy of the 200,000-byte album, so Commit
    // succeeds and only the copy fails.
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
    // Closing the connection rolls back its open transaction and so drops the lock. The exchange
    // leaves a null, so the destructor does nothing after an earlier Release.
    if (database_) sqlite3_close(std::exchange(database_, nullptr));
  }

 private:
  sqlite3* database_ = nullptr;
};

/// The lines that the log hears while it lives.
struct HeardLines {
  // Warnings count here as well as errors. The hook holds this object's address, so the object
  // must not move while it lives.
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
      // Three commits fail, with 2, 3 and 4 coins, but only the first gives a line; the count of 3
      // comes with the line that saving works again.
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
    // The thread uses other by reference, so it is joined before other goes out of scope.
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

/// What stands beside the save: under the name of its journal, of its index, of the next file kept aside,
/// or of the draft that a copy is written to.
struct Beside {
  const char* name;
  const char* place;
  void (*make)(const std::string& place);
  bool refusing;  ///< the save refuses writes, so that it is kept aside
};

// The name kept aside matters only to a save that is moved aside, so that case refuses writes. The
// draft is tried with and without a refusal.
const Beside kBeside[] = {
    {"LinkToNothingAtTheJournal", "prefs.db-wal",
     [](const std::string& place) { fs::create_symlink("/nonexistent/wal", place); }, false},
    {"LinkToAFileAtTheJournal", "prefs.db-wal",
     [](const std::string& place) {
       std::ofstream(place + ".elsewhere") << "";
       fs::create_symlink(place + ".elsewhere", place);
     },
     false},
    {"LinkToNothingAtTheIndex", "prefs.db-shm",
     [](const std::string& place) { fs::create_symlink("/nonexistent/shm", place); }, false},
    {"LinkToNothingAtTheNameKeptAside", "prefs.db.damaged-1",
     [](const std::string& place) { fs::create_symlink("/nonexistent/aside", place); }, true},
    {"FolderAtTheDraft", "prefs.db.draft",
     [](const std::string& place) { fs::create_directories(place + "/inside"); }, false},
    {"FolderAtTheDraftOfARefusingSave", "prefs.db.draft",
     [](const std::string& place) { fs::create_directories(place + "/inside"); }, true},
};

class SomethingBeside : public testing::TestWithParam<Beside> {};

TEST_P(SomethingBeside, StopsNoCommitAndTheCopyIsRenewed) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  SaveTwice(folder);
  if (GetParam().refusing)
    Rewrite(file, "create trigger no before insert on prefs begin select raise(abort, 'no writes'); end");
  // Done after the earlier saves have closed: their own journal and index must be gone, or the
  // link could not be made.
  GetParam().make(folder.Path() + "/" + GetParam().place);
  HeardLines heard;
  {
    Save save(folder);
    EXPECT_EQ(save.values.GetInt("coins"), 20);
    save.values.SetInt("coins", 30);
    save.values.KeepCopy();
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
  }
  {
    // A good start renews the copy; one that met a refusal leaves it.
    Save save(folder);
    EXPECT_EQ(save.values.GetInt("coins"), 30);
    save.values.SetInt("lives", 4);
    save.values.KeepCopy();
    save.values.Commit();
    EXPECT_FALSE(save.values.Failing());
  }
  // Lines about things moved aside are let through; one that says the game cannot do something is
  // not.
  EXPECT_THAT(heard.lines, testing::Not(testing::Contains(testing::HasSubstr("Cannot"))));
  EXPECT_EQ(Save(folder).values.All(), (Preferences::Values{{"coins", 30}, {"lives", 4}}));
  // An emptied file forces the next start onto the copy, which must hold both 30 coins and 4
  // lives.
  fs::resize_file(file, 0);
  EXPECT_EQ(Save(folder).values.All(), (Preferences::Values{{"coins", 30}, {"lives", 4}}))
      << "the last good copy is stale";
}

INSTANTIATE_TEST_SUITE_P(Things, SomethingBeside, testing::ValuesIn(kBeside),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Storage, AFolderBehindAChainOfLinksSaves) {
  const TemporaryFolder root;
  fs::create_directories(root.Path() + "/disk/share");
  fs::create_symlink("disk", root.Path() + "/home");
  fs::create_symlink("share", root.Path() + "/disk/local");
  const std::string linked = root.Path() + "/home/local";
  for (const int coins : {10, 20}) {
    SqliteStorage storage(linked);
    Preferences values(&storage);
    EXPECT_EQ(values.GetInt("coins"), coins == 10 ? 0 : 10);
    values.SetInt("coins", coins);
    values.KeepCopy();
    values.Commit();
    EXPECT_FALSE(values.Failing());
  }
  EXPECT_TRUE(fs::exists(root.Path() + "/disk/share/prefs.db.last-good"));
}

/// Runs `work` in a child process as another user than root, who owns `folder`, as a player owns theirs:
/// root ignores the modes of files. Gives false when the child cannot drop its rights.
bool AsAPlayer(const std::string& folder, const std::function<void()>& work) {
  constexpr uid_t kNobody = 65534;
  if (geteuid() != 0) {
    work();
    return true;
  }
  // lchown changes a link itself and not its target. The iterator does not give folder itself,
  // which is why that follows on its own.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
  if (chown(folder.c_str(), kNobody, kNobody) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once setuid has given up root, setgid to another group would be
    // refused. Status 2 tells the parent that the work was never run.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    // Nothing of the rest of the suite runs here.
    try {
      work();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not drop its rights";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
  return WIFEXITED(status) && WEXITSTATUS(status) != 2;
}

TEST(Storage, ASaveFileThatMayNotBeWrittenInAFolderThatMayIsMadeAnew) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  SaveTwice(folder);
  // Readable by all, so the 20 coins can still be had from the file; its folder stays writable, so
  // a new file can take its place.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool ran = AsAPlayer(folder.Path(), [&] {
    {
      HeardLines heard;
      Save save(folder);
      EXPECT_EQ(save.values.GetInt("coins"), 20);
      save.values.SetInt("coins", 30);
      save.values.Commit();
      EXPECT_FALSE(save.values.Failing());
      EXPECT_THAT(heard.lines,
                  testing::Contains(testing::HasSubstr("refuses to be written (the file may not be "
                                                       "written, and the folder may")));
    }
    EXPECT_EQ(Save(folder).values.GetInt("coins"), 30);
    EXPECT_TRUE(fs::exists(file + ".damaged-1"));
  });
  if (!ran) GTEST_SKIP() << "cannot run as another user than root here: not tried";
}

TEST(Storage, ASaveThatCannotBeOpenedIsLeftAsItIsAndNothingGoesOverIt) {
  for (const bool copy_readable : {true, false}) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/prefs.db";
    SaveTwice(folder);
    // With no permissions at all the content cannot even be looked at, so nothing shows that it is
    // damaged and it has to stay.
    fs::permissions(file, fs::perms::none);
    if (!copy_readable) fs::permissions(file + ".last-good", fs::perms::none);
    const bool ran = AsAPlayer(folder.Path(), [&] {
      HeardLines heard;
      {
        Save save(folder);
        EXPECT_EQ(save.values.GetInt("coins"), copy_readable ? 10 : 0);
        save.values.SetInt("coins", 40);
        save.values.Commit();
        EXPECT_TRUE(save.values.Failing());
        EXPECT_EQ(save.values.Trouble(), Preferences::Storage::Trouble::kUnread);
      }
      const std::string end = copy_readable ? "the last good copy takes its place"
                                            : "nor can the last good copy be read (unable to open database "
                                              "file): the game starts without a save";
      EXPECT_THAT(heard.lines, testing::Contains(testing::AllOf(
                                   testing::HasSubstr(fs::canonical(file).string() +
                                                      " cannot be read (unable to open database file), "
                                                      "and is left as it is: nothing is saved until"),
                                   testing::EndsWith(end))));
      EXPECT_THAT(heard.lines, testing::Not(testing::Contains(testing::HasSubstr("moved aside"))));
    });
    if (!ran) GTEST_SKIP() << "cannot run as another user than root here: not tried";
    // Readable again, the file must hold its 20 and not the 40 that was set while it was shut.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(file + ".damaged-1"));
    EXPECT_EQ(Save(folder).values.GetInt("coins"), 20) << "the save was taken for damage";
  }
}

TEST(Storage, ASaveAndACopyBothDamagedGiveLinesThatSayWhatHappened) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/prefs.db";
  SaveTwice(folder);
  for (const std::string& name : {file, file + ".last-good"}) std::ofstream(name) << std::string(5000, 'x');
  // The log names the resolved path, which differs from file when the temporary folder lies behind
  // a link.
  const std::string named = fs::canonical(file).string();
  HeardLines heard;
  EXPECT_TRUE(Save(folder).values.All().empty());
  EXPECT_THAT(heard.lines,
              testing::ElementsAre(
                  testing::HasSubstr(named + " is damaged (file is not a database), and is moved aside"),
                  testing::HasSubstr("The last good copy that took the place of " + named +
                                     " is damaged too (file is not a database), and is moved "
                                     "aside: the game starts without a save")));
}

TEST(Machine, RefusesASecondGameAndLinksThatAreNotWebOrMail) {
  const TemporaryFolder place;
  const DataFolder folder(place.Path());
  // folder is still alive here and holds the place, so a second DataFolder on it must throw, even
  // within one process.
  EXPECT_THROW(DataFolder{place.Path()}, std::runtime_error);
  // Never the usual folder, where a player's real save may be.
  const char* set = std::getenv("XDG_DATA_HOME");
  // The value is copied before setenv, which may make the pointer from getenv stale.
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

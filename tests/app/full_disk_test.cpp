// The save's disk fills up while the player plays on.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/text/translate_manager.h"
#include "drive/driver.h"
#include "engine/scene/scene.h"
#include "platform/headless_host.h"
#include "support/engine_test.h"
#include "tutorial/tutorial_manager.h"
#include "ui/dialogs/warning_form.h"

namespace {

/// A filesystem of its own, so small that a file can fill it.
class SmallDisk {
 public:
  SmallDisk() {
    mounted_ = mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=1m") == 0;
    if (mounted_) std::filesystem::create_directory(Path());
  }
  ~SmallDisk() {
    if (mounted_) umount(folder_.Path().c_str());
  }
  bool Mounted() const { return mounted_; }
  std::string Path() const { return folder_.Path() + "/data"; }

  /// Writes a file until the disk takes no more.
  void Fill() {
    std::ofstream filler(Filler(), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    for (int byte = 0; byte < 4096 && filler.put('x') && filler.flush();) ++byte;
  }
  void Free() { std::filesystem::remove(Filler()); }

 private:
  std::string Filler() const { return folder_.Path() + "/filler"; }

  const platform::TemporaryFolder folder_;
  bool mounted_ = false;
};

/// Counts each time the warning that progress cannot be saved comes up, in the words of `key`.
struct SaveWarnings {
  explicit SaveWarnings(std::string key = "SAVE_CANNOT_WRITE") : key(std::move(key)) {}
  void Look() {
    const std::string text = MK_TranslateManager::Instance()->Translate(key);
    bool up = false;
    for (const auto* warning : engine::Scene::FindComponents<Quillo::UI::UIWarningForm>())
      up = up || warning->Content->Value == text;
    if (up && !was_up) {
      ++count;
      over_a_lesson = over_a_lesson || TutorialManager::IsTutorialRunning();
    }
    was_up = up;
  }
  std::string key;
  int count = 0;
  bool was_up = false;
  /// A lesson's mask holds every button but its own, and the warning's too.
  bool over_a_lesson = false;
};

TEST(FullDisk, ThePlayerIsWarnedOnceAndWhatWasWonIsSavedOnceThereIsRoom) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (it needs root): not tried";
  drive::Options options;
  options.data_folder = disk.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\n", options), 0);
  {
    drive::Driver game(options);
    game.AllowError("Cannot save");
    SaveWarnings warnings;
    game.OnEachStep([&](double) { warnings.Look(); });
    game.Run("home\nnote level\n");
    disk.Fill();
    game.Run("win\n");
    EXPECT_EQ(warnings.count, 1) << "no warning while the disk was full";
    game.Run("win\n");
    disk.Free();
    game.Run("win\nwait 1\n");
    EXPECT_EQ(warnings.count, 1) << "warned again in the same run";
    game.Run("expect level +3\n");
  }
  EXPECT_EQ(drive::RunInNewProcess("home\nexpect level 5\n", options), 0);
}

/// A game that starts on a full disk, with its save there or lost behind the copy of the last good start.
class StartOnAFullDisk : public testing::TestWithParam<bool> {};

TEST_P(StartOnAFullDisk, StartsFromWhatItReadsWarnsOnceAndKeepsEveryWinOnceThereIsRoom) {
  const bool save_lost = GetParam();
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (it needs root): not tried";
  drive::Options options;
  options.data_folder = disk.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\nrestart\nhome\n", options), 0);
  const std::string save = disk.Path() + "/prefs.db";
  if (save_lost) std::filesystem::remove(save);
  disk.Fill();
  options.allowed_errors = {"Cannot save", "is missing, and the last good copy takes its place"};
  {
    drive::Driver game(options);
    SaveWarnings warnings;
    game.OnEachStep([&](double) { warnings.Look(); });
    // As a player comes in, to the lesson of the boxes.
    game.Run(
        "tap Login\nwait 2\nexpect level 2\nfollow\nwait 1\ndismiss\ntap Skip\nuntil UIGetItemForm\ntap "
        "Collect\nwait 1\nhome\nwin\nhome\nwait 1\n");
    EXPECT_EQ(warnings.count, 1) << "the player was not told that progress cannot be saved";
    EXPECT_FALSE(warnings.over_a_lesson) << "the warning came up over a lesson, whose mask holds its button";
    EXPECT_FALSE(std::filesystem::exists(save) && std::filesystem::is_empty(save)) << "a save left half made";
    disk.Free();
    game.Run("win\nhome\nwait 1\n");
    EXPECT_EQ(warnings.count, 1) << "warned again in the same run";
  }
  EXPECT_EQ(drive::RunInNewProcess("home\nexpect level 4\n", options), 0) << "a win was lost";
}

INSTANTIATE_TEST_SUITE_P(Saves, StartOnAFullDisk, testing::Bool(),
                         [](const auto& info) { return info.param ? "SaveLost" : "SaveThere"; });

/// A folder of its own, mounted over itself so that it can be made read-only, as a folder that the player
/// cannot write: to root, the bits of a file's rights forbid nothing.
class LockedFolder {
 public:
  LockedFolder() {
    mounted_ = mount(folder_.Path().c_str(), folder_.Path().c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~LockedFolder() {
    if (mounted_) umount(folder_.Path().c_str());
  }
  bool Mounted() const { return mounted_; }
  std::string Path() const { return folder_.Path() + "/data"; }
  bool Writable(bool can) {
    const unsigned long flags = MS_REMOUNT | MS_BIND | (can ? 0 : MS_RDONLY);
    return mount(nullptr, folder_.Path().c_str(), nullptr, flags, nullptr) == 0;
  }

 private:
  const platform::TemporaryFolder folder_;
  bool mounted_ = false;
};

TEST(ReadOnlyFolder, StartsFromTheSaveThatItHoldsAndSavesOnceItCanBeWritten) {
  LockedFolder folder;
  if (!folder.Mounted()) GTEST_SKIP() << "cannot mount a folder here (it needs root): not tried";
  drive::Options options;
  options.data_folder = folder.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\nrestart\nhome\n", options), 0);
  ASSERT_TRUE(folder.Writable(false));
  options.allowed_errors = {"Cannot save"};
  {
    drive::Driver game(options);
    // Free space would not help: the player is told that the folder may not be written.
    SaveWarnings warnings("SAVE_NOT_ALLOWED");
    game.OnEachStep([&](double) { warnings.Look(); });
    game.Run("home\nexpect level 2\nwin\nhome\nwait 1\n");
    EXPECT_EQ(warnings.count, 1) << "the player was not told that progress cannot be saved, and why";
    ASSERT_TRUE(folder.Writable(true));
    game.Run("wait 1\n");
  }
  EXPECT_EQ(drive::RunInNewProcess("home\nexpect level 3\n", options), 0) << "the win was lost";
}

}  // namespace

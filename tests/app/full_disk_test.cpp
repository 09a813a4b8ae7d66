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

/// Counts each time the warning that progress cannot be saved comes up.
struct SaveWarnings {
  void Look() {
    const std::string text = MK_TranslateManager::Instance()->Translate("SAVE_CANNOT_WRITE");
    bool up = false;
    for (const auto* warning : engine::Scene::FindComponents<Quillo::UI::UIWarningForm>())
      up = up || warning->Content->Value == text;
    if (up && !was_up) ++count;
    was_up = up;
  }
  int count = 0;
  bool was_up = false;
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

}  // namespace

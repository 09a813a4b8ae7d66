#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>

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

TEST(Storage, ADamagedFileIsKeptAsideAndTheLastGoodCopyUsed) {
  for (const std::uintmax_t cut_to : {0, 60, 4200}) {
    const TemporaryFolder folder;
    for (const int coins : {10, 20}) {
      Save save(folder);
      save.values.SetInt("coins", coins);
      // Only the first start goes well.
      if (coins == 10) save.values.KeepCopy();
      save.values.Commit();
    }
    const std::string file = folder.Path() + "/prefs.db";
    fs::resize_file(file, cut_to);
    EXPECT_EQ(Save(folder).values.GetInt("coins"), 10) << cut_to;
    EXPECT_EQ(fs::file_size(file + ".damaged-1"), cut_to);
  }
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

TEST(Machine, RefusesASecondGameAndLinksThatAreNotWebOrMail) {
  const TemporaryFolder place;
  const DataFolder folder(place.Path());
  EXPECT_THROW(DataFolder{place.Path()}, std::runtime_error);
  HeadlessDevice device(folder);
  for (const char* link : {"file:///etc/passwd", "--help", "", "https://example.org", "mailto:a@example.org"})
    device.OpenLink(link);
  EXPECT_THAT(device.OpenedLinks, testing::ElementsAre("https://example.org", "mailto:a@example.org"));
}

}  // namespace

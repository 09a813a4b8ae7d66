#include <gtest/gtest.h>

#include "drive/driver.h"
#include "drive/interface_watch.h"
#include "support/engine_test.h"
#include "ui/status_bar/status_bar_form.h"

namespace {

int Monkey(const drive::Words& words) { return (*drive::Verb::Find("monkey"))({}, words); }

TEST(Monkey, MeetsNoStallOrErrorAsANewPlayer) { EXPECT_EQ(Monkey({"--frames", "15000"}), 0); }

TEST(Monkey, MeetsNoStallOrError) { EXPECT_EQ(Monkey({"--frames", "15000", "--after", "home"}), 0); }

/// The monkey's count, run after every step of a script.
class InterfaceWatchTest : public GameTest {
 protected:
  InterfaceWatchTest() {
    OnEachStep([this](double) { watch_.Check(); });
  }

 private:
  drive::InterfaceWatch watch_{*this};
};

// Waits that a player meets, in which for a while nothing of the interface answers, or only the house.
TEST_F(InterfaceWatchTest, CountsNoWaitThatComesToAnEnd) {
  Play("home\nwait 40\ngrant coins 5000\nopen-box\nwait 5\nlevel 1\nautoplay\nhome\nwait 40");
  Play("level 2\nlose\ntap UIMoreMovesForm/Close\nwait 40");
}

// With the status bar gone, as when the screen that sent it out went without calling it back, only the
// house answers: the player can only quit.
TEST_F(InterfaceWatchTest, CountsHalfAMinuteInWhichOnlyTheHouseAnswersAsAStall) {
  Play("home");
  Scene::FindComponent<Quillo::UI::UIMainStatusBarForm>()->Object()->SetActive(false);
  ASSERT_FALSE(Buttons().empty());
  try {
    Play("wait 31");
    ADD_FAILURE() << "no stall";
  } catch (const drive::Failure& stall) {
    EXPECT_THAT(stall.what(), testing::HasSubstr("stall: nothing of the interface answered from frame"));
    EXPECT_THAT(stall.what(), testing::HasSubstr(R"("scene":"MainScene")"));
  }
}

}  // namespace

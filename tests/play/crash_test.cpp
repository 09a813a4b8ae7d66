#include <gtest/gtest.h>

#include "drive/driver.h"

// The full proof kills the game 200 times: `pellwick-drive crash --kills 200`.
TEST(Crash, KillsLoseNeitherPrizesNorWins) {
  EXPECT_EQ((*drive::Verb::Find("crash"))({}, {"--kills", "10"}), 0);
}

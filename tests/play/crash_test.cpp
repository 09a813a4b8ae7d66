#include <gtest/gtest.h>

#include "drive/driver.h"

// The full proof kills the game 200 times: `pellwick-drive crash --kills 200`.
TEST(Crash, KillsLoseNeitherPrizesNorWins) {
  EXPECT_EQ((*drive::Verb::Find("crash"))({}, {"--kills", "10"}), 0);
}

// The rounds go on until so many kills, so a count that cannot be reached must stop the verb before it
// starts.
TEST(Crash, RefusesAKillCountThatItCannotReach) {
  const drive::Verb::Run& crash = *drive::Verb::Find("crash");
  for (const char* kills : {"-5", "2.5", "nan", "1e12"})
    EXPECT_THROW(crash({}, {"--kills", kills}), drive::Failure) << kills;
}

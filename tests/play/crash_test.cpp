#include <gtest/gtest.h>

#include "drive/driver.h"

// The full proof kills the game 200 times: `pellwick-drive crash --kills 200`.
TEST(Crash, KillsLoseNeitherPrizesNorWins) {
  EXPECT_EQ((*drive::Verb::Find("crash"))({}, {"--kills", "10"}), 0);
}

// Every count a verb takes is refused before the verb starts unless it can be reached: crash's rounds went on
// until so many kills, so below 0 for ever; a fraction or one past an int would be cut.
TEST(Crash, RefusesACountThatItCannotReach) {
  const std::pair<const char*, const char*> counts[] = {
      {"crash", "--kills"}, {"monkey", "--frames"}, {"levels", "--plays"}, {"levels", "--moves"}};
  for (const auto& [verb, option] : counts) {
    const drive::Verb::Run& run = *drive::Verb::Find(verb);
    for (const char* count : {"-5", "2.5", "nan", "1e12"})
      EXPECT_THROW(run({}, {option, count}), drive::Failure) << verb << " " << option << " " << count;
  }
}

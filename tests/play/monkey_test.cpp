#include <gtest/gtest.h>

#include "drive/driver.h"

TEST(Monkey, MeetsNoStallOrError) {
  EXPECT_EQ((*drive::Verb::Find("monkey"))({}, {"--frames", "15000", "--after", "home"}), 0);
}

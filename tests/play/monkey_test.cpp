#include <gtest/gtest.h>

#include "drive/driver.h"

namespace {

int Monkey(const drive::Words& words) { return (*drive::Verb::Find("monkey"))({}, words); }

TEST(Monkey, MeetsNoStallOrErrorAsANewPlayer) { EXPECT_EQ(Monkey({"--frames", "15000"}), 0); }

TEST(Monkey, MeetsNoStallOrError) { EXPECT_EQ(Monkey({"--frames", "15000", "--after", "home"}), 0); }

}  // namespace

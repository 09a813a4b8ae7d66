#include "drive/memory_wall.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

// A level whose memory ran away within one frame reached 14 GB, near all the machine has, before the check
// after the frame could stop it.
TEST(MemoryWall, RefusesMemoryPastItAtOnceAndGivesItBackOnceDown) {
  if (!drive::MemoryWall::Stands()) GTEST_SKIP() << "a sanitizer's shadows are data far past any wall";
  constexpr size_t kPastTheWall = size_t{512} << 20;
  const auto take = [](size_t bytes) {
    const auto block = std::make_unique_for_overwrite<char[]>(bytes);
    static_cast<volatile char*>(block.get())[bytes - 1] = 1;
  };
  {
    const drive::MemoryWall wall(drive::DataMegabytes() + 64);
    EXPECT_THROW(take(kPastTheWall), std::bad_alloc);
    EXPECT_NO_THROW(take(size_t{16} << 20));
  }
  EXPECT_NO_THROW(take(kPastTheWall));
}

}  // namespace

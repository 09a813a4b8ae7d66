#include <chrono>
#include <thread>

#include "app/game_utility.h"
#include "app/job_loader.h"
#include "foundation/pools/object_pools.h"
#include "foundation/utility/text_utility.h"
#include "support/engine_test.h"

namespace {

using AppUtilitiesTest = EngineTest;

TEST_F(AppUtilitiesTest, JobsCallBackInOrderEvenAfterOneThrows) {
  AllowError("broken job");
  auto* loader = MultiThreadAsyncLoader::Instance();
  std::string heard;
  loader->StartWork([] { throw std::runtime_error("broken job"); }, [&] { heard += 'a'; });
  loader->StartWork([] {});
  loader->StartWork([] {},
                    [&] {
                      heard += 'b';
                      loader->StartWork([] {}, [&] { heard += 'c'; });
                    });
  for (int tries = 0; heard.size() < 3 && tries < 5000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step(1);
  }
  EXPECT_EQ(heard, "abc");
}

TEST_F(AppUtilitiesTest, ASimplePoolReusesBeforeItDoublesAndNeverMovesItsItems) {
  MK_SimplePool<ISimplePoolItem> pool(2);
  const std::array items{pool.Get(), pool.Get(), pool.Get(), pool.Get()};
  pool.Get();
  EXPECT_EQ(pool.Capacity(), 8);
  items[2]->isUsed = false;
  EXPECT_EQ(pool.Get(), items[2]);
}

TEST_F(AppUtilitiesTest, AnObjectGoesBackToThePoolOfItsOwnClass) {
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  auto* pool = OrvaneFramework::ObjectPool::Instance();
  const std::shared_ptr<Base> object = pool->Alloc<Derived>();
  pool->Recycle(object);
  EXPECT_NE(pool->Alloc<Base>(), object);
  EXPECT_EQ(pool->Alloc<Derived>(), object);
}

TEST_F(AppUtilitiesTest, TextsAreShortened) {
  EXPECT_EQ(GameUtility::TransformToShorterForm(99999), "99999");
  EXPECT_EQ(GameUtility::TransformToShorterForm(123456), "123K");
  EXPECT_EQ(GameUtility::ShortenPriceString("usd4.99"), "4.99");
  EXPECT_EQ(GameUtility::ShortenPriceString("abc"), "ABC");
  EXPECT_EQ(GameUtility::SwitchDiamondIdToInt("org.example.pellwick.diamond30"), 30);
  EXPECT_EQ(GameUtility::SwitchDiamondIdToInt("30coins"), 0);
  EXPECT_EQ(StringUtility::RemoveWhitespaces(" à\u00a0b\n"), "àb");

  std::string kept;
  EXPECT_FALSE(StringUtility::Truncate("héllo", 5, kept));
  EXPECT_TRUE(StringUtility::Truncate("héllo", 2, kept));
  EXPECT_EQ(kept, "hé");
}

}  // namespace

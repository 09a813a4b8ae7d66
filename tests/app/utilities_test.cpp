
#include "app/game_utility.h"
#include "app/job_loader.h"
#include "foundation/pools/object_pools.h"
#include "foundation/storage/file_utility.h"
#include "foundation/utility/text_utility.h"
#include "platform/headless_host.h"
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
  StepUntil([&] { return heard.size() >= 3; });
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
  for (const auto& [price, shortened] :
       {std::pair{"usd4.99", "4.99"}, {"abc", "ABC"}, {"", ""}, {"zł4.99", "Ł4.99"}, {"€1", "€1"}}) {
    EXPECT_EQ(GameUtility::ShortenPriceString(price), shortened) << price;
  }
  for (const auto& [id, number] : {std::pair{"org.example.pellwick.diamond30", 30},
                                   {"org.example.pellwick.diamond 100 ", 100},
                                   {"org.example.pellwick.diamond+7", 7},
                                   {"org.example.pellwick.diamond-7", -7},
                                   {"org.example.pellwick.diamond", 0},
                                   {"30coins", 0},
                                   {"+-3", 0},
                                   {"org.example.pellwick.org.example.pellwick.diamonddiamond5", 0}}) {
    EXPECT_EQ(GameUtility::SwitchDiamondIdToInt(id), number) << id;
  }
  EXPECT_EQ(StringUtility::RemoveWhitespaces(" à\u00a0b\n"), "àb");
  EXPECT_EQ(StringUtility::RemoveWhitespaces("a\x80"
                                             "b\xE2"
                                             "c d\xE2\x80"),
            "a\x80"
            "b\xE2"
            "cd\xE2\x80");

  std::string kept;
  EXPECT_FALSE(StringUtility::Truncate("héllo", 5, kept));
  EXPECT_TRUE(StringUtility::Truncate("héllo", 2, kept));
  EXPECT_EQ(kept, "hé");
}

TEST_F(AppUtilitiesTest, ATextureTakesThePicturesSizeOrStaysBlankWithoutOne) {
  const platform::TemporaryFolder folder;
  const auto file = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder.Path() + "/" + name, std::ios::binary) << bytes;
    return folder.Path() + "/" + name;
  };
  const std::string header =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\0\0\x10\0\0\0\x08", 8);
  const auto picture = TextureUtility::LoadTexture(file("whole.png", header + "rest"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 16);
  EXPECT_EQ(picture->height, 8);
  EXPECT_EQ(picture->file, folder.Path() + "/whole.png");
  for (const std::string& bytes : {header.substr(0, 21), std::string("not a picture"), std::string()}) {
    const auto blank = TextureUtility::LoadTexture(file("cut.png", bytes));
    ASSERT_TRUE(blank) << bytes.size();
    EXPECT_EQ(blank->width, 32);
    EXPECT_EQ(blank->height, 32);
    EXPECT_TRUE(blank->file.empty());
    EXPECT_EQ(blank->pixels.size(), 32u * 32 * 4);
  }
  EXPECT_FALSE(TextureUtility::LoadTexture(folder.Path() + "/missing.png"));
}

}  // namespace

/*
 * Checks helpers for clocks, calendar days, time formatting, persistent files and lists by their
 * results at the edges. The clock and file tests go through the engine's test host, whose wall
 * clock can be moved and whose frames must be stepped before a load answers. The list test needs
 * no engine and uses one list from check to check, so its later lines depend on the earlier ones.
 */
#include "foundation/time/time_utility.h"
#include "foundation/utility/construct_utility.h"
#include "foundation/utility/list_utility.h"
#include "support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Utilities : public EngineTest {};

TEST_F(Utilities, SettingTheDeviceClockMovesStampsButNotTheGameClock) {
  const int64_t game = TimeUtility::Timestamp();
  const int64_t device = MK_ConstructUtility::GetTimeStamp();
  Host().Clock().MoveWallClock(3600);
  EXPECT_EQ(TimeUtility::Timestamp(), game);
  EXPECT_EQ(MK_ConstructUtility::GetTimeStamp(), device + 3600);
  MK_ConstructUtility::SetServerTime(1000);
  EXPECT_EQ(MK_ConstructUtility::GetTimeStamp(), 1000);
}

TEST_F(Utilities, DaysAndDurations) {
  constexpr int64_t kDay = TimeUtility::MillisPerDay;
  EXPECT_TRUE(TimeUtility::IsSameDayUtc(0, kDay - 1));
  EXPECT_FALSE(TimeUtility::IsSameDayUtc(kDay - 1, kDay));
  // Eight hours ahead, the two instants either side of midnight UTC become 07:59:59.999 and 08:00
  // of the same day.
  EXPECT_TRUE(TimeUtility::IsSameDay(kDay - 1, kDay, 8h));
  // Times before the epoch give 0, not a negative count.
  EXPECT_EQ(TimeUtility::GetSecondsFromEpoch(TimeUtility::UnixEpoch - 1s), 0);
  EXPECT_THROW(TimeUtility::DateTimeFromEpochWithSeconds(INT64_MAX), std::out_of_range);
  EXPECT_EQ(TimeUtility::ToCalendarTicks(LocalDateTime()), 621'355'968'000'000'000);
  // 3725 is 3600 + 2 * 60 + 5. The shorter form drops the hour and does not pad the minutes.
  EXPECT_EQ(MK_ConstructUtility::TimeStampToStr_HourMinSec(3725), "01:02:05");
  EXPECT_EQ(MK_ConstructUtility::TimeStampToStr_MinSec(3725), "2:05");
  // 61234 splits into 61 and 234: the first is taken modulo 60, giving 1, and the second loses its
  // last digit, giving 23.
  EXPECT_EQ(MK_ConstructUtility::TimeStampToStr_SecMicro(61234), "1:23");
}

TEST_F(Utilities, FilesStayInTheirFolder) {
  // One path climbs above its folder by way of "..", the other is absolute; both must throw.
  EXPECT_THROW(MK_ConstructUtility::SavePersistentData("a/../../b", {}), std::runtime_error);
  EXPECT_THROW(MK_ConstructUtility::SavePersistentData("/b", {}), std::runtime_error);

  std::vector<std::optional<MK_ConstructUtility::Bytes>> loaded;
  std::vector<std::string> warnings;
  const int hook = engine::Log::AddHook([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  MK_ConstructUtility::SavePersistentData("notes/a", {0, 255});
  // The second name is the folder that the first save made: it exists but cannot be loaded as a
  // file, so its callback gets nullopt.
  for (const char* name : {"notes/a", "notes"}) {
    MK_ConstructUtility::LoadPersistentData(Owner::Application(), name,
                                            [&](auto bytes) { loaded.push_back(bytes); });
  }
  Step(2);
  // The hook captures locals by reference, so it has to go before they do.
  engine::Log::RemoveHook(hook);
  EXPECT_THAT(loaded, ElementsAre(testing::Optional(ElementsAre(0, 255)), std::nullopt));
  EXPECT_THAT(warnings,
              testing::Contains(testing::EndsWith("LoadPathDataCoroutine = " +
                                                  MK_ConstructUtility::FileToPersistentPath("notes/a"))));
}

TEST(Lists, KeepOrderAndRepeats) {
  using namespace ListUtility;
  std::vector<int> list{1, 2, 3, 2};
  const std::vector<int> evens{2, 4};
  const auto is_odd = [](int value) { return value % 2 == 1; };
  EXPECT_THAT(SubtractList(list, evens), ElementsAre(1, 3));
  EXPECT_THAT(FindAllIndexes(list, 2), ElementsAre(1, 3));
  EXPECT_EQ(FindLastOrDefault(list, is_odd), 3);
  EXPECT_EQ(FindFirstOrDefault(evens, is_odd), 0);
  // The fold starts from the first element: 1 - 2 - 3 - 2 = -6. Starting from zero would give -8.
  EXPECT_EQ(FoldList(list, std::minus()), -6);
  // The end of the range is left out: 2, 3, 4.
  EXPECT_THAT(MapList(CreateIntList(2, 5), std::negate()), ElementsAre(-2, -3, -4));
  // Of equal maxima the first index wins.
  EXPECT_EQ(ArrayExtend::FindMaxValueIndex(std::vector{1, 5, 5, 2}), 1);
  // Works in place and keeps what is also in evens, repeats included, so 1 and 3 go; the checks
  // after it need this {2, 2}.
  RemoveDifferenceSet(list, evens);
  EXPECT_THAT(list, ElementsAre(2, 2));
  EXPECT_TRUE(IsAllElementsSame(list) && IsContainAllElements(evens, list));
  ArrayExtend::SetAll(list, 7, 1);
  EXPECT_THAT(list, ElementsAre(7, 7));
}

}  // namespace

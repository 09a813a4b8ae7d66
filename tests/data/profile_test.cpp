/*
 * Checks that a player's coins, items, lives, payments and calendar rewards survive restarts and
 * odd clocks. A typical test changes the profile, moves the fake clock with Pass or SetBack, calls
 * Restart and reads the profile again. Restart drops the managers, so what is read after it comes
 * from the store, and a change that was not saved shows up as lost. Expected numbers follow from
 * the tuning sheet that the Player fixture mounts, so changing a value there changes the sums in
 * the tests below.
 */
#include <climits>

#include "data/game_config.h"
#include "data/key_value_manager.h"
#include "data/profile/pack_history.h"
#include "data/profile_fixture.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using namespace Torvik::Construct;
using testing::ElementsAre;
using testing::HasSubstr;

// The arithmetic below rests on these rows: 500 coins and 5 lives at the start, and one life back
// for each 1800 seconds, which is 30 minutes.
constexpr char kTuning[] =
    "InitialGold,500\nInitialLife,5\nLifeMax,5\nLifeRecoverTime,1800\nDailyBonusUnlockLevel,5\n"
    "FreeBoxPopLevelLimit,6\nRateUsPopLevelLimit,10\nRateUsCD,3\nSeniorMemberSuperballMonthlyLimit,2\n";

// A player past the first start, on known tuning. Inventory, Lives and Calendar are other names
// for this class and just group the tests, while NewPlayer is the bare fixture, without this sheet
// and with the new-user state still open.
class Player : public ProfileFixture {
 protected:
  // The sheet is mounted before Restart so that the profile's start already finds these values.
  // UpdateIsNewUser comes last, since it closes the new-user state that PostInit leaves open.
  Player() {
    UseSheet<Config::KeyValueInfoSheet>("Key,ValueStr", kTuning);
    Restart();
    Profile().UpdateIsNewUser();
  }
};
using Inventory = Player;
using Lives = Player;
using Calendar = Player;
using NewPlayer = ProfileFixture;

TEST_F(NewPlayer, IsEquippedOnceEvenIfTheGameEndsBeforeTheMainScene) {
  Restart();
  const int coins = Profile().Coin();
  const int items = Collection().GetItemCount();
  ASSERT_GT(coins, 0);
  ASSERT_GT(items, 0);

  // UpdateIsNewUser has not run yet, so this start is again one of a new user. Equal counts show
  // that the starting gifts were not added a second time.
  Restart();
  EXPECT_TRUE(Profile().IsNewUser());
  EXPECT_EQ(Profile().Coin(), coins);
  EXPECT_TRUE(Profile().IsLifeFull());
  EXPECT_EQ(Collection().GetItemCount(), items);
  EXPECT_EQ(Collection().GetTypeOfSkinCount(Rarity::Popular), 1);
  EXPECT_EQ(Collection().GetHouseCount(), 1);

  // With the new-user state closed, a spending of 10 must survive the restart; a start that set
  // the first balance again would hide it.
  Profile().UpdateIsNewUser();
  Profile().CostCoin(10);
  Restart();
  EXPECT_EQ(Profile().Coin(), coins - 10);
}

TEST_F(Player, FieldsAreSavedAndClearedOneByOne) {
  Profile().SetDebugOffsetTime(90);
  // This reference belongs to the manager that Restart drops, so the checks after the restart
  // fetch Info anew.
  MK_UserInfo& info = Profile().Info;
  info.Level = 12;
  // An odd number far above 2^53: storing it through 32 bits or through a double would change its
  // last digits.
  info.FBLoginTick = 638'000'000'123'456'789;
  info.FinishedTutorial = {3, 4};
  // Set but not saved, as the counterpart to the fields around it: after the restart it must be
  // empty again.
  info.Email = "unsaved@example.org";
  info.SaveLevel();
  info.SaveFBLoginTick();
  info.SaveFinishedTutorial();
  Profile().SetUserAge(30);
  info.ClearUserAge();
  // A list saved empty is read back with 8 entries, so code that indexes it by item finds its
  // place.
  info.ItemCostList.clear();
  info.SaveItemCostList();
  Restart();
  EXPECT_EQ(Profile().Info.Level, 12);
  EXPECT_EQ(Profile().Info.FBLoginTick, 638'000'000'123'456'789);
  EXPECT_THAT(Profile().Info.FinishedTutorial, ElementsAre(3, 4));
  EXPECT_EQ(Profile().Info.Email, "");
  EXPECT_EQ(Profile().UserAge(), -1);
  EXPECT_EQ(Profile().Info.ItemCostList.size(), 8u);
  // 90 minutes are 5400 seconds, and at 10'000'000 ticks of 100 nanoseconds each that makes
  // 54'000'000'000.
  EXPECT_EQ(Profile().Setting.DebugTimeOffset, 54'000'000'000);
}

TEST_F(Player, SwitchesAreStoredAndTermsStayAccepted) {
  MK_GameConfig config;
  // The stored flag ends up as the opposite of the argument: false leaves the music on, true
  // leaves the effects off.
  EXPECT_FALSE(config.SwitchMusic(false));
  EXPECT_FALSE(config.SwitchSFX(true));
  config.InitFromUserData();
  EXPECT_TRUE(config.IsMusicOn);
  EXPECT_FALSE(config.IsSFXOn);

  EXPECT_FALSE(Profile().UserAcceptedTerms());
  Profile().SetUserAcceptedTerms(false);
  EXPECT_TRUE(Profile().UserAcceptedTerms()) << "any answer records acceptance";
}

TEST_F(Player, PaymentsAndAdvertisementsAreCounted) {
  using Quillo::Monetization::EPlacement;
  // The larger payment comes first, so the maximum of 499 cannot be mistaken for the latest
  // payment. The day passed after each round puts the two on different days, 24 hours apart.
  for (const int cents : {499, 199}) {
    Profile().AddTotalPayAmount(cents);
    Profile().SetLatestPaidTime();
    Profile().AddStorePayTimes("Coins1");
    Profile().AddTotalCount(EPlacement::LifeReward);
    Pass(24h);
  }
  const int boost = Profile().AdRewardBoost();
  Profile().SaveData();
  Restart();
  EXPECT_EQ(Profile().TotalPayAmount(), 698);
  EXPECT_EQ(Profile().FirstPayAmount(), 499);
  EXPECT_EQ(Profile().MaxSinglePayAmount(), 499);
  EXPECT_EQ(Profile().TotalPayDays(), 2);
  EXPECT_EQ(Profile().LatestPaidTime() - Profile().FirstPayTime(), 24h);
  EXPECT_EQ(Profile().GetStorePayTimes("Coins1"), 2);
  EXPECT_EQ(Profile().GetTimePointAndCount(EPlacement::LifeReward).TotalShowCount, 2);
  EXPECT_EQ(Profile().AdRewardBoost(), boost);
}

TEST_F(Player, PackHistoryIsBroughtToOneEntryForEachKind) {
  MK_UserInfoForPack& history = *Profile().MK_UserInfoForPack();
  // One list is too short and the other too long for the five kinds. The times are filled up with
  // zeros, and "Offer", at index 3, is still found under its kind.
  history.lastShowPackTime = {0, 7};
  history.lastShowPackName = {"", "", "", "Offer", "Other", "Extra", "Extra"};
  history.SavePackShowInfo();
  history.LoadPackShowInfo();
  EXPECT_THAT(history.lastShowPackTime, ElementsAre(0, 7, 0, 0, 0));
  EXPECT_EQ(history.GetLastShowPack(MK_PackType::CONSISTANT_PACK), "Offer");
  // COUNT is the bound and not a kind, so asking for it yields -1 instead of reading past the
  // list.
  EXPECT_EQ(history.GetLastShowTime(MK_PackType::COUNT), -1);
}

TEST_F(Inventory, CoinsNeitherOverflowNorGoBelowZero) {
  // Three refusals that leave the 500 coins alone: one coin too many, a negative cost that would
  // add, and INT_MIN, which has no positive counterpart in an int. Spending exactly the balance is
  // allowed.
  EXPECT_FALSE(Profile().CostCoin(501));
  EXPECT_FALSE(Profile().CostCoin(-1));
  EXPECT_FALSE(Profile().ModifyCoin(INT_MIN));
  EXPECT_TRUE(Profile().CostCoin(500));
  EXPECT_EQ(Profile().TotalCostCoin(), 500);

  Profile().SetCoin(INT_MAX - 50);
  // The two ways to gain differ at the limit: AddCoin refuses the whole 100 when just 50 fit,
  // while AddItem fills the balance up to INT_MAX.
  EXPECT_FALSE(Profile().AddCoin(100, false));
  EXPECT_EQ(Profile().Coin(), INT_MAX - 50);
  Profile().AddItem(ItemId::Coin, 100, true, false);
  EXPECT_EQ(Profile().Coin(), INT_MAX);
}

// From 500 coins, the first gain makes 510 and is noted as free, the second makes 610 and is noted
// as paid. The cost of 5 lowers the balance to 605 but touches neither mirror.
TEST_F(Inventory, TheMirrorsHoldTheBalanceAfterTheirLatestGain) {
  Profile().AddCoin(10, false);
  Profile().AddItems({{ItemId::Coin, 100}}, {}, {}, true);
  Profile().CostCoin(5);
  EXPECT_EQ(Profile().FreeCoin(), 510);
  EXPECT_EQ(Profile().PayCoin(), 610);
}

TEST_F(Inventory, ABadRewardLineDoesNotSpoilTheOthers) {
  int successes = 0;
  // Ids and counts pair up by position: 99 is unknown and skipped, 20001 gets 2, and 20002 has no
  // count and gives nothing. The callback still runs once for the whole call.
  Profile().AddItems({99, 20001, 20002}, {1, 2}, [&] { ++successes; });
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("3 ids but 2 counts"), "No such item -- id: 99"));
  EXPECT_EQ(successes, 1);
  Restart();
  EXPECT_EQ(Profile().Hammer(), 2);
  EXPECT_EQ(Profile().BoomHammer(), 0);
}

TEST_F(Inventory, SpendingIsCountedAndCannotAdd) {
  Profile().AddItem(ItemId::Hammer, 3);
  Profile().AddItem(ItemId::Boost2, 1);
  Profile().AddItem(ItemId::ItemBoxTicket, 3);
  // Of 3 hammers, a cost of -1 and one of 4 are both refused, and the cost of 2 leaves 1.
  Profile().CostPower(ItemId::Hammer, -1);
  Profile().CostPower(ItemId::Hammer, 4);
  Profile().CostPower(ItemId::Hammer, 2);
  EXPECT_FALSE(Profile().UseUserItem(ItemId::Boost2, -1));
  // The same boost is named twice but one is held: the quantity stops at 0 instead of going below
  // it.
  Profile().UseCostBoost({10002, 10002});
  EXPECT_FALSE(Profile().CostItemBoxTicket(4));
  EXPECT_TRUE(Profile().CostItemBoxTicket(2));
  Restart();
  EXPECT_EQ(Profile().Hammer(), 1);
  EXPECT_EQ(Profile().GetUserItemQuantity(ItemId::Boost2), 0);
  EXPECT_EQ(Profile().ItemBoxTicket(), 1);
  EXPECT_THAT(Profile().Info.ItemCostList, ElementsAre(0, 0, 1, 0, 2, 0, 0, 0));
  // No entry is 3, although three hammers came in one call, so this list does not add up
  // quantities. It is also filled at other positions than the cost list, so an index into one does
  // not fit the other.
  EXPECT_THAT(Profile().Info.ItemBuyList, ElementsAre(0, 1, 0, 1, 0, 0, 0, 0));
}

TEST_F(Lives, ComeBackWithTheClockAlsoWhileTheGameIsClosed) {
  EXPECT_EQ(Profile().FormatLifeRecTime(), "Full");
  Profile().CostLife(5);
  Profile().CostLife(1);
  EXPECT_FALSE(Profile().HasLife());
  // 1800 - 1735 leaves 65 seconds for the next life, shown as 01:05. The total adds four whole
  // intervals for the other missing lives.
  Pass(1735s);
  Profile().Tick();
  EXPECT_EQ(Profile().FormatLifeRecTime(), "01:05");
  EXPECT_EQ(Profile().GetTotalRemainingSec(), 65 + 4 * 1800);
  Pass(65s);
  Profile().Tick();
  EXPECT_EQ(Profile().GetLifeCount(), 1);

  // No Tick runs in this time, so the restart has to work the lives out from the stored start:
  // 4500 seconds are two intervals, which raises 1 life to 3, and 900 seconds towards the next,
  // which leaves 15:00.
  Pass(75min);
  Restart();
  EXPECT_EQ(Profile().GetLifeCount(), 3);
  EXPECT_EQ(Profile().FormatLifeRecTime(), "15:00");
  Pass(1000h);
  Profile().Tick();
  EXPECT_EQ(Profile().GetLifeCount(), 5);
  // Zero marks that no recovery is running once the lives are full.
  EXPECT_EQ(Profile().Info.LifeRecoverStartTime, 0);
}

/// An hour before 32 bits of Unix seconds run out, at 03:14:08 UTC.
constexpr sys_seconds kBefore2038 = sys_days(2038y / January / 19) + 2h + 14min + 8s;

TEST_F(Lives, OwedAcross2038AreGivenBackAndTheirTimeIsStoredAsItIs) {
  PassUntil(kBefore2038);
  Profile().CostLife(5);
  // Ends at 03:44:08, beyond the 32-bit limit. Three whole intervals give 3 lives, and the stored
  // start moves on by exactly those 90 minutes.
  Pass(90min);
  Restart();
  EXPECT_EQ(Profile().GetLifeCount(), 3);
  EXPECT_EQ(Profile().FormatLifeRecTime(), "30:00");
  const int64_t refilled = (kBefore2038 + 90min).time_since_epoch().count();
  EXPECT_EQ(Profile().Info.LifeRecoverStartTime, refilled);
  // Reload without PostInit, so that the field is filled by its own Init call and shows the stored
  // value itself, not one worked out by the start sequence.
  Reload();
  Profile().Info.InitLifeRecoverStartTime();
  EXPECT_EQ(Profile().Info.LifeRecoverStartTime, refilled);
}

TEST_F(Lives, AnInfinitePeriodAcross2038Ends) {
  PassUntil(kBefore2038);
  Profile().CostLife(2);
  // 7200 seconds that begin before the limit and end after it: 90 minutes in, 30:00 is left, and
  // after 30 more the period's start is cleared to 0.
  Profile().AddInfiniteLifeTime(7200);
  Pass(90min);
  Restart();
  EXPECT_EQ(Profile().FormatLifeRecTime(), "30:00");
  Pass(30min);
  Profile().Tick();
  EXPECT_EQ(Profile().FormatLifeRecTime(), "Full");
  EXPECT_EQ(Profile().Info.InfiniteLifeStartTime, 0);
}

TEST_F(Lives, AStartStoredInThirtyTwoBitsReadsAsBefore) {
  constexpr char kOldKey[] = "_TYPE_INT__MK_UserInfo__LifeRecoverStartTime";
  Profile().CostLife(2);
  const int64_t start = Profile().Info.LifeRecoverStartTime;
  Profile().Info.ClearLifeRecoverStartTime();
  // With the new key cleared, the start can come just from the old one. It lies one interval
  // early, so the restart turns 3 lives into 4 and moves the start forward by 1800, back to its
  // first value.
  DravoUtils::EncryPlayerPrefs::SetInt(kOldKey, static_cast<int>(start - 1800));
  Restart();
  EXPECT_EQ(Profile().GetLifeCount(), 4);
  EXPECT_EQ(Profile().FormatLifeRecTime(), "30:00");
  // If the old value were read again here, it would give a fifth life.
  Restart();
  EXPECT_EQ(Profile().GetLifeCount(), 4);
  EXPECT_EQ(Profile().Info.LifeRecoverStartTime, start);
  EXPECT_FALSE(DravoUtils::EncryPlayerPrefs::HasKey(kOldKey)) << "the old value stays beside the new";
}

TEST_F(Lives, AClockSetBackRestartsTheIntervalAndTakesNothing) {
  Profile().CostLife(1);
  // Moves the device's clock alone, not the game's. The wait begins again at 30:00 instead of
  // growing to ten and a half hours, and the 4 lives stay.
  Pass(-10h);
  Profile().Tick();
  EXPECT_EQ(Profile().GetLifeCount(), 4);
  EXPECT_EQ(Profile().FormatLifeRecTime(), "30:00");
}

// A tuning sheet that leaves the most lives unread takes none of the lives held, and once it is whole again
// the time that passed has brought them back as ever.
TEST_F(Lives, AMaximumThatDoesNotReadKeepsTheLivesHeld) {
  constexpr char kRest[] = "InitialGold,500\nInitialLife,5\nLifeRecoverTime,1800\n";
  // Whole texts, because UseSheet would add the missing columns that some of these cases are
  // about. The "-" fills the second row, where UseSheet repeats the header, so data begins in the
  // third.
  const std::pair<const char*, std::string> kSheets[] = {
      {"NoKey", fmt::format("Key,ValueStr\n-\n{}", kRest)},
      {"Zero", fmt::format("Key,ValueStr\n-\nLifeMax,0\n{}", kRest)},
      {"BelowZero", fmt::format("Key,ValueStr\n-\nLifeMax,-3\n{}", kRest)},
      {"AWord", fmt::format("Key,ValueStr\n-\nLifeMax,five\n{}", kRest)},
      {"AFraction", fmt::format("Key,ValueStr\n-\nLifeMax,4.5\n{}", kRest)},
      {"EmptyCell", fmt::format("Key,ValueStr\n-\nLifeMax,\n{}", kRest)},
      {"NoValueColumn", "Key\n-\nLifeMax\n"},
      {"NoKeyColumn", "ValueStr\n-\n5\n"},
      {"HeaderOnly", "Key,ValueStr\n-\n"},
      {"Empty", ""},
      {"Unquoted", "Key,ValueStr\n-\n\"LifeMax,5\n"},
  };
  for (const auto& [name, text] : kSheets) {
    Profile().CostLife(2);
    UseSheetText<Config::KeyValueInfoSheet>(text);
    // The tuning values are read again before the profile restarts, so that its start meets the
    // broken maximum. The same order is kept below when the good sheet returns.
    KeyValueManager::Instance()->Init();
    Restart();
    Profile().Tick();
    // Two intervals pass while the maximum is unreadable: the 3 lives neither grow nor shrink. The
    // good sheet then credits both, which also brings each round back to 5 lives for the next.
    Pass(1h);
    Profile().Tick();
    EXPECT_EQ(Profile().GetLifeCount(), 3) << name;
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_FALSE(errors.empty()) << name;
    EXPECT_THAT(errors[0], HasSubstr("Config/CSV/KeyValue/KeyValueInfo")) << name;
    EXPECT_TRUE(DravoUtils::CSVReader::AnySheetFailed()) << name << ": the start keeps no good copy";

    UseSheet<Config::KeyValueInfoSheet>("Key,ValueStr", kTuning);
    KeyValueManager::Instance()->Init();
    Restart();
    EXPECT_TRUE(Profile().IsLifeFull()) << name << ": the hour that passed brought two lives back";
  }
}

TEST_F(Lives, ARewardedLifeIsNotLostAtTheNextWrite) {
  Profile().CostLife(3);
  // 5 - 3 + 2 - 1 makes 3. If the reward were missing from what the next cost starts from, 1 would
  // be stored instead.
  Profile().AddItems({{ItemId::Life, 2}});
  Profile().CostLife(1);
  Restart();
  EXPECT_EQ(Profile().GetLifeCount(), 3);
  Profile().AddItem(ItemId::Life, INT_MAX, true, false);
  EXPECT_EQ(Profile().LifeCount(), 5);
}

TEST_F(Lives, SettingFewerCountsAFailure) {
  Profile().SetLife(2);
  // Takes no life but counts as a failure, after the one counted when SetLife lowered 5 to 2.
  Profile().FailedAGame(0);
  EXPECT_EQ(Profile().GetLifeCount(), 2);
  EXPECT_EQ(Profile().Info.FailedTime, 2);
}

TEST_F(Lives, AnInfinitePeriodIsFreeExtendsAndEnds) {
  Profile().CostLife(2);
  Profile().AddInfiniteLifeTime(3600);
  Profile().AddInfiniteLifeTime(3600);
  Restart();
  Profile().CostLife(1);
  // -1 stands for the infinite period, in which the cost above is free. Both hours are added up
  // and shown as 120 minutes, not as hours.
  EXPECT_EQ(Profile().GetLifeCount(), -1);
  EXPECT_EQ(Profile().FormatLifeRecTime(), "120:00");
  Pass(2h);
  Profile().Tick();
  EXPECT_EQ(Profile().GetLifeCount(), 5);
}

TEST_F(Calendar, DaysTurnLocallyButLoginsCountInUtc) {
  SetTimeZone(2h);
  // 21:00 UTC is 23:00 local time. One hour later the local day and year have turned while UTC is
  // still on December 31, so LastDay changes and the login count does not.
  PassUntil(sys_days(2027y / December / 31) + 21h);
  Restart();
  EXPECT_TRUE(Profile().UpdateLastDay());
  EXPECT_FALSE(Profile().UpdateLastDay());
  const int logins = Profile().TotalLoginDays();
  Pass(1h);
  Restart();
  EXPECT_TRUE(Profile().UpdateLastDay());
  EXPECT_EQ(Profile().Info.LastDay, 1);
  EXPECT_EQ(Profile().TotalLoginDays(), logins);
  // Four UTC days further on, the count rises by one: it counts days with a login, not days
  // passed.
  Pass(100h);
  Restart();
  EXPECT_EQ(Profile().TotalLoginDays(), logins + 1);
  Pass(-200h);
  EXPECT_FALSE(Profile().UpdateLastDay());
}

TEST_F(Calendar, TheDailyBonusRunsThroughItsWeeksAndWraps) {
  UseSheet<Config::DailyBonusConfigSheet>("WeekId", "1\n2\n");
  Profile().Info.Level = 5;
  // The level must be above the unlock level of 5; reaching it is not enough.
  EXPECT_FALSE(Profile().IsDailyBonusShow());
  Profile().Info.Level = 6;
  // Fifteen days cover the wrap: day 7 is day 1 of week 2, and day 14 is day 1 of week 1 again.
  for (int day = 0; day < 15; ++day) {
    ASSERT_TRUE(Profile().IsDailyBonusShow()) << day;
    EXPECT_EQ(Profile().DailyBonusDay(), day % 7 + 1);
    EXPECT_EQ(Profile().DailyBonusConfigIndex(), day / 7 % 2 + 1);
    Profile().CollectDailyBonus();
    EXPECT_FALSE(Profile().IsDailyBonusShow());
    Pass(24h);
    Restart();
  }
}

// A clock set back a day and forward again gives nothing: the next bonus comes on the first day after the
// latest day counted.
TEST_F(Calendar, AClockSetBackAndForthGivesTheDailyBonusOnce) {
  UseSheet<Config::DailyBonusConfigSheet>("WeekId", "1\n");
  Profile().Info.Level = 6;
  ASSERT_TRUE(Profile().IsDailyBonusShow());
  Profile().CollectDailyBonus();
  int shown = 0;
  // The clock goes to days 1, 0, 1, 0, 1 and 2 after the first bonus. Just the first arrival at
  // day 1 and at day 2 gives one, so three are collected in all and the fourth is next.
  for (const auto step : {24h, -24h, 24h, -24h, 24h, 24h}) {
    step > 0h ? Pass(step) : SetBack(-step);
    Restart();
    if (Profile().IsDailyBonusShow()) {
      ++shown;
      Profile().CollectDailyBonus();
    }
  }
  EXPECT_EQ(shown, 2) << "two days later than the first";
  EXPECT_EQ(Profile().DailyBonusDay(), 4);
  SetBack(days(400));
  Restart();
  EXPECT_FALSE(Profile().IsDailyBonusShow());
  EXPECT_EQ(Profile().TotalLoginDays(), 3);
}

// A week's box and a month's superballs are not given again to a clock set back before them, nor once it
// comes forward again.
TEST_F(Calendar, AClockSetBackOpensNoWeeklyBoxAndNoMonthlySuperball) {
  const sys_days wednesday(2027y / March / Wednesday[2]);
  PassUntil(wednesday);
  Profile().SetLastFreeDollBoxOpenTime();
  Profile().SetLastFreeItemBoxOpenTime();
  Profile().RecordMonthlySuperballPurchase();
  Profile().RecordMonthlySuperballPurchase();
  // From March 10 these reach the same week, the week before, another month and another year, so
  // that no comparison of a single calendar part can pass for all. Pass then returns to the
  // Wednesday.
  for (const auto back : {days(1), days(7), days(40), days(400)}) {
    SetBack(back);
    Restart();
    EXPECT_FALSE(Profile().IsFreeDollBoxUnlock()) << back;
    EXPECT_FALSE(Profile().IsFreeItemBoxUnlock()) << back;
    EXPECT_FALSE(Profile().IsMonthlySuperballUnlock()) << back;
    Pass(back);
  }
  SetBack(days(40));
  // Bought in January by the clock, yet it counts as the third of March, since the later month on
  // record stays in force.
  Profile().RecordMonthlySuperballPurchase();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Over Superball Monthly Limit! Cur:3 Limit:2")));
  Pass(days(41));
  EXPECT_FALSE(Profile().IsMonthlySuperballUnlock());
  PassUntil(sys_days(2027y / April / 1));
  EXPECT_TRUE(Profile().IsMonthlySuperballUnlock());
  EXPECT_TRUE(Profile().IsFreeDollBoxUnlock());
}

// The calendar ends with the year 9999: a clock beyond it stands at its last moment, and the profile goes on.
TEST_F(Calendar, AClockAtTheEndOfTheCalendarStandsStill) {
  const sys_seconds last = sys_days(year(10000) / January / 1) - 1s;
  PassUntil(last);
  Restart();
  // The time source runs on past the last second of 9999, but the time read from it must stay
  // there.
  Pass(1h);
  Profile().Tick();
  EXPECT_EQ(TimeUtility::GetSecondsFromEpoch(TimeUtility::DeviceUtcNow()), last.time_since_epoch().count());
  EXPECT_LE(TimeUtility::UtcNow(), TimeUtility::LastOfTheCalendar());
  EXPECT_EQ(Profile().FormatLifeRecTime(), "Full");
  Profile().CostLife(1);
  EXPECT_FALSE(Profile().IsDailyBonusShow());
}

TEST_F(Calendar, OnlyTheSeniorMembershipNeverEnds) {
  EXPECT_FALSE(Profile().IsNoAD());
  Profile().PurchaseWeeklyMember({TimeUtility::UtcNow(), TimeUtility::UtcNow() + days(7)});
  // The end itself still belongs to the membership; one second later it is over.
  Pass(days(7));
  Restart();
  EXPECT_TRUE(Profile().IsSubscribe(SubscribeType::WeeklyMember));
  EXPECT_TRUE(Profile().HasSubscribeMembershipFreeBox());
  Pass(1s);
  EXPECT_FALSE(Profile().IsNoAD());
  Profile().PurchaseSeniorMember();
  Pass(days(2000));
  EXPECT_TRUE(Profile().IsNoAD());
  EXPECT_FALSE(Profile().HasFreeItemBox());
}

TEST_F(Calendar, FreeBoxesAndTheirTipsReturnJustAfterSundayBegins) {
  const sys_days sunday(2027y / March / Sunday[2]);
  Profile().Info.Level = 6;
  PassUntil(sunday - 1min);
  Profile().SetLastFreeDollBoxOpenTime();
  Profile().SetPopFreeDollBoxTipTime();
  EXPECT_TRUE(Profile().IsFreeItemBoxUnlock());
  EXPECT_EQ(Profile().GetFreeDollBoxUnlockTime(), 1min);
  // Exactly at midnight the box is still locked, and it opens a second later. Opened then, it
  // waits seven days less that second, until the next Sunday begins.
  Pass(1min);
  EXPECT_FALSE(Profile().IsFreeDollBoxUnlock());
  EXPECT_FALSE(Profile().CouldPopFreeDollBoxTip());
  Pass(1s);
  EXPECT_TRUE(Profile().IsFreeDollBoxUnlock());
  EXPECT_TRUE(Profile().CouldPopFreeDollBoxTip());
  Profile().SetLastFreeDollBoxOpenTime();
  EXPECT_EQ(Profile().GetFreeDollBoxUnlockTime(), days(7) - 1s);
}

TEST_F(Calendar, TheSuperballLimitResetsInAnyOtherMonth) {
  // The last two share their month number and differ in the year, so comparing the month alone
  // would keep the limit in force.
  for (const auto month : {2027y / March, 2027y / April, 2028y / April}) {
    PassUntil(sys_days(month / 1));
    for (int bought = 0; bought < 2; ++bought) {
      EXPECT_TRUE(Profile().IsMonthlySuperballUnlock());
      Profile().RecordMonthlySuperballPurchase();
    }
    PassUntil(sys_days(month / last) + 23h);
    EXPECT_FALSE(Profile().IsMonthlySuperballUnlock());
  }
}

TEST_F(Calendar, TheRatePromptWaitsAndStopsOnceAnswered) {
  EXPECT_FALSE(Profile().CouldPopRateUs());
  // Here reaching the level limit of 10 is enough, unlike the daily bonus. The wait is three full
  // days, and the prompt returns on the exact second they end.
  Profile().Info.Level = 10;
  EXPECT_TRUE(Profile().CouldPopRateUs());
  Profile().SetRateUsPopTime();
  Pass(days(3) - 1s);
  EXPECT_FALSE(Profile().CouldPopRateUs());
  Pass(1s);
  EXPECT_TRUE(Profile().CouldPopRateUs());
  Profile().SetRateUsState();
  EXPECT_FALSE(Profile().CouldPopRateUs());
}

}  // namespace

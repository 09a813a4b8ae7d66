/*
 * Mounts small sheets written inline, loads them through MK_ConfManager, and checks both the
 * values read and the errors logged. Most tests replace a sheet with UseSheet, load it, look up
 * rows by key, then compare TakeErrors with the full list expected, so an extra message fails as
 * surely as a missing one. Taking the errors also empties the log, which lets one test check
 * several stages in turn. The later tests turn to the cache, missing files, loading on the worker,
 * and the managers that sit on top of the sheets.
 */
#include "data/daily_reward.h"
#include "data/key_value_manager.h"
#include "data/profile_fixture.h"
#include "data/sheet_accessors.h"

namespace {

using namespace Config;
using namespace Torvik::Construct;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Sheets : public ProfileFixture {
 protected:
  static MK_ConfManager& Manager() { return *MK_ConfManager::Instance(); }
};

// Names a path at which no file exists, so that loading it takes the missing-file route. The row
// type and key are borrowed from BuyStepsData, since no row is ever read.
struct AbsentSheet : CSVSheet<AbsentSheet, BuyStepsData, &BuyStepsData::BuyTimes> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Absent";
};

// The flag is set only in InitDictionary, so a test that finds it true knows the loader ran that
// step after creating the sheet and not just the reading of Names.
struct ColourSheet : BaseJsonSheet {
  void InitDictionary() override { indexed = true; }

  std::vector<std::string> Names;
  bool indexed = false;

  REFLECT(ColourSheet, (), Names)
};

TEST_F(Sheets, CellsAreReadByColumnNameAndType) {
  // Enable stands before ID here, so cells have to be matched by the header's names and not by
  // position. The name cell holds a backslash and an n, not a line break; the reader turns the two
  // into one.
  UseSheet<SeriesConfigSheet>("Enable,ID,Steps,StepsParam,Name,ItemWeight,Price,Spare",
                              "TRUE,7,1;;3,a;;b,Two\\nlines,0.25,1.5,x\n"
                              "1,8,,,,,,\n");
  const auto& sheet = *Manager().LoadCSVSheet<SeriesConfigSheet>();
  const SeriesConfigData& full = *sheet.GetSeriesConfigData(7);
  EXPECT_TRUE(full.Enable);
  // An empty part between two separators keeps its place: "1;;3" gives three numbers with 0 in the
  // middle, and no error. In a list of texts the same gap gives an empty text.
  EXPECT_THAT(full.Steps, ElementsAre(1, 0, 3));
  EXPECT_THAT(full.StepsParam, ElementsAre("a", "", "b"));
  EXPECT_EQ(full.Name, "Two\nlines");
  EXPECT_EQ(full.ItemWeight, 0.25f);
  // "1.5" is refused as a whole and not cut to 1, so the field keeps its default of 0.
  EXPECT_EQ(full.Price, 0);
  EXPECT_EQ(full.AssetName, "");
  // Only the words True and False are read, in any case as "TRUE" shows, so "1" does not count as
  // true. The empty cells of this row take their defaults without an error.
  EXPECT_FALSE(sheet.GetSeriesConfigData(8)->Enable);
  EXPECT_THAT(sheet.GetSeriesConfigData(8)->Steps, IsEmpty());
  EXPECT_FALSE(sheet.GetSeriesConfigData(9));
  // Each cell that does not read keeps its default and is named once, with its sheet, row and column.
  EXPECT_THAT(
      TakeErrors(),
      testing::UnorderedElementsAre(
          HasSubstr("SeriesConfig, row 1 (TRUE), column Price: \"1.5\" is not a whole number of 0 or more, "
                    "and it reads as 0"),
          HasSubstr("SeriesConfig, row 2 (1), column Enable: \"1\" is not True or False, and it reads "
                    "as false")));
}

// A price, a count or a tuning number below 0 would pay the player for a purchase, or take their coins for a
// win: it reads as an unreadable cell does, named with its sheet, row and column.
TEST_F(Sheets, AValueThatCannotBeBelowZeroIsLoggedAndTakesItsDefault) {
  UseSheet<KeyValueInfoSheet>("Key,ValueStr", "LevelGoldBonus,-1000\nText,-x\nZero,0\n");
  UseSheet<BuyStepsSheet>("BuyTimes,GoldCost,Steps", "-1,-900,5\n2,900,-5\n");
  const KeyValueInfoSheet& tuning = *Manager().LoadKeyValueInfoSheet();
  const BuyStepsSheet& steps = *Manager().LoadBuyStepsSheet();
  // The text in the row itself is replaced by "0", so code that reads ValueStr directly does not
  // meet the negative number either.
  EXPECT_EQ(tuning.GetKeyValueInfoData("LevelGoldBonus")->ValueStr, "0");
  KeyValueManager::Instance()->Init();
  EXPECT_EQ(KeyValueManager::Instance()->GetInt("LevelGoldBonus"), 0);
  // GetInt gives 0 both for a stored 0 and for a refused value. FindInt tells them apart: although
  // the cell now reads "0", it gives nothing for a key whose value was refused.
  EXPECT_EQ(KeyValueManager::Instance()->FindInt("LevelGoldBonus"), std::nullopt)
      << "a price below 0 is no price of 0";
  // A text that merely begins with a minus sign is left as it is and is not logged.
  EXPECT_EQ(tuning.GetKeyValueInfoData("Text")->ValueStr, "-x");
  // The key column BuyTimes may be negative: the row is still found under -1, and only its
  // GoldCost is refused.
  EXPECT_EQ(steps.GetBuyStepsData(-1)->GoldCost, 0);
  EXPECT_EQ(steps.GetBuyStepsData(2)->Steps, 0);
  EXPECT_EQ(steps.GetBuyStepsData(2)->GoldCost, 900);
  EXPECT_THAT(TakeErrors(),
              testing::UnorderedElementsAre(
                  HasSubstr("KeyValueInfo, row 1 (LevelGoldBonus), column ValueStr: \"-1000\" is not a whole "
                            "number of 0 or more, and it reads as 0"),
                  HasSubstr("BuySteps, row 1 (-1), column GoldCost: \"-900\" is not a whole number of 0"),
                  HasSubstr("BuySteps, row 2 (2), column Steps: \"-5\" is not")));
}

// Lives that can never be more than 0 would be cut to none and saved so: a maximum below 1 is named as any
// cell that does not read, and holds no number. A refill time of 0 is one in which no life comes back.
TEST_F(Sheets, AMaximumOfLivesBelowOneIsNoNumberAndARefillOfNoTimeIsKept) {
  // Three keys with the same value 0, of which only LifeMax has a lower bound of 1. The other two
  // keep their "0".
  UseSheet<KeyValueInfoSheet>("Key,ValueStr", "LifeMax,0\nLifeRecoverTime,0\nInitialLife,0\n");
  const KeyValueInfoSheet& tuning = *Manager().LoadKeyValueInfoSheet();
  // The refused maximum becomes an empty text and not "0", because a 0 would itself be a number
  // below the bound. That is why FindInt has nothing to give for it.
  EXPECT_EQ(tuning.GetKeyValueInfoData("LifeMax")->ValueStr, "");
  EXPECT_EQ(tuning.GetKeyValueInfoData("LifeRecoverTime")->ValueStr, "0");
  EXPECT_EQ(tuning.GetKeyValueInfoData("InitialLife")->ValueStr, "0");
  KeyValueManager::Instance()->Init();
  EXPECT_EQ(KeyValueManager::Instance()->FindInt("LifeMax"), std::nullopt);
  // Named once, with its sheet and key, however often it is asked for.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("KeyValueInfo, row 1 (LifeMax), column ValueStr: "
                                                           "\"0\" is not a whole number of 1 or more")));
  // A second sheet takes the place of the first. Its errors were already taken above, so the one
  // expected below can only come from this row. With a bound of 0 the refused -3 reads as "0",
  // unlike LifeMax.
  UseSheet<KeyValueInfoSheet>("Key,ValueStr", "LifeRecoverTime,-3\n");
  EXPECT_EQ(Manager().LoadKeyValueInfoSheet()->GetKeyValueInfoData("LifeRecoverTime")->ValueStr, "0");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("\"-3\" is not a whole number of 0 or more")));
}

// Where 0 or less has a meaning of its own, a value below 0 is no fault: an offer without a buy button, an
// advertisement limited to one show a day, or without a total limit.
TEST_F(Sheets, OnlyTheColumnsThatCannotBeBelowZeroRefuseIt) {
  // GoldCost may be negative here but not in the BuySteps sheet: the rule belongs to the column of
  // one sheet, not to the column's name.
  UseSheet<PurchaseInfoSheet>("PurchaseId,GoldCost", "Hammers,-1\n");
  UseSheet<AdvertisementConfigSheet>("ID,DailyLimit,CDTime,GlobalLimit", "Video,-1,-3,-1\n");
  UseSheet<HouseConfigSheet>("ID,Limit,VIPLimit", "1,-2,-4\n");
  EXPECT_EQ(Manager().LoadCSVSheet<PurchaseInfoSheet>()->GetPurchaseInfoData("Hammers")->GoldCost, -1);
  const AdvertisementConfigData& video =
      *Manager().LoadCSVSheet<AdvertisementConfigSheet>()->GetAdvertisementConfigData("Video");
  EXPECT_EQ(video.GlobalLimit, -1);
  // -1 is kept as it stands, so code that uses DailyLimit has to expect values below 0.
  EXPECT_EQ(video.DailyLimit, -1);
  EXPECT_EQ(video.CDTime, 0);
  const HouseConfigData& house = *Manager().LoadCSVSheet<HouseConfigSheet>()->GetHouseConfigData(1);
  EXPECT_EQ(house.Limit, 0);
  EXPECT_EQ(house.VIPLimit, 0);
  EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(HasSubstr("column CDTime: \"-3\""),
                                                          HasSubstr("column Limit: \"-2\""),
                                                          HasSubstr("column VIPLimit: \"-4\"")));
}

// A list of weights, counts or the new player's gifts holds nothing below 0: a bonus would take the coins
// it shows, a skin would be drawn never or always, and the new player would get nothing. Such a part reads
// as 0, and the list keeps its length, so that the parts paired with it stay paired.
TEST_F(Sheets, APartOfAListThatCannotBeBelowZeroIsLoggedAndReadsAsZero) {
  UseSheet<DailyBonusConfigSheet>("WeekId,DayOne,DayTwo", "1,30002;-100000,-20001;1\n");
  // Two rows have a bad Value, -1 in the first and -7 in the second. Both read as 0, but only the
  // first is logged, as errors are limited to one for each sheet and column.
  UseSheet<DollsConfigSheet>("ID,SkinWeight,Value", "1,-55;28;13;4,50;-1\n2,5,-7\n");
  UseSheet<SeriesConfigSheet>("ID,DollsID,DollsWeight", "1,1;2,5;-5\n");
  UseSheet<StoreConfigSheet>("ProductId,ItemId,ItemCount", "Coins,30002;20001,-100;1\n");
  UseSheet<AdvertisementConfigSheet>("ID,ItemId,ItemCount", "FreeCoins,30002,-30\n");
  // Both parts of this one cell are bad. They give two zeros but a single error, which names the
  // first part, -1.
  UseSheet<KeyListValueSheet>("Key,ValueList", "NewUserItem,-1;-3\n");
  UseSheet<NekoCatsSheet>("ID,StoryCost", "1,10;-20\n");

  const DailyBonusConfigData& week =
      *Manager().LoadCSVSheet<DailyBonusConfigSheet>()->GetDailyBonusConfigData(1);
  EXPECT_THAT(week.DayOne, ElementsAre(30002, 0));
  EXPECT_THAT(week.DayTwo, ElementsAre(0, 1));
  const auto& dolls = *Manager().LoadCSVSheet<DollsConfigSheet>();
  // Were the bad -55 dropped instead of set to 0, the list would be 28, 13, 4, and the first skin
  // would take the weight 28 that belongs to the second.
  EXPECT_THAT(dolls.GetDollsConfigData(1)->SkinWeight, ElementsAre(0, 28, 13, 4));
  EXPECT_THAT(dolls.GetDollsConfigData(1)->Value, ElementsAre(50, 0));
  EXPECT_THAT(dolls.GetDollsConfigData(2)->Value, ElementsAre(0));
  EXPECT_THAT(Manager().LoadCSVSheet<SeriesConfigSheet>()->GetSeriesConfigData(1)->DollsWeight,
              ElementsAre(5, 0));
  EXPECT_THAT(Manager().LoadCSVSheet<StoreConfigSheet>()->GetStoreConfigData("Coins")->ItemCount,
              ElementsAre(0, 1));
  EXPECT_THAT(
      Manager().LoadCSVSheet<AdvertisementConfigSheet>()->GetAdvertisementConfigData("FreeCoins")->ItemCount,
      ElementsAre(0));
  EXPECT_THAT(KeyValueManager::Instance()->GetIntList("NewUserItem"), ElementsAre(0, 0));
  EXPECT_THAT(Manager().LoadNekoCatsSheet()->GetNekoCatsData(1)->StoryCost, ElementsAre(10, 0));

  // Once a sheet and column, at the first row where it happens.
  EXPECT_THAT(
      TakeErrors(),
      testing::UnorderedElementsAre(
          HasSubstr("DailyBonusConfig, row 1 (1), column DayOne: \"-100000\" in \"30002;-100000\" is not a "
                    "whole number of 0 or more, and it reads as 0"),
          HasSubstr("DailyBonusConfig, row 1 (1), column DayTwo: \"-20001\" in"),
          HasSubstr("DollsConfig, row 1 (1), column SkinWeight: \"-55\" in \"-55;28;13;4\" is not"),
          HasSubstr("DollsConfig, row 1 (1), column Value: \"-1\" in \"50;-1\" is not"),
          HasSubstr("SeriesConfig, row 1 (1), column DollsWeight: \"-5\" in"),
          HasSubstr("StoreConfig, row 1 (Coins), column ItemCount: \"-100\" in"),
          HasSubstr("AdvertisementConfig, row 1 (FreeCoins), column ItemCount: \"-30\" in"),
          HasSubstr("KeyListValue, row 1 (NewUserItem), column ValueList: \"-1\" in \"-1;-3\" is not"),
          HasSubstr("NekoCats, row 1 (1), column StoryCost: \"-20\" in")));
}

TEST_F(Sheets, ALaterDuplicateWinsButABonusKeepsAllItsLines) {
  UseSheet<BuyStepsSheet>("BuyTimes,Steps", "1,5\n1,7\n");
  UseSheet<BonusItemInfoSheet>("BonusId,Quantity", "1,5\n2,6\n1,7\n");
  EXPECT_EQ(Manager().LoadBuyStepsSheet()->GetBuyStepsData(1)->Steps, 7);
  // Both rows stay in DataArray; only the look-up by key prefers the later one. Code that walks
  // the array still sees the duplicate.
  EXPECT_EQ(Manager().LoadBuyStepsSheet()->DataArray.size(), 2u);
  const auto& lines = *Manager().LoadBonusItemInfoSheet()->GetBonusItemInfoData(1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->Quantity, 5);
  EXPECT_EQ(lines[1]->Quantity, 7);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("BuySteps has two rows with the key 1; the later is used")));
}

TEST_F(Sheets, ASheetIsCachedAndOutlivesItsCacheEntry) {
  const auto* first = Manager().LoadNekoCatsSheet();
  // The dotted name reaches the same cache entry as the typed loader, so the very same object
  // comes back.
  EXPECT_EQ(Manager().LoadCSVSheet<NekoCatsSheet>("Config.NekoCats"), first);
  // Asking for a cached entry as another sheet type gives null and not a wrongly typed pointer.
  EXPECT_FALSE(Manager().LoadCSVSheet<NekoGoalSheet>("Config.NekoCats"));
  Manager().RemoveCSVSheet("Config.NekoCats");
  // Removal drops the cache entry, and the next load builds a new sheet. The old one has to stay
  // alive for callers that still hold its pointer, which the look-up below relies on.
  EXPECT_NE(Manager().LoadNekoCatsSheet(), first);
  EXPECT_TRUE(first->GetNekoCatsData(1));
}

TEST_F(Sheets, AMissingFileIsLoggedAndSurvived) {
  // The two kinds differ: a missing CSV file gives an empty sheet that can be used without a null
  // check, while a missing JSON file gives null. Each logs one error.
  EXPECT_THAT(Manager().LoadCSVSheet<AbsentSheet>()->DataArray, IsEmpty());
  EXPECT_FALSE(Manager().LoadSheet<ColourSheet>("Absent"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Absent"), HasSubstr("Absent")));
}

TEST_F(Sheets, JsonSheetsLoadAtOnceOrOnTheWorker) {
  // Two names are needed because sheets are cached by name: a second load of "Now" could be
  // answered from the cache and would not exercise the worker.
  for (const char* name : {"Now", "Later"}) {
    Assets::MountText(fmt::format("Configure/Json/{}", name), R"({"Names": ["red"]})");
  }
  const ColourSheet* now = Manager().LoadSheet<ColourSheet>("Now");
  ASSERT_TRUE(now && now->indexed);
  EXPECT_THAT(now->Names, ElementsAre("red"));

  const ColourSheet* later = nullptr;
  std::shared_ptr<NekoCatsSheet> cats;
  // The callbacks run later, while StepUntil steps the engine, and write into these locals by
  // reference. The test therefore has to wait for both before it goes on; the assertion also keeps
  // a null cats from being used.
  Manager().LoadSheetAsync<ColourSheet>("Later", [&](const ColourSheet* sheet) { later = sheet; });
  BaseCSVSheet::LoadCsvSheetV2Async<NekoCatsSheet>([&](auto sheet) { cats = sheet; });
  ASSERT_TRUE(StepUntil([&] { return later && cats; }));
  // A sheet loaded on the worker ends up in the same cache, so a plain load afterwards gives the
  // same pointer.
  EXPECT_EQ(Manager().LoadSheet<ColourSheet>("Later"), later);
  EXPECT_TRUE(cats->GetNekoCatsData(1));
}

TEST_F(Sheets, BadLookUpsAreLoggedAndFallBack) {
  // The quoted cell keeps its spaces and plus sign, and GetInt still reads it as 12.
  UseSheet<KeyValueInfoSheet>("Key,ValueStr", "Signed,\" +12 \"\nWord,twelve\n");
  // PriceUSD is in cents: 1999 shows as "$19.99" and 100 as "$1.00". Orphan has no row in the
  // purchase sheet below, which is reported before any look-up is made.
  UseSheet<StoreConfigSheet>("ProductId,PriceUSD", "Known,1999\nOrphan,100\n");
  UseSheet<PurchaseConfigSheet>("ProductId,ProductIdGP", "Known,known\n");
  const KeyValueManager& tuning = *KeyValueManager::Instance();
  const ProductDateManager& products = *ProductDateManager::Instance();
  const ActivityDateManager& activities = *ActivityDateManager::Instance();
  EXPECT_THAT(TakeErrors(), ElementsAre("[StoreInfo] PurchaseConfig Orphan is null!"));

  EXPECT_EQ(tuning.GetInt("Signed"), 12);
  EXPECT_EQ(products.GetStoreProductPrice("Known"), "$19.99");
  // The price needs only the store row, so it is found even though the product has no StoreInfo.
  EXPECT_EQ(products.GetStoreProductPrice("Orphan"), "$1.00");
  EXPECT_FALSE(products.GetStoreInfo("Orphan"));
  EXPECT_THAT(TakeErrors(), IsEmpty());

  EXPECT_EQ(tuning.GetInt("Word"), 0);
  EXPECT_EQ(tuning.GetInt("Absent"), 0);
  EXPECT_EQ(products.GetStoreProductPrice("Absent"), "");
  // Days count from 1. Both 0, just below the range, and 99, far above it, fall back to the first
  // entry.
  EXPECT_EQ(activities.GetDailyBonusConfigByIndex(0), activities.GetDailyBonusConfigByIndex(1));
  EXPECT_EQ(activities.GetDailyBonusConfigByIndex(99), activities.GetDailyBonusConfigByIndex(1));
  // Five bad look-ups make five errors: Word, the absent key, the absent product, and the indexes
  // 0 and 99. The look-ups of index 1 add none.
  EXPECT_EQ(TakeErrors().size(), 5u);
}

TEST_F(Sheets, ADailyRewardAvoidsRepeatingAnItem) {
  MK_ParsedDailyReward rule;
  // Three ids meet only two quantities, 100 and 1, which serve below to tell the items apart.
  rule.possibleReward.fill(MK_ParsedDailyReward::ParseRewards("30002;20001;7", "100;1"));
  // The last slot has nothing to choose from, yet GetRewards must still give seven entries. The
  // loop below stops at slot 5 to leave this one out.
  rule.possibleReward.back().clear();
  for (int draw = 0; draw < 20; ++draw) {
    const auto rewards = rule.GetRewards(rule.GetRandomIndex());
    ASSERT_EQ(rewards.size(), 7u);
    // Neighbours must differ: 100 and 1 add up to 101, while a repeat would give 200 or 2. The
    // draw is random, so it is tried twenty times.
    for (int slot = 1; slot < 6; ++slot) EXPECT_EQ(rewards[slot].Quantity + rewards[slot - 1].Quantity, 101);
  }
}

}  // namespace

#include <map>

#include "data/profile_fixture.h"

namespace {

using namespace Config;
using namespace std::chrono;
using namespace Torvik::Construct;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

template <class Entry>
std::vector<int> Ids(const std::vector<Entry*>& entries) {
  std::vector<int> ids;
  for (const Entry* entry : entries) ids.push_back(entry->ID);
  return ids;
}

class SmallCollection : public ProfileFixture {
 protected:
  SmallCollection() {
    UseSheet<DollsConfigSheet>("ID,Name,Type,Rarity,SkinWeight,Value,Classification",
                               "1,Ann,1,1;2;3,70;25;5,50;90,Garden;Basic\n"
                               "2,Bea,1,1;2,1;1,50;90,Bakery\n"
                               "3,Cat,2,1;2;3,1;1;1,10;20;30,Fluffy\n");
    UseSheet<DollsSkinConfigSheet>("ID,Level0", "1,body_a\n2,body_b\n3,body_c\n");
    UseSheet<SeriesConfigSheet>("ID,Name,Enable,Type,DollsID,DollsWeight,GuaranteedCount,GuaranteedLevel",
                                "0,Debug,True,General,,,0,0\n"
                                "1,Basic,True,General,1;3;2,3;0;7,1000000,3\n"
                                "2,Kind,True,General,1;2,1;9,4,3\n"
                                "3,Grand,True,Super,1;2,1;1,1,3\n"
                                "4,Plain,False,General,2,1,1,3\n"
                                "5,Hollow,False,General,,,1,3\n");
    UseSheet<ItemConfigSheet>("ID,Name,Series,Weight,Classification", "1,Rug,1,5,Soft\n2,Lamp,1,1,Lights\n");
    UseSheet<ItemSeriesConfigSheet>("ID,Name,Enable", "1,Parcel,True\n2,Hollow,False\n");
    UseSheet<HouseConfigSheet>("ID,Name,Limit,VIPLimit", "1,Cottage,2,3\n2,Attic,2,3\n");
    UseSheet<FreeDollsConfigSheet>("ShowTime,DollID,SkinRarity", "202801,3,2\n202802,3,2\n202803,99,1\n");
  }

  static DollArchiveData& Doll(int id) { return *Collection().GetDollArchiveData(id); }
  static ItemArchiveData& Item(int id) { return *Collection().GetItemArchiveData(id); }
  static HouseArchiveData& House(int id) { return *Collection().GetHouseArchiveData(id); }
  static void Give(int doll, int skin) {
    Collection().AddDoll(doll);
    Collection().CollectDollSkin(doll, skin);
  }
};
using Boxes = SmallCollection;
using Dolls = SmallCollection;
using Houses = SmallCollection;

TEST_F(Boxes, DrawsMatchTheirWeights) {
  constexpr int kDraws = 6000;
  std::map<int, double> dolls, skins, items;
  for (int i = 0; i < kDraws; ++i) {
    dolls[Collection().ExtractDoll(1, false)->ID] += 1.0 / kDraws;
    skins[Collection().ExtractDollSkin(Collection().GetDollInfo(1), false, false, 3)] += 1.0 / kDraws;
    items[Collection().ExtractItem(1)->ID] += 1.0 / kDraws;
  }
  EXPECT_NEAR(dolls[1], 0.3, 0.025);
  EXPECT_EQ(dolls[3], 0);
  EXPECT_NEAR(skins[2], 0.25, 0.025);
  EXPECT_NEAR(skins[3], 0.05, 0.012);
  EXPECT_NEAR(items[2], 1.0 / 6, 0.02) << "a last item of weight 1 has its share too";
}

TEST_F(Boxes, TheGuaranteeEndsEveryRunOfPlainSkinsAcrossRestarts) {
  int plain_run = 0;
  int longest = 0;
  for (int box = 0; box < 40; ++box) {
    if (box % 7 == 0) Reload();
    EXPECT_EQ(Collection().GetSeriesInfo(2)->LeftGuaranteedCount(), 4 - plain_run);
    plain_run = Collection().AddandOpenDollBox(2).value().DollSkin >= 3 ? 0 : plain_run + 1;
    longest = std::max(longest, plain_run);
  }
  EXPECT_EQ(longest, 3);
}

TEST_F(Boxes, ASuperBoxHasNoPopularSkinsAndNoGuarantee) {
  std::set<int> skins;
  for (const SeriesOpenResult& prize : Collection().ExtractDolls("Grand", 200)) skins.insert(prize.DollSkin);
  EXPECT_THAT(skins, ElementsAre(2, 3));
}

TEST_F(Boxes, ABoxIsOnlyTakenWhenItGivesSomething) {
  EXPECT_FALSE(Collection().OpenDollBox(1));
  EXPECT_THAT(TakeErrors(), ElementsAre("OpenDollBox 1 count is ZERO!"));

  EXPECT_FALSE(Collection().AddandOpenDollBox(5));
  EXPECT_FALSE(Collection().AddandOpenItemBox(2));
  EXPECT_EQ(TakeErrors().size(), 2u);
  EXPECT_EQ(Collection().AddandOpenDollBox(4).value().Doll->ID, 2) << "nobody meets the guarantee";
  Collection().ChangeCheatDoll(3, 2);
  EXPECT_EQ(Collection().AddandOpenDollBox(0).value().Doll->ID, 3);
  Reload();
  EXPECT_EQ(Collection().GetSeriesArchiveData(5)->Count, 1);
  EXPECT_EQ(Collection().GetItemSeriesArchiveData(2)->Count, 1);
  EXPECT_EQ(Collection().GetSeriesArchiveData(4)->Count, 0);
}

// Its weight still counts in the series' total, and only a guaranteed draw reports it.
TEST_F(Boxes, ADollMissingFromItsSheetIsNeverDrawn) {
  UseSheet<SeriesConfigSheet>("ID,Name,Enable,Type,DollsID,DollsWeight,GuaranteedCount,GuaranteedLevel",
                              "6,Gap,False,General,99;1,1000;1,1,3\n");
  EXPECT_EQ(Collection().GetSeriesTotalWeight(6), 1001);
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(Collection().ExtractDoll(6, false)->ID, 1);
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_EQ(Collection().ExtractDoll(6, true)->ID, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre("[GetDollWeightList]Doll 99 noy has info!"));
  ASSERT_TRUE(Collection().AddandOpenDollBox(6));
  EXPECT_THAT(TakeErrors(), ElementsAre("[GetDollWeightList]Doll 99 noy has info!")) << "once a box";
}

TEST_F(Boxes, ADollWithoutSkinsIsNeverDrawn) {
  UseSheet<DollsSkinConfigSheet>("ID,Level0", "1,body_a\n");
  for (const SeriesOpenResult& prize : Collection().ExtractDolls(1, 20)) EXPECT_EQ(prize.Doll->ID, 1);
  EXPECT_THAT(TakeErrors(), Contains("[DollsSkinConfigData] ID 2 skin data not found!"));
}

TEST_F(Boxes, TheTabsFollowTicketsAndMemberships) {
  using enum OpenBoxItemType;
  using Entry = OpenBoxItemInfo;
  using Tab = Quillo::UI::OpenBoxFormState;
  EXPECT_THAT(Collection().GetItemInfoList(Tab::Purchased), IsEmpty());
  Profile().AddItem(ItemId::SuperBoxTicket, 1);
  Profile().PurchaseSeniorMember();
  EXPECT_THAT(Collection().GetItemInfoList(Tab::Purchased),
              ElementsAre(Entry{0, SuperDollTicket}, Entry{0, WeeklyFreeDollPackage}));
  EXPECT_THAT(
      Collection().GetItemInfoList(Tab::RazidazeBalls),
      ElementsAre(Entry{1, NormalDollBox}, Entry{2, NormalDollBox}, Entry{0, MonthlySuperDollPackage}));
  EXPECT_THAT(Collection().GetItemInfoList(Tab::Furniture), ElementsAre(Entry{1, NormalItemBox}));
}

// A sheet that cannot be read leaves the series as they were; one without rows has nothing left to collect.
TEST_F(Dolls, ASeriesIsCompletedByItsDollsAndNotByABrokenSheet) {
  Give(1, 1);
  EXPECT_FALSE(Collection().GetSeriesArchiveData(2)->IsComplete);
  Give(2, 1);
  UseSheet<DollsConfigSheet>("ID", "\"1");
  UseSheet<ItemConfigSheet>("ID", "\"1");
  Reload();
  EXPECT_TRUE(Collection().GetSeriesArchiveData(2)->IsComplete);
  EXPECT_FALSE(Collection().GetSeriesArchiveData(1)->IsComplete);
  EXPECT_FALSE(Collection().GetItemSeriesArchiveData(1)->IsComplete);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("is malformed")));

  UseSheet<DollsConfigSheet>("ID", "");
  UseSheet<ItemConfigSheet>("ID", "");
  Reload();
  EXPECT_TRUE(Collection().GetSeriesArchiveData(1)->IsComplete);
  EXPECT_TRUE(Collection().GetItemSeriesArchiveData(1)->IsComplete);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("DollsConfig has no rows"),
                                                 HasSubstr("ItemConfig has no rows")));
}

TEST_F(Dolls, TheFirstSkinIsWornAndDuplicatesBecomeCoins) {
  for (const int skin : {2, 1, 1, 1, 1, 2, 3, 3}) Give(1, skin);
  EXPECT_EQ(Doll(1).CurSkinLevel, 2);
  EXPECT_TRUE(Doll(1).IsCompleteAllSkin());

  int exchanges = 0;
  for (int i = 0; i < 2; ++i) Collection().ExchangeDoll(1, 2, [&] { ++exchanges; });
  EXPECT_THAT(TakeErrors(), ElementsAre("[ExchangeDoll]Not enough doll to exchange! 1:1"));
  EXPECT_EQ(exchanges, 1);
  EXPECT_EQ(Profile().Coin(), 90);

  Collection().TryExchangeRedundantDoll();
  Reload();
  EXPECT_EQ(Profile().Coin(), 90 + 3 * 50) << "the third skin has no value";
  EXPECT_FALSE(Collection().IsDollNeedExchange(1, 1) || Collection().IsDollNeedExchange(1, 3));
}

TEST_F(Dolls, SearchCoversWhatIsOwned) {
  using enum DecorationSearchType;
  using Tag = DecorationSearch;
  Give(1, 1);
  Give(3, 1);
  Collection().AddItem(2);
  EXPECT_THAT(
      Collection().GetHumanDollSearchTag(),
      ElementsAre(Tag{Box, "Basic"}, Tag{Box, "Kind"}, Tag{Box, "Grand"}, Tag{Classification, "Garden"}));
  EXPECT_THAT(Ids(Collection().GetHumanDollInfoListBySearch(Tag{Box, "Basic"})), ElementsAre(1));
  EXPECT_THAT(Ids(Collection().GetPetDollInfoListBySearch(Tag{Classification, "Fluffy"})), ElementsAre(3));
  EXPECT_THAT(Collection().GetHumanDollInfoListBySearch(Tag{Box, "Gone"}), IsEmpty());
  EXPECT_THAT(Ids(Collection().GetItemInfoListBySearch(Tag{Box, "Parcel"})), ElementsAre(2));
  Collection().PutItem(2, {});
  EXPECT_THAT(Collection().GetItemSearchTag(), IsEmpty());
}

TEST_F(Dolls, AMemberGetsEachMonthsDollOnce) {
  AllowError("[UIManager]");  // There is no interface here to show the prompt.
  PassUntil(sys_days(2028y / January / 20));
  Collection().CheckSubscribeMembershipDolls();
  EXPECT_EQ(Collection().GetDollCount(), 0);
  Profile().PurchaseMonthlyMember({TimeUtility::UtcNow(), TimeUtility::UtcNow() + days(90)});
  for (const int copies : {1, 1, 2, 2}) {
    Collection().CheckSubscribeMembershipDolls();
    EXPECT_EQ(Collection().GetTypeOfSkinCount(Rarity::Fancy), copies);
    Pass(days(11));
    Reload();
  }
  Collection().CheckSubscribeMembershipDolls();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Doll Data is null")));
  Collection().LockSubscribeMembershipDolls();
  EXPECT_EQ(Collection().GetDollCount(), 0);
}

TEST_F(Houses, CopiesOfAnItemAreNeitherLostNorMade) {
  EXPECT_FALSE(Collection().PutItem(1, {}));
  Collection().AddItem(1);
  Collection().AddItem(1);
  Collection().TakeBackItem(1);
  EXPECT_TRUE(Collection().PutItem(1, {1.5f, 2, 3}));
  EXPECT_FALSE(Collection().PutItem(1, {}));
  Reload();
  EXPECT_EQ(Item(1).AvailableCount, 1);
  EXPECT_EQ(House(1).ItemPlaceInfoList.at(0).X, 1.5f);
  Collection().TakeBackItem(1);
  EXPECT_EQ(Item(1).AvailableCount, 2);
}

TEST_F(Houses, ADollStandsInOneHouseOnly) {
  Give(1, 1);
  Collection().PutDoll(1, {});
  Collection().ChangeHouse(2);
  Collection().PutDoll(1, {});
  Collection().PutDoll(1, {4, 0, 0});
  Reload();
  EXPECT_THAT(House(1).DollPlaceInfoList, IsEmpty());
  EXPECT_THAT(House(2).DollPlaceInfoList, ElementsAre(testing::Field(&PlaceInfo::X, 4)));
  Collection().ChangeHouse(1);
  Collection().ForceTakeBackDoll(1);
  EXPECT_TRUE(Doll(1).IsInBackpack && House(2).DollPlaceInfoList.empty());
}

TEST_F(Houses, TheLimitIsHigherForSeniorMembers) {
  AllowError("[UIManager]");  // There is no interface here to show the prompt.
  Collection().AddItem(1);
  Collection().PutItem(1, {});
  EXPECT_TRUE(Collection().CouldPutIn(true));
  Collection().PutDoll(1, {});
  EXPECT_TRUE(Collection().CouldPutIn(false));
  EXPECT_FALSE(Collection().CouldPutIn(true));
  Profile().PurchaseSeniorMember();
  EXPECT_TRUE(Collection().CouldPutIn(true));
  Collection().ChangeHouse(9);
  EXPECT_FALSE(Collection().CouldPutIn(false));
}

TEST_F(Houses, ClearingTakesOnlyWhatWasAskedFor) {
  Collection().UnlockAllDolls();
  Collection().UnlockAllItems();
  for (const int id : {1, 2, 3}) Collection().PutDoll(id, {});
  for (const int id : {1, 2}) Collection().PutItem(id, {});
  Collection().SwitchDollLike(2);
  Collection().LikeItem(1);
  Collection().ClearCurHouseDecorateByDecorateType(DecorateType::Like);
  Collection().ClearCurHouseDecorateByDecorateType(DecorateType::Pet);
  Reload();
  EXPECT_TRUE(!Doll(1).IsInBackpack && Doll(2).IsInBackpack && Doll(3).IsInBackpack);
  EXPECT_THAT(Ids(Collection().GetAllUnlockItemInfoList()), ElementsAre(1));

  House(1).DollPlaceInfoList.push_back({.ID = 99});
  Collection().ClearAllHouseDecorate();
  EXPECT_TRUE(Doll(1).IsInBackpack && Item(2).IsInBackpack() && House(1).DollPlaceInfoList.empty());
}

TEST_F(Houses, FurnitureFollowsTheTemplateAndStaysBuilt) {
  Collection().UpdateFurniturePlaceInfo(1, {3, 9});
  Collection().BuildAllFurniture(1);
  Collection().UpdateFurniturePlaceInfo(1, {5, 3});
  Reload();
  EXPECT_EQ(House(1).FurniturePlaceInfoList.size(), 2u);
  EXPECT_FALSE(Collection().IsBuildFurnitureFinish(1));
  Collection().BuildFurniture(1, 5);
  EXPECT_TRUE(Collection().IsBuildFurnitureFinish(1));
}

}  // namespace

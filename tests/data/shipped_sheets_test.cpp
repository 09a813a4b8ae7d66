// Follows every id in the shipped sheets to its row, and checks what the rules take for granted.

#include <boost/mp11/algorithm.hpp>
#include <set>

#include "collection/view/collection_assets.h"
#include "collection/view/dolls/doll.h"
#include "data/key_value_manager.h"
#include "data/profile_fixture.h"
#include "data/sheet_accessors.h"
#include "data/text/translate_manager.h"
#include "engine/base/strings.h"
#include "puzzle/core/types.h"
#include "support/sheet_text.h"

namespace {

using namespace Config;
using namespace Torvik::Construct;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::Gt;
using testing::IsEmpty;
using testing::SizeIs;

using AllSheets = boost::mp11::mp_list<
    DollsConfigSheet, DollsSkinConfigSheet, SeriesConfigSheet, ItemConfigSheet, ItemSeriesConfigSheet,
    HouseConfigSheet, FreeBoxsConfigSheet, FreeDollsConfigSheet, ItemBaseInfoSheet, SuperItemInfoSheet,
    PurchaseInfoSheet, BonusItemInfoSheet, BuyStepsSheet, StoreConfigSheet, PurchaseConfigSheet,
    AdvertisementConfigSheet, ActivitiesInfoSheet, DailyBonusConfigSheet, NotificationsSheet,
    KeyValueInfoSheet, KeyListValueSheet, TargetToNodeTypeConfigSheet, LevelArrangeSheet,
    ExtraLevelArrangeSheet, TextTranslateInfoSheet, ABTestSheet, NekoYardsSheet, NekoPlaceGroupSheet,
    NekoCatsSheet, NekoGoalSheet, NekoCatCostumeSheet, NekoCatLevelGiftSheet, NekoBoxGiftSheet,
    NekoMinorTaskSheet, NekoMinorPropSheet, NekoWalkPathSheet, NekoNotifSheet>;

// Gives the tests short ways to reach the sheets and to check one id. The Expect helpers do not
// stop a test, so one run lists every broken id with its number or name.
class ShippedSheets : public ProfileFixture {
 protected:
  template <class T>
  static const T& Sheet() {
    // A missing CSV file gives an empty sheet and not null, so the result can be dereferenced.
    // Loops over its rows would then pass without checking anything, which is why the first test
    // asserts HasFile for each sheet.
    return *MK_ConfManager::Instance()->LoadCSVSheet<T>();
  }
  template <class T>
  static const auto& Rows() {
    return Sheet<T>().DataArray;
  }

  static void ExpectItem(int id) {
    EXPECT_TRUE(Sheet<ItemBaseInfoSheet>().GetItemBaseInfoData(id)) << "item " << id;
  }
  static void ExpectBonus(int id) {
    EXPECT_TRUE(Sheet<BonusItemInfoSheet>().GetBonusItemInfoData(id)) << "bonus " << id;
  }
  static void ExpectText(const std::string& id) {
    // Translate gives back the id itself when it is unknown and would hide a missing text;
    // TranslateCanNull gives null instead.
    EXPECT_TRUE(MK_TranslateManager::Instance()->TranslateCanNull(id)) << id;
  }
  // Skin levels count from 1, so a doll with three skins accepts 1, 2 and 3 but neither 0 nor 4.
  // An unknown doll is null and fails before its archive is touched.
  static void ExpectSkin(int doll_id, int level) {
    const DollInfo* doll = Collection().GetDollInfo(doll_id);
    EXPECT_TRUE(doll && level >= 1 && level <= doll->Archive->TotalSkinCount)
        << "doll " << doll_id << ", skin " << level;
  }
};

TEST_F(ShippedSheets, EveryFileHasTheColumnsOfItsRows) {
  // mp_for_each creates a value of each type in the list. Turning the types into pointers makes
  // those values null pointers, so no sheet is constructed and only T is used.
  boost::mp11::mp_for_each<boost::mp11::mp_transform<std::add_pointer_t, AllSheets>>([]<class T>(T*) {
    // A failed assertion leaves only this call of the lambda, so the remaining sheets are still
    // checked. It also stops value() below from being called without a text.
    ASSERT_TRUE(Sheet<T>().HasFile()) << T::CONFIG_PATH;
    const std::string text = Assets::LoadText(T::CONFIG_PATH).value();
    // The first line of the file is the header. If there is no line break, find gives npos and
    // substr takes the whole text.
    const auto columns = Split(std::string_view(text).substr(0, text.find('\n')), ',');
    ForEachField<typename decltype(T::DataArray)::value_type>(
        [&](auto field) { EXPECT_THAT(columns, Contains(std::string_view(field.name))) << T::CONFIG_PATH; });
  });
  // Ties the folder to AllSheets: a CSV file added without an entry in the list makes the counts
  // differ. A new sheet therefore needs its type added there, which also brings it under the two
  // tests that walk the list.
  EXPECT_EQ(Assets::List("Config/CSV").size(), boost::mp11::mp_size<AllSheets>::value);
}

// Without a column that its rows read, each row would hold that field's default: a price of 0, a weight of
// 0. Each such sheet is an error that names it and the column, and the start counts it as a failed sheet.
TEST_F(ShippedSheets, ASheetWithoutAColumnOfItsRowsIsAnErrorNamingBoth) {
  boost::mp11::mp_for_each<boost::mp11::mp_transform<std::add_pointer_t, AllSheets>>([this]<class T>(T*) {
    const std::string shipped = Assets::LoadText(T::CONFIG_PATH).value();
    // Each column is left out on its own, always starting from the shipped text. A sheet with five
    // columns is thus loaded five times, with four columns each time.
    for (const std::string_view column : decltype(T::DataArray)::value_type::Columns()) {
      UseSheetText<T>(WithoutColumn(shipped, column));
      // The returned sheet is not needed; the load is made for the errors it logs.
      MK_ConfManager::Instance()->LoadCSVSheet<T>();
      // Taking the errors empties the log, so the first entry belongs to the column just left out
      // and not to an earlier round.
      const std::vector<std::string> errors = TakeErrors();
      ASSERT_FALSE(errors.empty()) << T::CONFIG_PATH << " without " << column;
      EXPECT_THAT(errors[0], testing::AllOf(testing::HasSubstr(T::CONFIG_PATH),
                                            testing::HasSubstr(fmt::format("no column {}", column))));
      EXPECT_TRUE(DravoUtils::CSVReader::AnySheetFailed());
    }
    // Puts the full text back, so that the last shortened version does not stay in place while the
    // other sheets are tried.
    UseSheetText<T>(shipped);
  });
}

TEST_F(ShippedSheets, TextsAreUniqueAndNotEmpty) {
  std::set<std::string> seen;
  // Walks the rows and not the look-up: DataArray keeps both rows of a repeated key, while a
  // look-up by id would show only one.
  for (const auto& row : Rows<TextTranslateInfoSheet>()) {
    EXPECT_TRUE(seen.insert(row.TextId).second) << row.TextId << " is there twice";
    EXPECT_FALSE(row.Translation.empty()) << row.TextId;
  }
}

TEST_F(ShippedSheets, EveryDollCanBeDrawnAndDressed) {
  // Every row has to become a doll of the collection. Without this check, a row that was left out
  // would also be left out of the loop below.
  ASSERT_EQ(Collection().GetDollInfoList().size(), Rows<DollsConfigSheet>().size());
  for (const DollInfo* doll : Collection().GetDollInfoList()) {
    SCOPED_TRACE(doll->Name);
    const auto& row = *doll->Config;
    EXPECT_THAT(row.Type, AnyOf(1, 2));
    // One weight for each rarity, none of them 0. A negative weight is read as 0 by the sheet
    // reader, so this check catches that case as well.
    EXPECT_THAT(row.SkinWeight, testing::AllOf(SizeIs(row.Rarity.size()), Each(Gt(0))));
    EXPECT_THAT(row.Value, SizeIs(row.Rarity.size()));
    EXPECT_FALSE(Collection().GetSeriesInfoListByDollId(doll->ID).empty());
    // Its one-line template, ResourcePack/Prefab/Dolls/<Name>.json, is what the houses and the album build.
    const SceneObject* doll_template = DollsUtil::LoadDoll(doll->Name);
    const auto* figure = doll_template ? doll_template->GetComponent<Tov::Doll::DollBase>() : nullptr;
    // Stops the test at the first doll without a template, since the lines below use the
    // component.
    ASSERT_TRUE(figure) << "no template for " << doll->Name;
    EXPECT_EQ(figure->ID, doll->ID);
    EXPECT_EQ(figure->Name, doll->Name);
    // Levels start at 1 and the list at 0: for a doll with the rarities 1, 2, 3, level 2 is
    // compared with Rarity[1].
    for (int level = 1; level <= std::ssize(row.Rarity); ++level) {
      // The guarantee counts levels but filters by rarity, so the two have to agree.
      EXPECT_EQ(row.Rarity[level - 1], level);
      EXPECT_FALSE(doll->GetSkinSlotInfoById(level).empty());
    }
  }
}

TEST_F(ShippedSheets, EveryBoxCanBeOpenedAndKeepsItsPromise) {
  EXPECT_FALSE(Collection().GetEnableGeneralSeriesInfoList().empty());
  EXPECT_FALSE(Collection().GetEnableSuperSeriesInfoList().empty());
  for (const SeriesInfo* series : Collection().GetSeriesInfoList()) {
    SCOPED_TRACE(series->Name);
    const auto& row = *series->Config;
    EXPECT_TRUE(EnumFromName<SeriesType>(row.Type));
    EXPECT_EQ(row.Steps.size(), row.StepsParam.size());
    // DollsWeight runs parallel to DollsID, so a list that is shorter or longer would leave a doll
    // without a weight or a weight without a doll.
    EXPECT_THAT(row.DollsWeight, testing::AllOf(SizeIs(row.DollsID.size()), Each(Gt(0))));
    EXPECT_FALSE(Collection().GetDollWeightList(series, true).empty());
    // A Super series needs a second skin for each of its dolls. A doll with a single skin passes
    // in any other series and fails here.
    for (const int doll : row.DollsID) ExpectSkin(doll, series->Is(SeriesType::Super) ? 2 : 1);
  }
  for (const auto& row : Rows<ItemSeriesConfigSheet>()) EXPECT_EQ(row.Steps.size(), row.StepsParam.size());
  for (const auto& row : Rows<ItemConfigSheet>()) {
    EXPECT_TRUE(Collection().GetItemSeriesInfo(row.Series)) << row.Name;
    EXPECT_GT(row.Weight, 0) << row.Name;
    // The cast accepts any integer, even one that is no Rarity. Such a value has no name, so the
    // test for an empty name is the real check of the range.
    EXPECT_FALSE(EnumName(static_cast<Rarity>(row.Rarity)).empty()) << row.Name;
  }
}

TEST_F(ShippedSheets, GiftsNameThingsThatExist) {
  for (const auto& row : Rows<HouseConfigSheet>()) {
    EXPECT_TRUE(EnumFromName<HouseType>(row.Type));
    // The list is a pair, doll id and then skin level. The size is asserted first because both
    // places are indexed next.
    ASSERT_THAT(row.SpecialDoll, SizeIs(2));
    ExpectSkin(row.SpecialDoll[0], row.SpecialDoll[1]);
  }
  for (const auto& row : Rows<FreeDollsConfigSheet>()) ExpectSkin(row.DollID, row.SkinRarity);
  // Walks 120 months, from key 202701 to 203612. For month 13 the year is 2027 + 13 / 12 = 2028
  // and the month 13 % 12 + 1 = 2, padded to give 202802.
  for (int month = 0; month < 12 * 10; ++month) {
    const std::string key = fmt::format("{}{:02}", 2027 + month / 12, month % 12 + 1);
    EXPECT_TRUE(Collection().GetCurSubscribeMembershipDollData(key)) << key;
  }
  EXPECT_TRUE(Collection().GetFreeBoxsConfig(MK_UserInfoManager::SeniorMembershipFreeBox_Name));
  EXPECT_TRUE(Collection().GetFreeBoxsConfig(MK_UserInfoManager::SubscribeMembershipFreeBox_Name));

  const KeyValueManager& tuning = *KeyValueManager::Instance();
  const auto dolls = tuning.GetIntList("NewUserDoll");
  const auto skins = tuning.GetIntList("NewUserDollSkin");
  // The two lists are paired by position, and the loop uses the index of one to read the other, so
  // unequal lengths must end the test here.
  ASSERT_EQ(dolls.size(), skins.size());
  for (size_t i = 0; i < dolls.size(); ++i) ExpectSkin(dolls[i], skins[i]);
  for (const int id : tuning.GetIntList("NewUserItem")) EXPECT_TRUE(Collection().GetItemInfo(id));
  for (const int id : tuning.GetIntList("NewUserHouse")) EXPECT_TRUE(Collection().GetHouseInfo(id));
  // The house the collection starts in has to be among those given to a new player.
  EXPECT_THAT(tuning.GetIntList("NewUserHouse"), Contains(Collection().CurrentHouse()));
}

TEST_F(ShippedSheets, TuningValuesAreThere) {
  for (const char* key : {"InitialGold", "InitialLife", "LifeMax", "LifeRecoverTime", "BuyLifeCost",
                          "DailyBonusUnlockLevel", "FreeBoxPopLevelLimit", "RateUsPopLevelLimit", "RateUsCD",
                          "SeniorMemberSuperballPrice", "SeniorMemberSuperballMonthlyLimit", "LevelGoldBonus",
                          "PlaneGoldBonus", "BombGoldBonus", "RainbowGoldBonus"}) {
    // GetInt gives 0 for a key that is absent or unreadable, so asking for more than 0 finds a
    // missing row and a zero alike. A key for which 0 is a valid setting does not belong in this
    // list.
    EXPECT_GT(KeyValueManager::Instance()->GetInt(key), 0) << key;
  }
  // This value is a text, so only the presence of its row is checked.
  EXPECT_TRUE(Sheet<KeyValueInfoSheet>().GetKeyValueInfoData("UserFeedbackEmail"));
}

TEST_F(ShippedSheets, OffersAndRewardsGrantKnownItems) {
  ForEachEnumerator<ItemId>([](auto item) {
    // Plus_Five is the one enumerator that needs no row among the items.
    if (item.value != ItemId::Plus_Five) ExpectItem(static_cast<int>(item.value));
  });
  // The checks link up: offers and super items must name a bonus that exists, and each line of
  // each bonus must name an item that exists. Together they follow an offer down to what it
  // grants.
  for (const auto& row : Rows<BonusItemInfoSheet>()) ExpectItem(row.ItemId);
  for (const auto& row : Rows<SuperItemInfoSheet>()) ExpectBonus(row.BonusId);
  for (const auto& row : Rows<PurchaseInfoSheet>()) {
    ExpectBonus(row.BonusId);
    ExpectText(row.Name);
    ExpectText(row.Desc);
  }
  for (const char* tool : {"Hammers", "Blasthammers", "Gloves"}) {
    const auto* offer = Sheet<PurchaseInfoSheet>().GetPurchaseInfoData(tool);
    ASSERT_TRUE(offer) << tool;
    // A bonus is a list of lines, one for each item granted; the quantity of the first line is
    // compared.
    EXPECT_EQ(Sheet<BonusItemInfoSheet>().GetBonusItemInfoData(offer->BonusId)->front()->Quantity, 3)
        << "tools come in threes";
  }
  EXPECT_TRUE(Sheet<BuyStepsSheet>().GetBuyStepsData(1));

  ASSERT_FALSE(Rows<DailyBonusConfigSheet>().empty());
  for (const auto& week : Rows<DailyBonusConfigSheet>()) {
    for (const auto& day :
         {week.DayOne, week.DayTwo, week.DayThree, week.DayFour, week.DayFive, week.DaySix}) {
      ASSERT_THAT(day, SizeIs(2));
      ExpectItem(day[0]);
    }
    // The seventh day grants two items where the others grant one, so its list is twice as long
    // and the item ids stand at 0 and 2.
    ASSERT_THAT(week.DaySeven, SizeIs(4));
    ExpectItem(week.DaySeven[0]);
    ExpectItem(week.DaySeven[2]);
  }
}

TEST_F(ShippedSheets, ServicesHaveTheirRows) {
  const ProductDateManager& products = *ProductDateManager::Instance();
  // A store row without a purchase row gets no StoreInfo, and neither list may have products to
  // spare, so the two sizes must match.
  EXPECT_EQ(products.GetStoreInfoList().size(), Rows<PurchaseConfigSheet>().size());
  for (const StoreInfo& product : products.GetStoreInfoList()) {
    // Compares addresses, so the look-up has to return this very entry. Two products sharing a
    // channel id would fail, as one of them would get the other's entry. The loop variable must
    // stay a reference; a copy would have another address.
    EXPECT_EQ(products.GetStoreInfoByRealId(product.ProductIdChannel()), &product);
    EXPECT_EQ(product.StoreConfig->ItemId.size(), product.StoreConfig->ItemCount.size());
    for (const int id : product.StoreConfig->ItemId) ExpectItem(id);
    if (product.PurchaseConfig->ProductType != 0) ExpectText(product.StoreConfig->Name);
  }

  using Quillo::Monetization::EPlacement;
  // Relies on the placements being numbered from 0 without gaps, with Count as the last
  // enumerator.
  for (int placement = 0; placement < static_cast<int>(EPlacement::Count); ++placement) {
    const auto* row =
        AdvertisementDateManager::Instance()->GetAdvertisementConfigData(static_cast<EPlacement>(placement));
    ASSERT_TRUE(row);
    // The reader accepts a negative DailyLimit without an error, so the shipped rows need this
    // check of their own.
    EXPECT_GE(row->DailyLimit, 0);
    EXPECT_EQ(row->ItemId.size(), row->ItemCount.size());
    for (const int id : row->ItemId) ExpectItem(id);
    // FreeCoins needs at least as many items as shows a day: a limit of 3 calls for three or more.
    // For other rows the first half is already true.
    EXPECT_TRUE(row->ID != "FreeCoins" || std::ssize(row->ItemId) >= row->DailyLimit);
  }

  ASSERT_TRUE(ActivityDateManager::Instance()->GetNotificationsByID(1));
  for (const auto& row : Rows<NotificationsSheet>()) {
    ExpectText(row.Title);
    ExpectText(row.Content);
  }
}

TEST_F(ShippedSheets, TargetsNameKnownNodes) {
  for (const auto& row : Rows<TargetToNodeTypeConfigSheet>()) {
    EXPECT_TRUE(EnumFromName<MK_GameTargetType>(row.GameTargetType) && EnumFromName<NodeType>(row.NodeType) &&
                EnumFromName<NodeValue>(row.NodeValue))
        << row.GameTargetType;
  }
  // One row for each target type: with all names known, a count that differs from Count shows a
  // missing or surplus row.
  EXPECT_THAT(Rows<TargetToNodeTypeConfigSheet>(), SizeIs(static_cast<size_t>(MK_GameTargetType::Count)));
}

TEST_F(ShippedSheets, TheCatYardHangsTogether) {
  const auto& places = Sheet<NekoPlaceGroupSheet>();
  for (const auto& yard : Rows<NekoYardsSheet>()) {
    // The link is checked both ways: the yard lists the group, and the group names the same yard.
    // A group copied into a second yard's list would fail.
    for (const int id : yard.PlaceGroupIDs)
      EXPECT_TRUE(places.GetNekoPlaceGroupData(id) && places.GetNekoPlaceGroupData(id)->YardID == yard.ID);
    for (const int id : yard.Cats) EXPECT_TRUE(Sheet<NekoCatsSheet>().GetNekoCatsData(id));
    EXPECT_TRUE(Sheet<NekoGoalSheet>().GetNekoGoalData(yard.CleanGoal));
    // Either -1 or one of the yard's own groups; a group that belongs to another yard is refused
    // even though it exists.
    EXPECT_THAT(yard.AutoConstruct, AnyOf(-1, testing::AnyOfArray(yard.PlaceGroupIDs)));
  }
  for (const auto& cat : Rows<NekoCatsSheet>()) EXPECT_THAT(cat.StoryCost, testing::Not(IsEmpty()));
  for (const auto& costume : Rows<NekoCatCostumeSheet>()) {
    // A costume's own id is an item id as well, as are the entries of its content.
    ExpectItem(costume.ID);
    for (const int id : costume.Content) ExpectItem(id);
  }
}

}  // namespace

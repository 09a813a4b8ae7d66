// The events of `MK_AnalyticsUtility`.

#include <fmt/format.h>

#include <algorithm>

#include "app/construct_manager.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/doll_setting.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/last_bonus.h"
#include "services/analytics/adapters/attribution.h"
#include "services/analytics/analytics_core.h"
#include "services/analytics/analytics_utility.h"
#include "services/rewards/item_lists.h"
#include "ui/ui_types.h"

namespace Fendl::Analytics {
namespace {

using namespace Torvik::Construct;
using enum EField;

// The event field that carries each item's count in RewardGet. Moving an item to another field
// changes what that field means in the reports. An item that is not listed, such as Plus_Five, has
// no field.
const std::map<ItemId, EField> RewardPointDic{{ItemId::Coin, int0},
                                              {ItemId::Boost1, int1},
                                              {ItemId::Boost2, int2},
                                              {ItemId::Boost3, int3},
                                              {ItemId::Hammer, int4},
                                              {ItemId::BoomHammer, int5},
                                              {ItemId::ExchangeGlove, int6},
                                              {ItemId::Life, int7},
                                              {ItemId::InfiniteLife, int8},
                                              {ItemId::GeneralBoxTicket, int09},
                                              {ItemId::SuperBoxTicket, int10},
                                              {ItemId::ItemBoxTicket, int11}};

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }

// Needs a current house that has both its info and its archive, since both pointers are followed
// directly.
const HouseArchiveData& ShownHouse() {
  const DollDateManager& collection = *DollDateManager::Instance();
  return *collection.GetHouseInfo(collection.CurrentHouse())->Archive;
}

/// The player as they stand now.
FieldMap CommonDict() {
  const DollDateManager& collection = *DollDateManager::Instance();
  // These are read when the event is sent, so an event sent after a purchase already shows the new
  // totals. payamount is the stored total as it is, while the user property total_pay is divided
  // by 100: a stored 250 goes out here as 250 and there as 2.5.
  return {{channel, MK_AnalyticsData::Channel},
          {mode, MK_AnalyticsData::Mode},
          {usecoin, Profile().TotalCostCoin()},
          {coin, Profile().Coin()},
          {pay_coin, Profile().PayCoin()},
          {free_coin, Profile().FreeCoin()},
          {heart, Profile().LifeCount()},
          {level, MK_GameLevelManager::CurrentLevel()},
          {totallogindays, Profile().TotalLoginDays()},
          {Use_Version, MK_AnalyticsData::GameVersion()},
          {doll_num, collection.GetDollCount()},
          {item_num, collection.GetItemTypeCount()},
          {scene_num, collection.GetHouseCount()},
          {payamount, Profile().TotalPayAmount()}};
}

void Send(EEvent event, FieldMap fields) {
  // Checked first, so the common fields are not gathered when no adapter would receive them. The
  // caller has built its own fields by then.
  if (MK_AnalyticsHelper::AnalyticsList().empty()) return;
  // merge keeps an entry that is already in fields, so on a shared key the event's own value wins
  // over the common one.
  fields.merge(CommonDict());
  MK_AnalyticsHelper::TrackEvent(event, fields);
}

std::string OrDefault(const std::string& text) { return MK_AnalyticsUtility::OrDefault(text); }

// A flag becomes 0 or 1 and an enumerator its underlying number, so renumbering an enum that is
// passed here changes the reported values.
int Number(auto flag_or_enumerator) { return static_cast<int>(flag_or_enumerator); }

// Reserves str0 for the level and int0 for the failure count. Both are assigned after the caller's
// fields, so a caller that sets either of them loses its value.
void SendForLevel(EEvent event, FieldMap fields = {}) {
  fields[str0] = OrDefault(MK_GameLevelManager::GetCurrentLevelString());
  fields[int0] = Profile().Info.FailedTime;
  Send(event, std::move(fields));
}

// Reserves str0 for the placement and int1 for the membership number, overwriting whatever the
// caller put there. Callers use int0, int2 and str1 for their own data.
void SendForAd(EEvent event, MK_AnalyticsUtility::EPlacement placement, FieldMap fields = {}) {
  fields[str0] = EnumName(placement);
  fields[int1] = MK_AnalyticsUtility::GetPlayerMemberNum();
  Send(event, std::move(fields));
}

// Goes straight to the attribution adapter and not through MK_AnalyticsHelper, so these events
// carry no common fields and do not depend on the list of registered adapters.
void SendForAttribution(EEvent event) {
  Quillo::AttributionSDK::AttributionAnalytics::Instance()->TrackEvent(event);
}

}  // namespace

// ---- Getting about

void MK_AnalyticsUtility::EnterScene() { Send(EEvent::EnterScene, {{int1, Number(Profile().IsNewUser())}}); }
void MK_AnalyticsUtility::LoginPlay() { Send(EEvent::LoginPlay, {{int1, Number(Profile().IsNewUser())}}); }
void MK_AnalyticsUtility::TovScene() { Send(EEvent::TovScene, {{int1, Number(Profile().IsNewUser())}}); }
void MK_AnalyticsUtility::SceneChange(int houseId) { Send(EEvent::SceneChange, {{int0, houseId}}); }

void MK_AnalyticsUtility::Tutorial(int tutorialId, int state) {
  Send(EEvent::Tov_Tutorial, {{int1, tutorialId}, {int2, state}});
}

void MK_AnalyticsUtility::RateUs(Quillo::UI::RateUsSource source, Quillo::UI::RateUsButton tapbutton) {
  Send(EEvent::RateUs, {{int0, Number(source)}, {int1, Number(tapbutton)}});
}

// ---- Levels

void MK_AnalyticsUtility::LevelStart() {
  // sBoost is a set of bits and sBoostValues holds the bit for each slot. With the bits of slots 0
  // and 2 set, the event carries int1 = 1, int2 = 0 and int3 = 1.
  const auto chosen = [](size_t slot) {
    return Number((MK_PuzzleBoostManager::sBoost & MK_PuzzleBoostManager::sBoostValues[slot]) != 0);
  };
  SendForLevel(EEvent::LevelStart, {{int1, chosen(0)}, {int2, chosen(1)}, {int3, chosen(2)}});
}

void MK_AnalyticsUtility::LevelQuit(bool useStep) {
  SendForLevel(EEvent::LevelQuit, {{str4, GetLeftTarget()}, {int1, Number(useStep)}});
}

// Reads the limit counter from the running level, so it has to be called while that level still
// exists. GetLeftTarget alone can do without a puzzle scene.
void MK_AnalyticsUtility::LevelFail() {
  SendForLevel(EEvent::LevelFail,
               {{str4, GetLeftTarget()}, {int1, MK_PuzzleGameMain::Instance()->Level->GetLimitCounter()}});
}

void MK_AnalyticsUtility::LevelSuccess() {
  // The values come from shared puzzle state at the moment of the call, so report the success
  // before that state is cleared or reused for another level.
  SendForLevel(EEvent::LevelSuccess,
               {{int1, MK_LastBonusHelper::LeftStepCache.Get()},
                {int3, MK_ConstructManager::Instance()->PuzzleResult.RewardCoin},
                {int4, MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.BuyPlusFiveCount},
                {int5, Number(MK_PuzzleGameStatistics::IsUsePreItem())},
                {int6, Number(MK_PuzzleGameStatistics::IsUseLevelItem())}});
}

void MK_AnalyticsUtility::LevelNoMoves() { SendForLevel(EEvent::LevelNoMoves); }
void MK_AnalyticsUtility::ResUseItem(int itemId) { SendForLevel(EEvent::ResUseItem, {{int1, itemId}}); }

// Uses Send and not SendForLevel, so the event has no level string in str0; the failure count is
// put into int0 by hand to match the level events.
void MK_AnalyticsUtility::ResBuyItem(int itemId, int totalPurchaseTimes) {
  Send(EEvent::ResBuyItem, {{int0, Profile().Info.FailedTime}, {int1, itemId}, {int2, totalPurchaseTimes}});
}

// Reports one purchase and one use of Plus_Five on each call. The total comes from the profile's
// own counter and not from the arguments.
void MK_AnalyticsUtility::PurchasePlusFive(int /*count*/, int /*cost*/, int /*times*/) {
  constexpr size_t kExtraMovesSlot = 6;
  // Incremented before it is read, so a counter at 2 is reported as 3. Entry 6 must already exist
  // in the list, since at does not add one.
  const int purchases = ++Profile().Info.ItemBuyList.at(kExtraMovesSlot);
  // Saved before the events go out, so the stored counter already agrees with the reported total.
  Profile().Info.SaveItemBuyList();
  ResBuyItem(Number(ItemId::Plus_Five), purchases);
  ResUseItem(Number(ItemId::Plus_Five));
}

// Lists the targets still to be met as type and count pairs. With 5 left of type 3, none of type 7
// and 2 of type 9, the result is 3,5;9,2. With no puzzle scene or nothing left, the empty text
// goes through OrDefault.
std::string MK_AnalyticsUtility::GetLeftTarget() {
  std::vector<std::string> left;
  if (const MK_PuzzleSceneInstance* puzzle = MK_PuzzleGameMain::MK_PuzzleScene()) {
    for (const auto& [type, count] : puzzle->GetTargets()) {
      if (count > 0) left.push_back(fmt::format("{},{}", Number(type), count));
    }
  }
  return OrDefault(fmt::to_string(fmt::join(left, ";")));
}

// ---- The store, and rewards

void MK_AnalyticsUtility::Player_Shop(PlayerShopResult result) {
  Send(EEvent::Player_Shop, {{int1, Number(result)}});
}

void MK_AnalyticsUtility::Player_Purchase(const std::string& productId) {
  Send(EEvent::Player_Purchase, {{str0, productId}});
}

// The level travels as text, so 12 is sent as the string 12, and the first-payment flag as 0 or 1.
// payAmount is passed on just as the caller gives it, with no conversion of units.
void MK_AnalyticsUtility::PayRecharge(const std::string& orderID, const std::string& productIdChannel,
                                      PayOrigin payOrigin, int level, bool isFirstPay, double payAmount) {
  Send(EEvent::PayRecharge, {{str0, OrDefault(orderID)},
                             {str1, OrDefault(productIdChannel)},
                             {str2, EnumName(payOrigin)},
                             {str3, std::to_string(level)},
                             {int1, Number(isFirstPay)},
                             {double0, payAmount}});
}

// Adds up repeated items first, because the event has one field for each item: coin groups of 50
// and 30 become a single count of 80. Assigning them one by one would keep just the last.
void MK_AnalyticsUtility::RewardGet(RewardSource source, const std::string& orderID,
                                    const std::vector<ItemGroup>& rewards) {
  std::map<ItemId, int> totals;
  for (const ItemGroup& reward : rewards) totals[reward.ID] += reward.Count;
  RewardGet(source, orderID, totals);
}

void MK_AnalyticsUtility::RewardGet(RewardSource source, const std::string& orderID,
                                    const std::vector<int>& itemIds, const std::vector<int>& counts) {
  RewardGet(source, orderID, PairItems(itemIds, counts));
}

// The other two forms end here. An item without a field is logged and left out, and the event is
// still sent with the remaining items.
void MK_AnalyticsUtility::RewardGet(RewardSource source, const std::string& orderID,
                                    const std::map<ItemId, int>& rewards) {
  FieldMap fields{{str0, EnumName(source)}, {str1, OrDefault(orderID)}};
  for (const auto& [item, count] : rewards) {
    if (const auto slot = RewardPointDic.find(item); slot != RewardPointDic.end()) {
      fields[slot->second] = count;
    } else {
      // An enumerator without a name is logged by its number, so the message still identifies the
      // item.
      const std::string name =
          EnumName(item).empty() ? std::to_string(Number(item)) : std::string(EnumName(item));
      Log::Error("{} Reward {} not in RewardPointDic!", LogTag, name);
    }
  }
  Send(EEvent::RewardGet, std::move(fields));
}

// Packs three memberships into the decimal digits of one number. A senior and monthly member
// without the weekly one gives 1000 + 100 + 0 + 1 = 1101. The leading 1000 keeps the number at
// four digits, so a player with no membership is reported as 1000.
int MK_AnalyticsUtility::GetPlayerMemberNum() {
  return 1000 + 100 * Profile().IsInSeniorMember() + 10 * Profile().IsInWeeklyMember() +
         Profile().IsInMonthlyMember();
}

// ---- The collection

void MK_AnalyticsUtility::BuyRazidazeBall(int boxId) { Send(EEvent::BuyRazidazeBall, {{int1, boxId}}); }
// The furniture box goes into int2 and the doll box into int1, the same fields that the two
// opening events use for them.
void MK_AnalyticsUtility::BuyFurnitureBall(int boxId) { Send(EEvent::BuyFurnitureBall, {{int2, boxId}}); }
void MK_AnalyticsUtility::BuyScene(int houseId) { Send(EEvent::BuyScene, {{int0, houseId}}); }

void MK_AnalyticsUtility::OpenRazidazeBalls(int dollBoxId, int dollId, int skinId, int itemId, int rarity,
                                            bool hasDoll, bool hasItem) {
  Send(EEvent::OpenRazidazeBalls, {{int1, dollBoxId},
                                   {int3, dollId},
                                   {int4, skinId},
                                   {int5, itemId},
                                   {int6, rarity},
                                   {int7, Number(hasDoll)},
                                   {int8, Number(hasItem)}});
}

// Keeps the field numbers of OpenRazidazeBalls for the item, its rarity and hasItem, and leaves
// out the doll fields int3, int4 and int7.
void MK_AnalyticsUtility::OpenFurnitureBalls(int itemBoxId, int itemId, int rarity, bool hasItem) {
  Send(EEvent::OpenFurnitureBalls,
       {{int2, itemBoxId}, {int5, itemId}, {int6, rarity}, {int8, Number(hasItem)}});
}

// A field's meaning belongs to its event: int3 and int4 are the doll and skin as in
// OpenRazidazeBalls, but int7 is the coins here and hasDoll there.
void MK_AnalyticsUtility::TransDolls(ExchangeDollType type, int dollId, int skinId, int coin) {
  Send(EEvent::TransDolls, {{int0, Number(type)}, {int3, dollId}, {int4, skinId}, {int7, coin}});
}

void MK_AnalyticsUtility::DecorateLove(bool isLike, bool isItem, int id) {
  Send(EEvent::DecorateLove, {{int0, Number(isLike)}, {int1, Number(isItem)}, {int2, id}});
}

void MK_AnalyticsUtility::DollChangeSkin(int dollId, int skinId) {
  Send(EEvent::DollChangeSkin, {{int3, dollId}, {int4, skinId}});
}

// Describes the house as it is now, so call it before the player moves on or changes the room. The
// id is in str2 here and in ScreenShotSave, which lets the two events be matched.
void MK_AnalyticsUtility::ScreenShot(const std::string& screenShotId) {
  Send(EEvent::ScreenShot, {{str0, GetCurHouseDollString()},
                            {str1, GetCurHouseItemString()},
                            {str2, screenShotId},
                            {int0, DollDateManager::Instance()->CurrentHouse()}});
}

void MK_AnalyticsUtility::ScreenShotSave(const std::string& screenShotId, bool isSave) {
  Send(EEvent::ScreenShotSave, {{str2, screenShotId}, {int2, Number(isSave)}});
}

// Writes each placed doll as its id and current skin level. Doll 12 at level 3 and doll 15 at
// level 1 give 12:3;15:1; with a semicolon after the last one too, unlike GetLeftTarget.
std::string MK_AnalyticsUtility::GetCurHouseDollString() {
  const DollDateManager& collection = *DollDateManager::Instance();
  std::string text;
  for (const DollPlaceInfo& placed : ShownHouse().DollPlaceInfoList) {
    // A placed doll that the collection has no info for is skipped, since its skin level cannot be
    // read.
    if (const DollInfo* doll = collection.GetDollInfo(placed.ID)) {
      text += fmt::format("{}:{};", placed.ID, doll->Archive->CurSkinLevel);
    }
  }
  return OrDefault(text);
}

// Lists the ids alone, without looking the items up, so an item placed twice appears twice: 4;4;9;
std::string MK_AnalyticsUtility::GetCurHouseItemString() {
  std::string text;
  for (const ItemPlaceInfo& placed : ShownHouse().ItemPlaceInfoList) {
    text += fmt::format("{};", placed.ID);
  }
  return OrDefault(text);
}

// ---- Advertisements

void MK_AnalyticsUtility::AdRewardsEntryClick(EPlacement placementID, int levelId) {
  SendForAd(EEvent::AdRewardsEntryClick, placementID, {{int0, levelId}});
}

void MK_AnalyticsUtility::AdRewardsEntryShow(EPlacement placementID, const std::string& error, int levelId) {
  SendForAd(EEvent::AdRewardsEntryShow, placementID, {{str1, OrDefault(error)}, {int0, levelId}});
}

void MK_AnalyticsUtility::AdInterEntryShow(EPlacement placementID, const std::string& error, int levelId) {
  SendForAd(EEvent::AdInterEntryShow, placementID, {{str1, OrDefault(error)}, {int0, levelId}});
}

void MK_AnalyticsUtility::AdRevenue(EPlacement placementID, const std::string& /*money_type*/,
                                    const std::string& /*ad_source*/, double /*revenue*/) {
  SendForAd(EEvent::AdRevenue, placementID);
}

void MK_AnalyticsUtility::AdRewardedVideo(EPlacement placementID, int levelId, int id) {
  SendForAd(EEvent::AdRewardedVideo, placementID, {{int0, levelId}, {int2, id}});
}

// ---- Attribution

void MK_AnalyticsUtility::AF_FirstLogin() { SendForAttribution(EEvent::AF_FirstLogin); }
void MK_AnalyticsUtility::AF_FirstPurchase() { SendForAttribution(EEvent::AF_FirstPurchase); }
void MK_AnalyticsUtility::AF_Purchase() { SendForAttribution(EEvent::AF_Purchase); }

// Each finished tutorial sends the general event, and one listed in puzzleTutorialID sends a
// second. With 3 and 5 in the list, tutorial 5 sends both and tutorial 4 just the first.
void MK_AnalyticsUtility::AF_FinishTutorial(int tutorialID) {
  SendForAttribution(EEvent::AF_FinishTutorial);
  if (std::ranges::count(Quillo::DollSetting::Instance()->puzzleTutorialID, tutorialID) > 0) {
    SendForAttribution(EEvent::AF_FirstPuzzleTutorial);
  }
}

}  // namespace Fendl::Analytics

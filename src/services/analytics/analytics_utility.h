#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/item_id.h"
#include "services/ads/placement.h"
#include "services/analytics/analytics_types.h"

namespace Quillo::UI {
enum class RateUsSource;
enum class RateUsButton;
}  // namespace Quillo::UI

namespace Fendl::Analytics {

class AnalyticsValue;
enum class EField;
enum class EProperty;
using PropertySet = std::map<EProperty, AnalyticsValue>;

/// How the game reports what the player does: one builder for each event, and the sets of user properties.
class MK_AnalyticsUtility {
 public:
  using EPlacement = Quillo::Monetization::EPlacement;

  static constexpr std::string_view LogTag = "[AnalyticsUtility]";
  /// Stands in for an empty text.
  static constexpr std::string_view DefaultString = "Default";
  static std::string OrDefault(const std::string& text) {
    return text.empty() ? std::string(DefaultString) : text;
  }

  // Getting about.
  static void EnterScene();
  static void LoginPlay();
  static void TovScene();
  static void SceneChange(int houseId);
  /// `state` is 0 at the start and 1 at the end.
  static void Tutorial(int tutorialId, int state);
  static void RateUs(Quillo::UI::RateUsSource source, Quillo::UI::RateUsButton tapbutton);

  // Levels.
  static void LevelStart();
  static void LevelQuit(bool useStep);
  static void LevelFail();
  static void LevelSuccess();
  static void LevelNoMoves();
  static void ResUseItem(int itemId);
  static void ResBuyItem(int itemId, int totalPurchaseTimes);
  /// Counts one more purchase of extra moves in the profile, and reports it.
  static void PurchasePlusFive(int count, int cost, int times);

  // The store, and rewards.
  static void Player_Shop(PlayerShopResult result);
  static void Player_Purchase(const std::string& productId);
  static void PayRecharge(const std::string& orderID, const std::string& productIdChannel,
                          PayOrigin payOrigin, int level, bool isFirstPay, double payAmount);
  static void RewardGet(RewardSource source, const std::string& orderID,
                        const std::vector<Torvik::Construct::ItemGroup>& rewards);
  static void RewardGet(RewardSource source, const std::string& orderID,
                        const std::map<ItemId, int>& rewards);
  static void RewardGet(RewardSource source, const std::string& orderID, const std::vector<int>& itemIds,
                        const std::vector<int>& counts);

  // The collection.
  static void BuyRazidazeBall(int boxId);
  static void BuyFurnitureBall(int boxId);
  static void BuyScene(int houseId);
  static void OpenRazidazeBalls(int dollBoxId, int dollId, int skinId, int itemId, int rarity, bool hasDoll,
                                bool hasItem);
  static void OpenFurnitureBalls(int itemBoxId, int itemId, int rarity, bool hasItem);
  static void TransDolls(ExchangeDollType type, int dollId, int skinId, int coin);
  static void DecorateLove(bool isLike, bool isItem, int id);
  static void DollChangeSkin(int dollId, int skinId);
  static void ScreenShot(const std::string& screenShotId);
  static void ScreenShotSave(const std::string& screenShotId, bool isSave);

  // Advertisements. `error` is the outcome: "Success", "Close", or the text of the failure.
  static void AdRewardsEntryClick(EPlacement placementID, int levelId);
  static void AdRewardsEntryShow(EPlacement placementID, const std::string& error, int levelId);
  static void AdInterEntryShow(EPlacement placementID, const std::string& error, int levelId);
  static void AdRevenue(EPlacement placementID, const std::string& money_type, const std::string& ad_source,
                        double revenue);
  static void AdRewardedVideo(EPlacement placementID, int levelId, int id);

  // For the attribution tracker only.
  static void AF_FirstLogin();
  static void AF_FinishTutorial(int tutorialID);
  static void AF_FirstPurchase();
  static void AF_Purchase();

  // Values that events carry.
  /// 1000, plus 100, 10 and 1 for the senior, weekly and monthly membership.
  static int GetPlayerMemberNum();
  /// Kind and count of each unfinished target: "3,5;12,2".
  static std::string GetLeftTarget();
  /// Id and skin of each doll: "1:2;7:1;".
  static std::string GetCurHouseDollString();
  static std::string GetCurHouseItemString();

  // Hooks that send nothing.
  static void FillCommonFields(std::map<EField, AnalyticsValue>& /*fields*/) {}
  static void BuildFinish(int /*groupId*/) {}
  static void CleanTaskFinish(int /*taskId*/) {}
  static void PlayerShop(int /*type*/) {}
  static void Player_Notiresponse(int /*notifId*/) {}

  // User properties. Each sends its set.
  static void UpdateProfiles();
  static void RoleLogin();
  static void UpdateAppProperties();
  static void UpdatePaymentProperties();
  static void UpdateDollProperties();
  static void UpdateUserItemProperties();
  static void UpdateUserLoginProperties();
  static void UpdateUserSourceProperties();
  static void UpdateUserProperties();
  static void UpdateResVersionProperty();
  static void UpdateABTestProperty();
  static void UpdateAdvertisingIdentifierAsync();
  /// These two send one property at a time.
  static void UpdateProfiles(const PropertySet& properties);
  static void UpdateConversionData(const std::map<std::string, AnalyticsValue, std::less<>>& conversionData);

  // The sets, as they stand now.
  static PropertySet AppPropertiesDict();
  static PropertySet PurchasePropertiesDict();
  static PropertySet DollPropertiesDict();
  static PropertySet ItemPropertiesDict();
  static PropertySet LoginPropertiesDict();
  static PropertySet UserSourcePropertiesDict();
  static PropertySet UserPropertiesDict();
  static PropertySet& AddOrReplace(PropertySet& dict, const PropertySet& newDict);
};

}  // namespace Fendl::Analytics

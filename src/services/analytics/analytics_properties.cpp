// The user properties of `MK_AnalyticsUtility`.

#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "services/analytics/analytics_core.h"
#include "services/analytics/analytics_utility.h"
#include "services/clients.h"

namespace Fendl::Analytics {
namespace {

using namespace Torvik::Construct;
using enum EProperty;

// Keys looked up in the conversion data by UpdateConversionData. They must match the keys of that
// data exactly, or the property is left out.
constexpr std::string_view KEY_AF_AD_GROUP = "adgroup";
constexpr std::string_view KEY_AF_AD_SET = "adset";
constexpr std::string_view KEY_AF_CHANNEL = "af_channel";
constexpr std::string_view KEY_AF_CAMPAIGN = "campaign";

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }

// The cast comes before the division so that the fraction is kept: 250 gives 2.5 and not 2.
double InCurrencyUnits(int64_t cents) { return static_cast<double>(cents) / 100; }

/// Building a set touches the profile, so none is built for nobody.
void Send(PropertySet (*build)()) {
  // Takes a function and not a finished set, so the check for adapters comes before any of the
  // building work.
  if (!MK_AnalyticsHelper::AnalyticsList().empty()) MK_AnalyticsHelper::UpdateUserProfiles(build());
}

// Logs the reply and then hands the id to use, which may be empty when the caller wants no id. The
// inner function holds its own copy of use, so it does not depend on this call still being active
// when the reply comes.
void RequestAdvertisingId(std::function<void(const std::string&)> use) {
  Services::Clients::InUse().attribution->RequestAdvertisingId(
      [use](const std::string& id, bool tracking, const std::string& error) {
        Log::Info("RequestAdvertisingIdentifier- enabledTracking:{} errorMsg:{}", tracking, error);
        if (use) use(id);
      });
}

}  // namespace

PropertySet MK_AnalyticsUtility::AppPropertiesDict() {
  return {{channel, MK_AnalyticsData::Channel},
          {deviceID, OrDefault(MK_AnalyticsData::DeviceId())},
          {game_version, MK_AnalyticsData::GameVersion()}};
}

PropertySet MK_AnalyticsUtility::PurchasePropertiesDict() {
  const MK_UserInfoManager& profile = Profile();
  const int payments = profile.TotalPayTimes();
  // The average is zero before the first payment, which also avoids a division by zero. Parts of a
  // cent are dropped: 1000 over 3 payments gives 333 and is sent as 3.33.
  return {{last_pay_time, profile.LatestPaidTime()},
          {avg_pay, payments == 0 ? AnalyticsValue(0) : InCurrencyUnits(profile.TotalPayAmount() / payments)},
          {first_pay, InCurrencyUnits(profile.FirstPayAmount())},
          {first_pay_time, profile.FirstPayTime()},
          {max_daily_pay, InCurrencyUnits(profile.DailyMaxPayAmount())},
          {max_single_pay, InCurrencyUnits(profile.MaxSinglePayAmount())},
          {total_pay, InCurrencyUnits(profile.TotalPayAmount())},
          {total_pay_days, profile.TotalPayDays()},
          {total_pay_times, payments}};
}

PropertySet MK_AnalyticsUtility::DollPropertiesDict() {
  const DollDateManager& collection = *DollDateManager::Instance();
  return {{total_dolls, collection.GetDollCount()},
          {total_popular_skin, collection.GetTypeOfSkinCount(Rarity::Popular)},
          {total_fancy_skin, collection.GetTypeOfSkinCount(Rarity::Fancy)},
          {total_rare_skin, collection.GetTypeOfSkinCount(Rarity::Rare)},
          {total_ultrarare_skin, collection.GetTypeOfSkinCount(Rarity::Ultra_Rare)},
          {total_type_furniture, collection.GetItemTypeCount()},
          {total_furniture, collection.GetItemCount()},
          {total_scene, collection.GetHouseCount()}};
}

PropertySet MK_AnalyticsUtility::ItemPropertiesDict() {
  MK_UserInfoManager& profile = Profile();
  return {{role_level, MK_GameLevelManager::CurrentLevel()},
          {role_energy, profile.LifeCount()},
          {total_free_coins, profile.FreeCoin()},
          {total_pay_coins, profile.PayCoin()},
          {total_cost_coins, profile.TotalCostCoin()},
          {item_hammer, profile.Hammer()},
          {item_superhammer, profile.BoomHammer()},
          {item_hand, profile.ExchangeGlove()},
          {preitem1, profile.GetUserItemQuantity(ItemId::Boost1)},
          {preitem2, profile.GetUserItemQuantity(ItemId::Boost2)},
          {preitem3, profile.GetUserItemQuantity(ItemId::Boost3)}};
}

// first_login goes out again with every login set. The product analytics adapter passes it to
// SetPropertiesOnce, as it does first_pay and first_pay_time, and the other two as ordinary
// properties.
PropertySet MK_AnalyticsUtility::LoginPropertiesDict() {
  return {{first_login, Profile().FirstLoginTime()},
          {last_login, Profile().LastLoginTime()},
          {total_login_days, Profile().TotalLoginDays()}};
}

// Gives all five source properties the same default text. Their real values come by other routes:
// UpdateConversionData for four of them and UpdateAdvertisingIdentifierAsync for advertise_id.
PropertySet MK_AnalyticsUtility::UserSourcePropertiesDict() {
  PropertySet properties;
  for (const EProperty each : {adgroup, adset, advertise_id, af_chanel, campaign})
    properties[each] = DefaultString;
  return properties;
}

PropertySet MK_AnalyticsUtility::UserPropertiesDict() {
  PropertySet properties{{abtest_id, 0}, {res_version, DefaultString}};
  AddOrReplace(properties, DollPropertiesDict());
  // AddOrReplace returns a reference to the local set, which is copied into the result before the
  // local goes away.
  return AddOrReplace(properties, ItemPropertiesDict());
}

// On a shared property the value from newDict wins, so the order of the calls decides which set
// prevails. dict is changed in place and returned so that calls can be used as a result.
PropertySet& MK_AnalyticsUtility::AddOrReplace(PropertySet& dict, const PropertySet& newDict) {
  for (const auto& [property, value] : newDict) dict[property] = value;
  return dict;
}

// Merges five sets into one, so each adapter gets a single update. The source properties,
// abtest_id and res_version are not among them and have their own update methods.
void MK_AnalyticsUtility::UpdateProfiles() {
  Send([] {
    PropertySet all;
    for (const auto build : {AppPropertiesDict, PurchasePropertiesDict, DollPropertiesDict,
                             ItemPropertiesDict, LoginPropertiesDict}) {
      AddOrReplace(all, build());
    }
    return all;
  });
}

// Goes property by property, so each adapter receives just those it supports, each in an update of
// its own. An empty set sends nothing.
void MK_AnalyticsUtility::UpdateProfiles(const PropertySet& properties) {
  for (const auto& [property, value] : properties) MK_AnalyticsHelper::UpdateUserProfile(property, value);
}

void MK_AnalyticsUtility::RoleLogin() { UpdateProfiles(); }
void MK_AnalyticsUtility::UpdateAppProperties() { Send(AppPropertiesDict); }
void MK_AnalyticsUtility::UpdatePaymentProperties() { Send(PurchasePropertiesDict); }
void MK_AnalyticsUtility::UpdateDollProperties() { Send(DollPropertiesDict); }
void MK_AnalyticsUtility::UpdateUserItemProperties() { Send(ItemPropertiesDict); }
void MK_AnalyticsUtility::UpdateUserLoginProperties() { Send(LoginPropertiesDict); }
void MK_AnalyticsUtility::UpdateUserSourceProperties() { Send(UserSourcePropertiesDict); }
void MK_AnalyticsUtility::UpdateUserProperties() { Send(UserPropertiesDict); }
void MK_AnalyticsUtility::UpdateABTestProperty() { MK_AnalyticsHelper::UpdateUserProfile(abtest_id, 0); }

void MK_AnalyticsUtility::UpdateResVersionProperty() {
  MK_AnalyticsHelper::UpdateUserProfile(res_version, MK_AnalyticsData::ResVersion());
}

// Picks the four known keys out of the conversion data and ignores the rest.
void MK_AnalyticsUtility::UpdateConversionData(const NamedValues& conversionData) {
  constexpr std::pair<std::string_view, EProperty> kSources[] = {{KEY_AF_AD_GROUP, adgroup},
                                                                 {KEY_AF_AD_SET, adset},
                                                                 {KEY_AF_CHANNEL, af_chanel},
                                                                 {KEY_AF_CAMPAIGN, campaign}};
  PropertySet properties;
  for (const auto& [key, property] : kSources) {
    const auto found = conversionData.find(key);
    if (found == conversionData.end()) continue;
    // A missing, empty or non-text value leaves its property out, so nothing is sent over an
    // earlier value. Data with campaign set to spring and an empty adset updates campaign alone.
    if (const auto* text = found->second.As<std::string>(); text && !text->empty())
      properties[property] = *text;
  }
  // With an empty callback the reply is logged and the id is not used.
  RequestAdvertisingId({});
  UpdateProfiles(properties);
}

void MK_AnalyticsUtility::UpdateAdvertisingIdentifierAsync() {
  // The property is sent when the reply arrives and not when this method returns. An id that comes
  // back empty still goes through OrDefault and is sent.
  RequestAdvertisingId([](const std::string& id) { UpdateProfiles({{advertise_id, OrDefault(id)}}); });
}

}  // namespace Fendl::Analytics

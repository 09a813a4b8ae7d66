/*
 * Lists the events, event fields and user properties that the analytics code can name, and defines
 * the maps that pair fields and properties with their values. Each enumeration stands next to a
 * reflection list that repeats its members, so a new member has to be added in both places. Count
 * closes each enumeration and is no real entry; for events and properties,
 * MK_Configuration::Refresh counts from zero up to it to add what the routing lists lack. What the
 * routing does not list is refused, so adding a name here is not enough for a service to take it.
 */
#pragma once

#include <map>

#include "services/analytics/analytics_value.h"

// What can be reported. Each name is sent as it is spelt here, so none may be changed.

namespace Fendl::Analytics {

/// Numbers 1 and 2 are reserved. Those that begin with AF go only to the attribution tracker.
enum class EEvent { EnterScene, PayRecharge = 3, LevelStart, LevelQuit, LevelFail, LevelSuccess, LevelNoMoves, ResUseItem, ResBuyItem, RewardGet, Tov_Tutorial, Player_Shop, Player_Purchase, LoginPlay, TovScene, SceneChange, BuyRazidazeBall, BuyFurnitureBall, BuyScene, DecorateLove, DollChangeSkin, ScreenShot, ScreenShotSave, OpenRazidazeBalls, OpenFurnitureBalls, TransDolls, AdRewardsEntryClick, AdRewardsEntryShow, AdInterEntryShow, AdRevenue, AdRewardedVideo, RateUs, AF_FirstInstall, AF_FirstLogin, AF_FinishTutorial, AF_FirstPuzzleTutorial, AF_FirstPurchase, AF_Purchase, Count };
// A place in this list is not the member's number: PayRecharge stands second but has the value 3,
// and LevelStart after it has 4. Inserting a member in the middle of the enumeration shifts the
// numbers of those behind it.
REFLECT_ENUM(EEvent, EnterScene, PayRecharge, LevelStart, LevelQuit, LevelFail, LevelSuccess, LevelNoMoves, ResUseItem, ResBuyItem, RewardGet, Tov_Tutorial, Player_Shop, Player_Purchase, LoginPlay, TovScene, SceneChange, BuyRazidazeBall, BuyFurnitureBall, BuyScene, DecorateLove, DollChangeSkin, ScreenShot, ScreenShotSave, OpenRazidazeBalls, OpenFurnitureBalls, TransDolls, AdRewardsEntryClick, AdRewardsEntryShow, AdInterEntryShow, AdRevenue, AdRewardedVideo, RateUs, AF_FirstInstall, AF_FirstLogin, AF_FinishTutorial, AF_FirstPuzzleTutorial, AF_FirstPurchase, AF_Purchase, Count)

/// Every event has the named fields. What a numbered one means depends on the event.
enum class EField { channel, mode, usecoin, coin, pay_coin, free_coin, heart, level, totallogindays, Use_Version, doll_num, item_num, scene_num, payamount, str0, str1, str2, str3, str4, str5, str6, int0, int1, int2, int3, int4, int5, int6, int7, int8, int09, int10, int11, int101, int102, double0, double1, double2, double3, Count };
// The numbered names are not regular: int8 is followed by int09, then int10 and int11, and after
// these come int101 and int102. Use the members themselves, since a name put together from "int"
// and 9 would match none.
REFLECT_ENUM(EField, channel, mode, usecoin, coin, pay_coin, free_coin, heart, level, totallogindays, Use_Version, doll_num, item_num, scene_num, payamount, str0, str1, str2, str3, str4, str5, str6, int0, int1, int2, int3, int4, int5, int6, int7, int8, int09, int10, int11, int101, int102, double0, double1, double2, double3, Count)

/// What the services keep about the player.
enum class EProperty { abtest_id, channel, adgroup, adset, advertise_id, af_chanel, campaign, deviceID, first_login, avg_pay, first_pay, first_pay_time, max_daily_pay, max_single_pay, total_pay, total_pay_days, total_pay_times, game_version, preitem1, preitem2, preitem3, item_hammer, item_hand, item_superhammer, last_login, last_pay_time, res_version, role_energy, role_level, server_type, total_login_days, total_free_coins, total_pay_coins, total_cost_coins, total_dolls, total_popular_skin, total_fancy_skin, total_rare_skin, total_ultrarare_skin, total_type_furniture, total_furniture, total_scene, Count };
// These numbers run from zero without a gap. The entries channel and af_chanel are separate
// properties, and the second is spelt with one n.
REFLECT_ENUM(EProperty, abtest_id, channel, adgroup, adset, advertise_id, af_chanel, campaign, deviceID, first_login, avg_pay, first_pay, first_pay_time, max_daily_pay, max_single_pay, total_pay, total_pay_days, total_pay_times, game_version, preitem1, preitem2, preitem3, item_hammer, item_hand, item_superhammer, last_login, last_pay_time, res_version, role_energy, role_level, server_type, total_login_days, total_free_coins, total_pay_coins, total_cost_coins, total_dolls, total_popular_skin, total_fancy_skin, total_rare_skin, total_ultrarare_skin, total_type_furniture, total_furniture, total_scene, Count)

using FieldMap = std::map<EField, AnalyticsValue>;
using PropertySet = std::map<EProperty, AnalyticsValue>;

}  // namespace Fendl::Analytics

#pragma once

#include "foundation/prelude.h"

/// Where the player was when a purchase began.
enum class PayOrigin { click_shop, plus_five, buy_life, buy_item, shop_bag, buy_house, none };
REFLECT_ENUM(PayOrigin, click_shop, plus_five, buy_life, buy_item, shop_bag, buy_house, none)

namespace Fendl::Analytics {

enum class RewardSource { res_purchase, res_levelcomplete, res_dailybonus, res_ad };
REFLECT_ENUM(RewardSource, res_purchase, res_levelcomplete, res_dailybonus, res_ad)

enum class PlayerShopResult { OpenSuccess, ClickClose, ClickMore };

/// When a duplicate doll was exchanged for coins.
enum class ExchangeDollType { OpenBox, Login };

}  // namespace Fendl::Analytics

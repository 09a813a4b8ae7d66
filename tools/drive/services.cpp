// The way to the forms of the store and the rewards, and what scripts need to check them.

#include "data/profile/user_info_manager.h"
#include "drive/forms.h"
#include "puzzle/core/level/level_manager.h"
#include "services/analytics/analytics_utility.h"
#include "services/rewards/reward_form.h"
#include "ui/ui_events.h"
#include "ui/ui_manager.h"

namespace drive {
namespace {

using namespace Quillo::UI;
using Torvik::Construct::MK_UserInfoManager;

/// `reach LEVEL` moves the player on without playing.
const Command kReach("reach", "LEVEL", "makes that level the next one to play, and saves it",
                     [](Driver&, const Words& words) {
                       const int level = static_cast<int>(Number(words, 0));
                       if (!MK_GameLevelManager::SetFixedCurrentLevel(level, true))
                         throw Failure("there is no such level");
                       // As the cheat does: the house's level button shows the new one at once.
                       Raise(ChangeLevelEvent());
                       return Json();
                     });

const StateFields kState([](Json& state) {
  state["membership"] = Fendl::Analytics::MK_AnalyticsUtility::GetPlayerMemberNum();
  state["bonus_day"] = MK_UserInfoManager::Instance()->DailyBonusDay();
});

const FormRoute kRoutes[] = {
    {"UIDailyBonusForm",
     [](Driver& driver) {
       driver.Run("home\nreach 6");
       if (MK_UserInfoManager::Instance()->IsDailyBonusShow()) ShowForm("UIDailyBonusForm");
     }},
    {"UIRewardForm",
     [](Driver& driver) {
       GoHome(driver);
       UIRewardForm::Present({{ItemId::Coin, 500}, {ItemId::Hammer, 2}, {ItemId::SuperBoxTicket, 1}});
     }},
};

}  // namespace
}  // namespace drive

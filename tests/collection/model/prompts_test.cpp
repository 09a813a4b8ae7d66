/*
 * Plays scripted sessions of the game and checks the prompts that the state of the collection
 * brings up. State is set directly on the managers, and the script then taps through the forms
 * that follow.
 */
#include "collection/model/doll_date_manager.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "drive/tutorial.h"
#include "support/engine_test.h"
#include "ui/ui_manager.h"

namespace {

using Torvik::Construct::DollDateManager;
using Torvik::Construct::MK_UserInfoManager;

class CollectionPromptsTest : public GameTest {
 protected:
  static DollDateManager& Collection() { return *DollDateManager::Instance(); }
};

TEST_F(CollectionPromptsTest, AMemberIsShownTheMonthsDollOnArriving) {
  const DateTime now = TimeUtility::UtcNow();
  // The membership must be in place before the login below, since it is on arriving that the
  // member is shown the doll.
  MK_UserInfoManager::Instance()->PurchaseWeeklyMember({now, now + std::chrono::weeks(1)});
  drive::TurnTutorialsOff();
  Play("tap Continue\ntap Login\nuntil UICompleteDollForm\ntap UICompleteDollForm/Done\nwait 3");
  const auto* gift = Collection().GetCurFreeDollsConfigData();
  EXPECT_NE(Collection().GetDollArchiveData(gift->DollID)->FindSkin(gift->SkinRarity), nullptr);
  EXPECT_EQ(Quillo::UI::UIManager::Instance()->CurPopForm(), nullptr);
}

TEST_F(CollectionPromptsTest, ASecondSkinIsNotedAndAFullHouseWarns) {
  Play("home");
  Collection().CollectDollSkin(1, 2);
  EXPECT_TRUE(MainView::Instance()->OpenBox->HasNewSkin);

  Collection().UnlockAllItems();
  for (const auto* item : Collection().GetItemInfoList()) {
    if (!Collection().CouldPutIn(true)) break;
    Collection().PutItem(item->ID, {});
  }
  // The tap is itself the check that the full house warned: it needs the warning's OK button to be
  // there.
  Play("tap UIWarningForm/OK");
}

}  // namespace

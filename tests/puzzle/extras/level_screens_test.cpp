#include "data/profile/user_info_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/extras/forms/result_forms.h"
#include "puzzle/extras/forms/target_cells.h"
#include "puzzle/extras/hud/level_hud.h"
#include "support/engine_test.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

class LevelScreensTest : public GameTest {
 protected:
  static auto* Profile() { return Torvik::Construct::MK_UserInfoManager::Instance(); }
};

TEST_F(LevelScreensTest, ACoveredSuccessScreenComesBackAndPaysOnce) {
  Play("form UISuccessLevelForm");
  const int paid = Profile()->Coin();
  EXPECT_GT(paid, 500);
  ShowForm("UISettingForm");
  Play("wait 4\nexpect scene PuzzleScene\ntap UISettingForm/Close\ntap Continue\nuntil MainScene");
  EXPECT_EQ(Profile()->Coin(), paid);
  EXPECT_EQ(UIManager::Instance()->CurPopForm(), nullptr);
}

TEST_F(LevelScreensTest, TheLivesScreenLeadsOnOnlyWhenItIsClosedByPlay) {
  Play("home\ntap Heart\ntap UILifeForm/Play\ntap UIStartLevelForm/Close\ntap Heart\nwait 1");
  ShowForm("UISettingForm");
  Play("tap UISettingForm/Close\nwait 1");
  EXPECT_EQ(UIManager::Instance()->CurPopForm()->Object()->Name(), "UILifeForm");
}

TEST_F(LevelScreensTest, BeyondTheLastLevelBothPlayButtonsSaySo) {
  Play("home");
  Profile()->Info.Level = MK_GameLevelManager::LevelCount() + 1;
  Play(
      "tap BottomRight/Play\ntap UICompleteAllLevelForm/OK\ntap Heart\ntap UILifeForm/Play\nuntil "
      "UICompleteAllLevelForm");
}

TEST_F(LevelScreensTest, AGiftIsHandedOverOnceAndAnUnknownPurchaseGivesNothing) {
  Play("home");
  int closed = 0;
  for (const char* purchase : {"GiftHammers", "NoSuchThing"}) {
    UIItemBuyForm::Offer(purchase, {}, [&] { ++closed; });
    Play("tap UIItemBuyForm/OK\nwait 1");
    EXPECT_EQ(Profile()->Hammer(), 3) << purchase;
  }
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Profile()->Coin(), 500);
}

TEST_F(LevelScreensTest, TheSuperHammerIsUsedFromTheHud) {
  Play(
      "level 6\ntap BoomHammer\ntap UIItemBuyForm/Buy\ntap BoomHammer\nwait 0.5\ntap 640 360\nwait "
      "2\nsettle");
  EXPECT_EQ(Profile()->BoomHammer(), 2);
  EXPECT_EQ(engine::Scene::FindComponent<UILevelInspector>()->ItemNodes[1]->NumText->Value, "2");
}

TEST_F(LevelScreensTest, TheHudKeepsCountOfTargetsThatItHasNoCellFor) {
  Play("level 1");
  auto* hud = engine::Scene::FindComponent<UILevelInspector>();
  hud->Targets->resize(4);
  hud->ChangeTargetNumberLabel(3, 7, true);
  hud->ChangeTargetNumberLabel(9, 7, true);
  hud->ChangeTargetNumberLabel(0, -2, true);
  EXPECT_EQ(RunningTargets()[3].Count, 7);
  EXPECT_EQ(RunningTargets()[0].Count, 0);
  EXPECT_TRUE(hud->TargetNodes[0]->Check->IsActiveSelf());
}

}  // namespace
}  // namespace Quillo::UI

// What a player can touch while a screen of the main scene goes, and what is left of it once the scene has.

#include "app/scene_manager.h"
#include "collection/view/bag/decorate_home_form.h"
#include "collection/view/box/open_box_form.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "collection/view/house/decorate_manager.h"
#include "support/engine_test.h"
#include "ui/ui_manager.h"

namespace {

using namespace Quillo::UI;
using Quillo::Scene::DollsSceneManager;
using Quillo::Scene::SceneType;

/// A screen that is up, or closing: a player would see it.
bool IsUp(std::string_view name) {
  return std::ranges::any_of(Scene::FindComponents<UIFormBase>(), [&](const UIFormBase* form) {
    return form->Object()->Name() == name && form->IsActiveAndEnabled();
  });
}

class SceneLeftovers : public GameTest {
 protected:
  SceneLeftovers() { Play("home\ngrant collection"); }

  void ExpectNoneOfTheBagUp(std::string_view when) {
    for (const char* name : {"UIDecorateHomeForm", "UIDecorationTipForm", "UISearchDecorationForm"})
      EXPECT_FALSE(IsUp(name)) << name << " is up " << when;
  }

  void EnterTheLevel() { Play("tap BottomRight/Play\ntap UIStartLevelForm/Play\nuntil PuzzleScene\nwait 2"); }
};

// The monkey's timing: a touch a few frames after Back, while the bag slides away. Its answer, the bag
// sliding aside or back, once kept the bag on screen for good, into the level.
TEST_F(SceneLeftovers, BackLeavesNoBagWhateverIsTouchedAsItCloses) {
  Play("tap Decorate\nwait 1\ndrag DecorateCell0 640 560\nwait 1.5\nexpect placed Poppy:1\ntap Back\nwait 1");
  for (const char* touched : {"DecorateCell1", "DollRoot/Poppy"}) {
    SCOPED_TRACE(touched);
    Play("tap Decorate\nwait 1");
    const Vec2 from = FindButton(touched).value().position;
    Tap(FindButton("UIDecorateHomeForm/Back").value().position);
    Step(3);
    Drag(from, {from.x + 150, from.y - 100});
    Wait(1);
    ExpectNoneOfTheBagUp("after Back");
    EXPECT_FALSE(Tov::Decorate::DecorateManager::IsInDecorateMode);
  }
  EnterTheLevel();
  // A dialog of the bag left over would wait beneath the level's first one, and come back once it goes.
  Play("wait 6");
  ExpectNoneOfTheBagUp("in the level");
}

class LeavingBoxScreen : public GameTest {
 protected:
  LeavingBoxScreen() { Play("home\ntap Boxes\nwait 1.5\ntap UIOpenBoxForm/Panel/Store/MineTab\nwait 1"); }

  static constexpr std::string_view kShop = "UIOpenBoxForm/Panel/Store/Actions/Shop";
};

// The monkey's timing: Shop six frames after Home, while the box's screen slides away. The store that it
// once opened sent the status bar out as it came, and back in as it went to nothing: the box's screen,
// which would have called the bar back, was gone. The house alone answered from then on.
TEST_F(LeavingBoxScreen, TakesNoTap) {
  const Vec2 shop = FindButton(kShop).value().position;
  Tap(FindButton("UIOpenBoxForm/Panel/Store/Home").value().position);
  Step(6);
  EXPECT_FALSE(FindButton(kShop)) << "a tap would reach it";
  Tap(shop);
  Wait(2);
  EXPECT_FALSE(IsUp("UIStoreForm"));
  EXPECT_FALSE(IsUp("UIOpenBoxForm"));
  EXPECT_TRUE(FindButton("BottomRight/Play"));
}

// The same store, opened over the leaving screen by code, as any other way to it could: once the last screen
// has gone, the bar comes back by itself. While one is up it stays out, as the box's screen wants.
TEST_F(LeavingBoxScreen, LeavesNoStatusBarOutOnceTheLastScreenIsGone) {
  Play("wait 3");
  EXPECT_FALSE(FindButton("BottomRight/Play")) << "it came in over the box's screen";
  Play("tap UIOpenBoxForm/Panel/Store/Home");
  Scene::FindComponent<UIOpenBoxForm>()->OnGoToShopButton();
  Play("wait 2\ntap UIStoreForm/Panel/Close\nwait 3");
  EXPECT_FALSE(IsUp("UIOpenBoxForm"));
  EXPECT_TRUE(FindButton("BottomRight/Play"));
}

// Each screen of the main scene acts on its house, its box or its dolls, which a level takes away.
class MainSceneScreens : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(MainSceneScreens, GoWithTheScene) {
  const std::string name = GetParam();
  Play("form " + name);
  ASSERT_TRUE(IsUp(name));
  DollsSceneManager::Instance()->SwitchScene(SceneType::PuzzleScene, 0, false);
  // Past the level's first dialog too, beneath which a pop form left over would wait to come back.
  Play("until PuzzleScene\nwait 8");
  EXPECT_FALSE(IsUp(name)) << "it outlived the main scene";
  EXPECT_FALSE(Tov::Decorate::DecorateManager::IsInDecorateMode);
}

INSTANTIATE_TEST_SUITE_P(Forms, MainSceneScreens,
                         testing::Values("UIDecorateHomeForm", "UISearchDecorationForm", "UIChangeSkinForm",
                                         "UIDecorationTipForm", "UITakePictureForm", "UIDollCollectForm",
                                         "UIChooseHouseForm", "UIOpenBoxForm"),
                         [](const auto& form) { return std::string(form.param); });

// A doll being dressed goes with the scene too, and what its dressing would open next stays shut.
class Dressing : public GameTest {};

TEST_F(Dressing, GoesWithTheSceneAndOpensNothingInTheLevel) {
  Play("home");
  PresentDoll(1, 1);
  Play("wait 1");
  ASSERT_TRUE(IsUp("UIDressDollForm"));
  DollsSceneManager::Instance()->SwitchScene(SceneType::PuzzleScene, 0, false);
  Play("until PuzzleScene\nwait 8");
  for (const char* name : {"UIDressDollForm", "UICompleteDollForm"})
    EXPECT_FALSE(IsUp(name)) << name << " is up in the level";
}

// Were a bag left up in a level all the same, a drag out of it would find no house to drop into.
TEST_F(SceneLeftovers, ADragOutOfABagLeftInALevelIsRefused) {
  EnterTheLevel();
  ASSERT_TRUE(ShowForm("UIDecorateHomeForm", UIGroupType::Middle));
  Play("wait 1");
  AllowError("refused: the main scene is not there");
  Play("drag DecorateCell0 640 400\nwait 1");
  EXPECT_TRUE(IsUp("UIDecorateHomeForm"));
  EXPECT_TRUE(FindButton("DecorateCell0")) << "the doll is back in its cell";
}

}  // namespace

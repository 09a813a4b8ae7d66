/*
 * Drives the screens around a level with scripted taps and waits, then checks the coins, lives,
 * items and form states that they leave behind. A typical test runs a script through Play, reaches
 * into the live form with FindComponent, and compares what it shows with the profile or with the
 * PuzzleResult of the construct manager. Order matters: the profile is set before the tap whose
 * outcome depends on it, and a value to compare against is read before the step that may change
 * it. Several waits are part of what is checked, as they stop a form midway through its animation.
 */
#include "app/construct_manager.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/extras/forms/life_form.h"
#include "puzzle/extras/forms/result_forms.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "puzzle/extras/forms/target_cells.h"
#include "puzzle/extras/hud/level_hud.h"
#include "support/engine_test.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

class LevelScreensTest : public GameTest {
 protected:
  static auto* Profile() { return Torvik::Construct::MK_UserInfoManager::Instance(); }
};

TEST_F(LevelScreensTest, ACoveredSuccessScreenStillTakesThePlayerHomeAndPaysOnce) {
  Play("form UISuccessLevelForm");
  // The win is already in the purse while the screen is still open, so this figure is the final
  // one: a second payment on the way home would show as a difference below.
  const int paid = Profile()->Coin();
  EXPECT_GT(paid, 500);
  const Ref<UIFormBase> warning = ShowForm("UIWarningForm");
  Play("until MainScene 4\nwait 1");
  EXPECT_EQ(Profile()->Coin(), paid);
  // The reference may have gone empty with the scene, which counts as gone just as an inactive
  // form does.
  EXPECT_FALSE(warning && warning->IsActiveAndEnabled()) << "the level's dialog went with the level";
}

// The purse is seen to take the tap before the coins leave it, and the screen stays until the last has
// landed.
TEST_F(LevelScreensTest, TheCoinsFlyASecondAfterCollectAndAllLandBeforeTheScreenGoes) {
  Play("form UISuccessLevelForm\nwait 1.5");
  auto* form = engine::Scene::FindComponent<UISuccessLevelForm>();
  ASSERT_TRUE(form);
  // Counts the coins under the effect root by their active flag: active ones are in flight,
  // inactive ones have landed. GoldEffect hangs under the same root without being one of the
  // flying coins, so it is left out.
  const auto coins = [&](bool flying) {
    return std::ranges::count_if(form->GoldEffectRoot->Children(), [&](const SceneObject* coin) {
      return coin != form->GoldEffect.Get() && coin->IsActiveSelf() == flying;
    });
  };
  Play("tap UISuccessLevelForm/Continue\nwait 0.9");
  EXPECT_EQ(coins(true) + coins(false), 0) << "no coin has left the purse yet";
  Play("wait 0.5");
  EXPECT_GT(coins(true), 0);
  // The waits add up from the tap: nothing flies at 0.9 s, coins are in the air at 1.4 s, the form
  // is still open at 2.2 s and closed by 2.7 s. A change to the flight's timing has to keep within
  // these marks.
  Play("wait 0.8");
  EXPECT_EQ(form->State, UIFormAState::Open) << "a coin is still on its way";
  Play("wait 0.5");
  EXPECT_EQ(form->State, UIFormAState::Close);
  EXPECT_EQ(coins(false), form->GoldEffectCount) << "every coin landed and was put away";
}

TEST_F(LevelScreensTest, ACoveredBannerStartsTheLastBonusAsItGoes) {
  Play("home\nlevel 3\nautoplay\nuntil UILevelCompleteForm 5");
  int unlocks = 0;
  const struct : Tracked {
  } ear;
  // Adds one for an event that frees the screen and nothing for one that locks it.
  Listen<FullScreenLockEvent>(&ear, [&](const FullScreenLockEvent& event) { unlocks += !event.IsLock; });
  // The warning covers the banner before it has gone, so the unlock has to come although the
  // banner is no longer the top form.
  ShowForm("UIWarningForm");
  Play("wait 1");
  EXPECT_GE(unlocks, 1) << "the screen is free again once the banner has gone";
}

TEST_F(LevelScreensTest, TheLivesScreenLeadsOnOnlyWhenItIsClosedByPlay) {
  // The first visit leaves the lives screen through Play, the second is only covered by the
  // settings and uncovered again. If the earlier Play were remembered, closing the settings would
  // lead on to the start form instead of back to the lives.
  Play("home\ntap Heart\ntap UILifeForm/Play\ntap UIStartLevelForm/Close\ntap Heart\nwait 1");
  ShowForm("UISettingForm");
  Play("tap UISettingForm/Close\nwait 1");
  EXPECT_EQ(UIManager::Instance()->CurPopForm()->Object()->Name(), "UILifeForm");
}

TEST_F(LevelScreensTest, WithLivesToSpareAndAVideoReadyTheLivesScreenStillOffersPlay) {
  Play("home");
  // Two of five lives go, which leaves 3: enough to play, yet not full, so the video has something
  // to give.
  Profile()->CostLife(2);
  Play("tap Heart\nwait 1\nexpect lives 3");
  EXPECT_TRUE(engine::Scene::Find("UILifeForm/Panel/Buttons/Multi/Offer/Ad")) << "the video is on offer";
  Play("tap UILifeForm/Play\nuntil UIStartLevelForm");
}

TEST_F(LevelScreensTest, AVideoWatchedForALifeIsCountedOnTheLivesScreenAsItEnds) {
  Play("home");
  Profile()->CostLife(2);
  Play("tap Heart\nwait 1");
  auto* form = engine::Scene::FindComponent<UILifeForm>();
  ASSERT_TRUE(form);
  // Copied before the video, because the label itself is rewritten when the video ends.
  const std::string tally = form->FreeButtonTagText->text();
  form->CanUpdate = false;  // what the end of the video does, without the refresh of every frame
  Play("tap UILifeForm/Panel/Buttons/Multi/Offer/Ad\nwait 8\nexpect lives 4");
  // Only the first character is compared, the number of videos watched: it goes from 0 to 1 while
  // the lives go from 3 to 4.
  EXPECT_EQ(tally.front(), '0');
  EXPECT_EQ(form->FreeButtonTagText->text().front(), '1') << form->FreeButtonTagText->text();
  EXPECT_EQ(form->State, UIFormAState::Open);
}

TEST_F(LevelScreensTest, ABuyWithTooFewCoinsSaysWhereEachButtonLeads) {
  Play("home");
  Profile()->SetCoin(0);
  UIItemBuyForm::Offer("Boost1", {});
  Play("tap UIItemBuyForm/Buy\nwait 0.5");
  auto* warning = engine::Scene::FindComponent<UIWarningForm>();
  ASSERT_TRUE(warning);
  EXPECT_TRUE(warning->SingleButtonGroup->IsActiveSelf());
  EXPECT_EQ(warning->Content->Value.find('?'), std::string::npos) << "one button cannot answer a question";
  Play("tap UIWarningForm/Single/OK\ntap UIItemBuyForm/Close\nwait 0.5");
  // The warning found above is looked at again after this second offer, so the test relies on the
  // closed form being kept and shown anew. This time it has two buttons, and the confirming one
  // names the shop it opens.
  UIItemBuyForm::Offer("Hammers", {});
  Play("tap UIItemBuyForm/Buy\nwait 0.5");
  EXPECT_TRUE(warning->MultiButtonGroup->IsActiveSelf());
  EXPECT_EQ(warning->MultiOKButtonText->Value, "To the shop");
  Play("tap UIWarningForm/Multi/OK\nuntil UIStoreForm");
}

TEST_F(LevelScreensTest, AfterTheLastLevelEveryPlayButtonSaysSo) {
  Play(fmt::format("home\nreach {}\nwin\nhome", MK_GameLevelManager::LevelCount()));
  // Full lives keep a route from ending at the lives screen, so what stops the player can only be
  // that no level is left.
  Profile()->AddLife(Profile()->GetMaxLifeCount());
  // With empty pockets the boxes and the houses, too, suggest a level.
  Profile()->SetCoin(0);
  // Each route reaches a play button from another screen. The drag runs 400 to the left across the
  // houses before Buy is tapped.
  for (const char* route :
       {"tap BottomRight/Play", "tap Heart\ntap UILifeForm/Play",
        "tap Boxes\ntap Buy\ntap UIPlayTipsForm/Play",
        "tap Houses\nwait 1\ndrag 900 300 500 300\nwait 1\ntap Buy\ntap UIPlayTipsForm/Play"}) {
    SCOPED_TRACE(route);
    Play(route);
    Play("tap UICompleteAllLevelForm/OK\nwait 1");
    EXPECT_EQ(UIManager::Instance()->CurPopForm(), nullptr);
  }
}

// The start panel asks for no life: opened without one, it would start a level that costs none.
TEST_F(LevelScreensTest, WithoutALifeTheBoxesAndTheHousesLeadToTheLives) {
  Play("home");
  Profile()->SetCoin(0);
  Profile()->SetLife(0);
  for (const char* route :
       {"tap Boxes\ntap Buy\ntap UIPlayTipsForm/Play",
        "tap Houses\nwait 1\ndrag 900 300 500 300\nwait 1\ntap Buy\ntap UIPlayTipsForm/Play"}) {
    SCOPED_TRACE(route);
    Play(route);
    Play("until UILifeForm 2\nwait 1");
    EXPECT_EQ(UIManager::Instance()->CurPopForm()->Object()->Name(), "UILifeForm");
    Play("tap UILifeForm/Close\nwait 1");
  }
  // Opening the panel directly goes round the screens that ask for a life. The level still starts
  // with the count at 0, which shows that the check has to be made before the panel opens.
  auto* panel = OpenForm<UIStartLevelForm>("UIStartLevelForm");
  panel->Init();
  panel->Show();
  Play("tap UIStartLevelForm/Play\nuntil PuzzleScene 5\nexpect lives 0");
}

TEST_F(LevelScreensTest, RestartingWithoutALifeIsRefusedAndTheLevelGoesOn) {
  Play("level 6");
  // These four lives and the one that the level itself costs use up all five, hence the 0 expected
  // after the move.
  Profile()->CostLife(4);
  Play("move\nexpect lives 0\ntap Options\ntap Restart\ntap UIRestartPuzzleForm/OK\ntap UIWarningForm/OK");
  Play("wait 3");
  // Read after the refusal has been dismissed, so that one further move lowering it by exactly one
  // proves that the same level is still being played.
  const int64_t moves = State().Get("moves").AsInteger();
  Play(fmt::format("move\nexpect moves {}", moves - 1));
}

TEST_F(LevelScreensTest, OnlyAVideoWatchedToItsEndDoublesTheReward) {
  Play("home\nlevel 3\nautoplay\ntap Skip\nuntil UISuccessLevelForm");
  const int paid = Profile()->Coin();
  const int reward = Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.RewardCoin;
  // A skipped video must leave the purse as it was and the offer in place, since the same button
  // is tapped again below.
  Play("tap UISuccessLevelForm/Offer/Ad\ntap HouseAd/Skip\nwait 1");
  EXPECT_EQ(Profile()->Coin(), paid);
  Play("tap UISuccessLevelForm/Offer/Ad\nuntil MainScene");
  // The purse already holds the reward once. With a win of 80 on top of 500 coins, paid is 580 and
  // the watched video makes it 660.
  EXPECT_EQ(Profile()->Coin(), paid + reward);
}

// Once the coins are on their way the offer cannot be taken, and a button left standing would look as if it
// could.
TEST_F(LevelScreensTest, CollectingTakesTheDoublingOfferAwayWithIt) {
  Play("home\nlevel 3\nautoplay\ntap Skip\nuntil UISuccessLevelForm\nwait 1.5");
  const auto* form = engine::Scene::FindComponent<UISuccessLevelForm>();
  ASSERT_TRUE(form && form->DoubleCoinButton->IsActiveSelf());
  Play("tap UISuccessLevelForm/Continue\nwait 0.5");
  // The form has to be open still, or the missing button would prove nothing more than that the
  // screen had closed.
  EXPECT_EQ(form->State, UIFormAState::Open);
  EXPECT_FALSE(form->DoubleCoinButton->IsActiveSelf());
}

TEST_F(LevelScreensTest, AMemberGetsABoostMovesAndALifeWithoutVideos) {
  Play("home\ngrant membership\nreach 8\ntap BottomRight/Play");
  // Read before the tap, so that it names the boost on offer at that moment.
  const int boost = Profile()->AdRewardBoost();
  Play("tap UIStartLevelForm/Offer/Free\nlose");
  EXPECT_EQ(Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.UseItemDict[boost], 1);
  EXPECT_EQ(Profile()->GetUserItemQuantity(boost), 0) << "a boost that was not owned is not given back";
  // Coins still at 500 show that the moves were free. Quitting then costs one life, 5 to 4, and
  // the gift brings it back to 5.
  Play("tap UIMoreMovesForm/Offer/Free\nwait 2\nexpect moves 5\nexpect coins 500");
  Play("tap Options\ntap Quit\ntap UIQuitPuzzleTipForm/OK\nuntil MainScene\nhome\nexpect lives 4");
  Play("tap Heart\ntap UILifeForm/Gift/Free\nwait 1\nexpect lives 5");
}

TEST_F(LevelScreensTest, TheOfferOfMovesSurvivesAVisitToTheStore) {
  Play("level 6\nlose");
  // The empty purse turns Buy into a way to the store. After the payment the same offer must still
  // be waiting under the closed store, and its Buy then gives the five moves.
  Profile()->SetCoin(0);
  Play("tap UIMoreMovesForm/Buy\ntap UIWarningForm/OK\ntap Main/Coins1/Buy\ntap PaymentSheet/Confirm");
  Play("tap UIRewardForm/Backdrop\ntap UIStoreForm/Close\ntap UIMoreMovesForm/Buy\nwait 2");
  Play("expect game_state Running\nexpect moves 5");
}

TEST_F(LevelScreensTest, AGiftIsHandedOverOnceAndAnUnknownPurchaseGivesNothing) {
  Play("home");
  int closed = 0;
  for (const char* purchase : {"GiftHammers", "NoSuchThing"}) {
    UIItemBuyForm::Offer(purchase, {}, [&] { ++closed; });
    Play("tap UIItemBuyForm/OK\nwait 1");
    // The same 3 is expected on both passes: the gift has been handed over after the first, and
    // the unknown purchase adds nothing in the second. Both still run the closing callback.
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
  // The profile and the HUD are checked apart, as the label has to follow the use of the hammer
  // and not only the purchase.
  EXPECT_EQ(engine::Scene::FindComponent<UILevelInspector>()->ItemNodes[1]->NumText->Value, "2");
}

TEST_F(LevelScreensTest, TheHudKeepsCountOfTargetsThatItHasNoCellFor) {
  Play("level 1");
  auto* hud = engine::Scene::FindComponent<UILevelInspector>();
  // Four entries make index 3 a target that is counted without a cell, while index 9 lies beyond
  // the list and must do no harm. A count of -2 is kept as 0 and ticks the target off.
  hud->Targets->resize(4);
  hud->ChangeTargetNumberLabel(3, 7, true);
  hud->ChangeTargetNumberLabel(9, 7, true);
  hud->ChangeTargetNumberLabel(0, -2, true);
  EXPECT_EQ(RunningTargets()[3].Count, 7);
  EXPECT_EQ(RunningTargets()[0].Count, 0);
  EXPECT_TRUE(hud->TargetNodes[0]->Check->IsActiveSelf());
}

// The most moves a level may start with show in the HUD at its full size, with a digit to spare for moves
// that the player buys on top.
TEST_F(LevelScreensTest, TheMostMovesALevelMayHaveFitTheHudAtItsFullSize) {
  Play("home\nlevel 3");
  const UILevelInspector* hud = engine::Scene::FindComponent<UILevelInspector>();
  ASSERT_TRUE(hud);
  Text& label = *hud->StepText;
  const std::string shown = label.Value;
  const float room = label.Object()->Size().x;
  // Multiplying by ten and adding 9 appends a digit: a limit of 99 would be measured as 999.
  label.Value = std::to_string(kMostMoves * 10 + 9);
  EXPECT_LE(label.PreferredWidth(), room);
  label.Value = shown;
}

// As a level starts its goals fly from the middle of the screen into the HUD; each count shows with its
// picture as it lands, never before it.
TEST_F(LevelScreensTest, TheHudShowsEachGoalsCountWithItsPicture) {
  Play("home\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nuntil PuzzleScene");
  const UILevelInspector* hud = nullptr;
  bool landed = false;
  // Up to 200 steps of 0.03 s, about six seconds, sample the flight. The HUD is looked up anew
  // each time, since it may not exist yet in the first ones.
  for (int frame = 0; frame < 200 && !landed; ++frame) {
    Play("wait 0.03");
    hud = engine::Scene::FindComponent<UILevelInspector>();
    if (!hud || !hud->Targets || hud->Targets->empty()) continue;
    // Assumed true, then cleared by any goal whose picture is not up yet. Setting it only past the
    // check for an empty list keeps a HUD without goals from passing.
    landed = true;
    for (size_t slot = 0; slot < hud->Targets->size(); ++slot) {
      const UIInspectorTargetNode& cell = *hud->TargetNodes[slot];
      const bool picture = cell.Icon->Object()->IsActiveInHierarchy();
      ASSERT_EQ(cell.NumText->Object()->IsActiveInHierarchy(), picture)
          << "goal " << slot << " at frame " << frame;
      landed = landed && picture;
    }
  }
  EXPECT_TRUE(landed);
}

// After a win the side panel counts the bonus coins in the goals' place, and their heading goes with them;
// the next level has both back.
TEST_F(LevelScreensTest, TheGoalsHeadingLeavesWithTheGoalsWhenTheBonusCoinsCount) {
  // Looks the heading up on every call, so that it also works after the level has been loaded
  // again; a missing heading counts as not shown.
  const auto heading_shown = [] {
    const engine::SceneObject* heading = engine::Scene::Find("GoalsTitle");
    return heading && heading->IsActiveInHierarchy();
  };
  Play("home\nlevel 3");
  const auto* hud = engine::Scene::FindComponent<UILevelInspector>();
  EXPECT_TRUE(heading_shown());
  Play("autoplay\nuntil Coins 10");
  EXPECT_TRUE(hud->TargetCoin->Object()->IsActiveInHierarchy());
  EXPECT_FALSE(heading_shown()) << "\"Goals\" would stand over the coins";
  Play("level 3");
  EXPECT_TRUE(heading_shown());
}

// The side panel counts the bonus coins up to the total that the win form pays, whether the last bonus plays
// out or is skipped.
TEST_F(LevelScreensTest, TheBonusCoinsOnTheSidePanelReachTheWinsTotal) {
  for (const char* end : {"", "tap Skip\n"}) {
    SCOPED_TRACE(*end ? "skipped" : "played out");
    Play(fmt::format("home\nlevel 2\nautoplay\n{}until UISuccessLevelForm", end));
    const auto* hud = engine::Scene::FindComponent<UILevelInspector>();
    ASSERT_TRUE(hud && hud->TargetCoin->Object()->IsActiveInHierarchy());
    const int total = Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.RewardCoin;
    // Compared as soon as the win form appears, so the count on the panel must have reached the
    // total by then, even when a skip cuts it short.
    EXPECT_EQ(hud->TargetCoin->NumText->Value, std::to_string(total));
  }
}

}  // namespace
}  // namespace Quillo::UI

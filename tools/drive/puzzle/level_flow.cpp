// Playing through the screens around a level: `win`, `lose`, and the ways to those forms.

#include "app/scene_manager.h"
#include "app/scene_switch_anim.h"
#include "data/profile/user_info_manager.h"
#include "drive/forms.h"
#include "drive/puzzle/level_player.h"
#include "drive/tutorial.h"
#include "engine/scene/scene.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "ui/ui_manager.h"

namespace drive {
namespace {

constexpr int kMostTries = 100;
constexpr double kSecondsForAllLives = 24 * 3600;

/// A level behind closing curtains or in a switch of scene (as a restart closes them, and switches to the
/// level again) is going, with its board.
bool IsRunning() {
  const bool going = (MK_SceneSwitchAnim::IsInstanceExist() && MK_SceneSwitchAnim::Instance()->IsClosing()) ||
                     Quillo::Scene::DollsSceneManager::Instance()->IsSwitching();
  return !going && LevelPlayer::IsInLevel() && MK_PuzzleGameMain::Instance()->State() == GameState::Running;
}

void AwaitPlay(Driver& driver) {
  if (!driver.WaitFor(IsRunning) || !LevelPlayer(driver).Settle()) throw Failure("the level did not begin");
}

LevelPlayer::Outcome PlayOut(Driver& driver) {
  const LevelPlayer::Outcome outcome = LevelPlayer(driver).PlayOut();
  if (outcome.stalled) throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
  return outcome;
}

/// Closes the dialogs that cover the main scene's Play button, such as the daily bonus, by the buttons that a
/// player would press.
void ClearWayToPlay(Driver& driver) {
  constexpr int kMostDialogs = 8;
  constexpr float kPatience = 5;
  for (int dialogs = 0; dialogs < kMostDialogs; ++dialogs) {
    driver.Wait(kPatience / 10);
    Quillo::UI::UIFormBase* const dialog = Quillo::UI::UIManager::Instance()->CurPopForm();
    if (!dialog || driver.FindButton("BottomRight/Play")) return;
    const std::string name = dialog->Object()->Name();
    std::optional<Driver::Tappable> button;
    const auto found = [&] {
      button = driver.FindButton(name + "/Close");
      if (!button) button = driver.FindButton(name + "/Continue");
      // A gift has only its OK.
      if (!button) button = driver.FindButton(name + "/OK");
      return button.has_value();
    };
    if (!driver.WaitFor(found, kPatience))
      throw Failure(name + " covers the way to play, and has no button to close it");
    driver.Tap(button->position);
  }
}

/// Does what a lesson that has begun, or begins now, points at, until it ends.
void FollowLesson(Driver& driver) {
  constexpr float kLessonStartsWithin = 1;
  if (driver.WaitFor(LessonShows, kLessonStartsWithin)) driver.Run("follow");
}

/// From the main scene or the running level, to the main scene. Tutorials stay on unless it has to go home
/// first, and whatever lesson comes on the way is followed. With "--all", level after level until every one
/// is won.
Json Win(Driver& driver, const Words& words) {
  if (std::ranges::count(words, "--all") > 0) {
    int wins = 0;
    for (; MK_GameLevelManager::CurrentLevel() <= MK_GameLevelManager::LevelCount(); ++wins) Win(driver, {});
    return Json::Object{{"wins", wins}};
  }
  if (!LevelPlayer::IsInLevel()) {
    if (!Scene::Find("UIStartLevelForm") && Scene::ActiveName() != "MainScene") GoHome(driver);
    driver.Host().Clock().MoveWallClock(
        Torvik::Construct::MK_UserInfoManager::Instance()->HasLife() ? 0 : kSecondsForAllLives);
    if (!Scene::Find("UIStartLevelForm")) {
      ClearWayToPlay(driver);
      driver.Tap("BottomRight/Play");
    }
    // A lesson on the start screen may start the level itself.
    FollowLesson(driver);
    const auto* scenes = Quillo::Scene::DollsSceneManager::Instance();
    const auto starts = [scenes] {
      return scenes->IsSwitching() || scenes->CurSceneType == Quillo::Scene::SceneType::PuzzleScene;
    };
    if (!starts()) driver.Tap("UIStartLevelForm/Play");
  }
  for (int tries = 1; tries <= kMostTries; ++tries) {
    AwaitPlay(driver);
    FollowLesson(driver);
    if (PlayOut(driver).won) {
      driver.Until("UISuccessLevelForm", kLongestResult);
      driver.Run("tap UISuccessLevelForm/Continue\nuntil MainScene\nwait 1.5");
      return Json::Object{{"tries", tries}};
    }
    if (!Torvik::Construct::MK_UserInfoManager::Instance()->HasLife())
      driver.Host().Clock().MoveWallClock(kSecondsForAllLives);
    driver.Run("tap UIMoreMovesForm/Close\ntap UIMoreMovesForm/Close\ntap UIStartLevelForm/Retry");
  }
  throw Failure(fmt::format("not won in {} tries", kMostTries));
}

/// Lets the bot make one move.
Json Move(Driver& driver, const Words&) {
  AwaitPlay(driver);
  // Its board may have come to rest in a result, or gone.
  if (!IsRunning()) throw Failure("there is no level under way to move in");
  LevelPlayer player(driver);
  player.Make(Bot(driver.Settings().seed).Choose(LevelPlayer::Board()).value());
  if (!player.Settle()) throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
  return {};
}

/// Takes away all moves but one, and spends that.
Json Lose(Driver& driver, const Words&) {
  AwaitPlay(driver);
  MK_PuzzleGameMain* game = MK_PuzzleGameMain::Instance();
  game->AddMoveStep(game->Level->LeftStep - 1);
  Move(driver, {});
  driver.Until("UIMoreMovesForm");
  return {};
}

const Command kCommands[] = {
    {"win", "[--all]",
     "plays from the main scene (leaving tutorials on) or in the level until it is won, following any lesson "
     "on the way, and goes home; with `--all`, every level from the next one to the last",
     Win},
    {"move", "", "has the bot make one move", Move},
    {"lose", "", "spends all the moves, up to the offer of more", Lose},
    {"ready", "",
     "waits until the level is under way and its board rests; after a restart, the level that it brings",
     [](Driver& driver, const Words&) {
       AwaitPlay(driver);
       return Json();
     }},
};

const FormRoute kRoutes[] = {
    {"UIStartLevelForm", "home\ntap BottomRight/Play"},
    {"UILevelTargetForm", "home\ntap BottomRight/Play\ntap UIStartLevelForm/Play"},
    {"UILevelCompleteForm", "level 1\nautoplay"},
    {"UISkipLastBonusForm", "level 1\nautoplay"},
    {"UISuccessLevelForm", "level 1\nautoplay\ntap Skip"},
    {"UIMoreMovesForm", "level 6\nlose\ntap Close"},
    {"UIQuitPuzzleTipForm", "level 6\nmove\ntap Options\ntap Quit"},
    {"UIRestartPuzzleForm", "level 6\nmove\ntap Options\ntap Restart"},
    {"UIItemBuyForm",
     [](Driver& driver) {
       GoHome(driver);
       Quillo::UI::UIItemBuyForm::Offer("Hammers", {});
     }},
};

}  // namespace
}  // namespace drive

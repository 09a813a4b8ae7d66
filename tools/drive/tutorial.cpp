// What a new player does: `follow` the tutorials, `dress` a doll, `dismiss` greetings and `open-box`.

#include "drive/tutorial.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "collection/view/dolls/dress_doll_form.h"
#include "collection/view/dolls/dressing.h"
#include "data/profile/user_info_manager.h"
#include "drive/driver.h"
#include "drive/forms.h"
#include "foundation/storage/string_converter.h"
#include "puzzle/core/level/level_manager.h"
#include "tutorial/blackboard.h"
#include "tutorial/forms/tutorial_forms.h"
#include "tutorial/script.h"
#include "tutorial/tutorial_manager.h"
#include "ui/game_setting.h"
#include "ui/ui_manager.h"

namespace drive {
namespace {

using namespace Quillo::UI;
using Torvik::Construct::MK_UserInfoManager;

/// Long enough for a form to come or go.
constexpr float kGlanceSeconds = 0.25f;

template <class Form>
Form* Showing() {
  Form* form = Scene::FindComponent<Form>();
  return form && !(form->Anim && form->Anim->IsIn(form->Out_Anim)) ? form : nullptr;
}

/// Watches the finger make one whole stroke, and makes the same.
void CopyStroke(Driver& driver, const Ref<SceneObject>& finger) {
  const auto is_shown = [&] { return finger && finger->IsActiveInHierarchy(); };
  if (!driver.WaitFor([&] { return !is_shown(); }, 3) || !driver.WaitFor(is_shown, 1)) return;
  const Vec2 from = Driver::PositionOf(*finger);
  Vec2 to = from;
  for (; is_shown(); driver.Step()) to = Driver::PositionOf(*finger);
  driver.Drag(from, to);
}

void AwaitPointer(Driver& driver) {
  const bool points =
      driver.WaitFor([] { return Showing<UITutorialTipsForm>() || Showing<UITutorialHighlightForm>(); });
  if (!points) throw Failure("the tutorial points at nothing");
  driver.Wait(2 * kGlanceSeconds);
}

/// `follow [STEPS] [--shots FOLDER]`: that many steps, or else until no tutorial runs and the guide has gone.
/// With a folder, each step is pictured before it is done, numbered through the whole script: "007.png".
const Command kFollow("follow", "[STEPS] [--shots FOLDER]",
                      "does what the tutorial points at, for so many steps or until it ends; with a folder, "
                      "pictures each step before doing it",
                      [](Driver& driver, const Words& words) {
                        constexpr int kMostSteps = 12;
                        static int pictured = 0;
                        const auto is_over = [] {
                          return !TutorialManager::IsTutorialRunning() && !Showing<UITutorialTipsForm>();
                        };
                        const bool counted =
                            !words.empty() && std::isdigit(static_cast<unsigned char>(words[0][0]));
                        const int steps = counted ? static_cast<int>(Number(words, 0)) : kMostSteps;
                        const std::optional<std::string> shots = OptionValue(words, "--shots");
                        if (shots) std::filesystem::create_directories(*shots);
                        for (int step = 0; step < steps; ++step) {
                          AwaitPointer(driver);
                          if (shots) driver.Shot(fmt::format("{}/{:03}.png", *shots, ++pictured));
                          if (!FollowPointer(driver))
                            throw Failure("the guide speaks, but points at nothing");
                          driver.Wait(kGlanceSeconds);
                          if (!counted && is_over()) return Json();
                        }
                        if (!counted) throw Failure("the tutorial does not end");
                        return Json();
                      });

/// `dress`: drags every piece onto the doll that is being dressed.
const Command kDress(
    "dress", "", "drags every piece onto the doll that is being dressed", [](Driver& driver, const Words&) {
      constexpr int kMostPieces = 12;
      for (int piece = 0; piece < kMostPieces && !Scene::Find("UICompleteDollForm"); ++piece) {
        const std::vector<UIDressCell*> cells = Scene::FindComponents<UIDressCell>();
        const auto full = std::ranges::find(cells, true, &UIDressCell::couldDrag);
        if (full != cells.end())
          driver.Drag(Driver::PositionOf(*(*full)->Object()), driver.PositionOf("UIDressDollForm/Glow"));
        driver.Wait(2 * kGlanceSeconds);
      }
      return Json();
    });

/// `dismiss`: closes whatever greets the player in the main scene, and leaves the tutorials on.
const Command kDismiss("dismiss", "",
                       "closes what greets the player in the main scene, and leaves the tutorials on",
                       [](Driver& driver, const Words&) {
                         driver.Until("MainScene");
                         for (driver.Wait(1); UIFormBase* dialog = UIManager::Instance()->CurPopForm();
                              driver.Wait(1))
                           dialog->Close();
                         return Json();
                       });

/// `open-box`: from the main scene, buys the box on show, skips its gestures, and takes what is inside: a new
/// doll is dressed, and every form that follows is closed, until the way to play or to the next box is open.
const Command kOpenBox(
    "open-box", "",
    "buys the box on show in the main scene, opens it, dresses a new doll and closes what follows",
    [](Driver& driver, const Words&) {
      constexpr int kMostForms = 8;
      driver.Run("tap Boxes\ntap UIOpenBoxForm/Buy\ntap Opening/Skip\ntap Collect");
      for (int form = 0; form < kMostForms; ++form) {
        driver.Wait(4 * kGlanceSeconds);
        if (Showing<UIDressDollForm>()) driver.Run("dress");
        if (const auto done = driver.FindButton("Done")) {
          driver.Tap(done->position);
        } else if (driver.FindButton("BottomRight/Play") || driver.FindButton("UIOpenBoxForm/Buy")) {
          return Json();
        }
      }
      throw Failure("the box's forms do not end");
    });

// It closes at once unless it has a button to point at.
const FormRoute kButtonHighlight("Tutorial/UITutorialHighlightInspectorButtonForm", [](Driver& driver) {
  driver.Run("level 1");
  TutorialForms::OpenTutorialHighlightInspectorButtonForm(
      {.size = {210, 210}, .hintRotation = 90, .targets = {"Right.Panel.Hammer"}}, [] {});
});

/// The level before which a tutorial comes, by the levels that its conditions name: a level's own as it
/// begins or as its start screen opens, and the next one's for the way home from it. None for a tutorial of
/// no level.
std::optional<int> LevelOf(const TutorialConfigData& tutorial) {
  std::optional<int> level;
  for (const std::string& condition : tutorial.Conditions) {
    const TutorialConfigString call = TutorialConfigString::Parse(condition);
    const bool home = call.className == "ConditionFinishLevelAndReturn";
    if (!home && call.className != "ConditionEnterPuzzleScene" && call.className != "ConditionOpenLevel")
      continue;
    if (const std::optional<int> named = StringConverter::ParseInt(call.param[0])) {
      const int before = *named + (home ? 1 : 0);
      level = std::max(level.value_or(before), before);
    }
  }
  return level;
}

/// The main tutorials that come before the next level to play and that the player has not finished.
int LessonsBehind(const std::vector<int>& finished) {
  static const std::vector<TutorialConfigData> script = TutorialManager::ShippedScript();
  const int next = MK_GameLevelManager::FixedCurrentLevel();
  return static_cast<int>(std::ranges::count_if(script, [&](const TutorialConfigData& tutorial) {
    const std::optional<int> level = LevelOf(tutorial);
    return tutorial.IsMainTutorial && level && *level < next &&
           std::ranges::find(finished, tutorial.ID) == finished.end();
  }));
}

const StateFields kState([](Json& state) {
  const std::vector<int>& finished = MK_UserInfoManager::Instance()->Info.FinishedTutorial;
  state["in_tutorial"] = TutorialManager::IsTutorialRunning();
  state["last_tutorial"] = finished.empty() ? 0 : finished.back();
  state["lessons_behind"] = LessonsBehind(finished);
});

}  // namespace

bool LessonShows() {
  return TutorialManager::IsTutorialRunning() || Showing<UITutorialTipsForm>() ||
         Showing<UITutorialHighlightForm>();
}

bool FollowPointer(Driver& driver) {
  const auto* tips = Showing<UITutorialTipsForm>();
  const auto* highlight = Showing<UITutorialHighlightForm>();
  if (tips && tips->OKButton->IsActiveSelf()) {
    driver.Tap(Driver::PositionOf(*tips->OKButton));
  } else if (highlight && highlight->HightlightCicle->IsActiveSelf()) {
    driver.Tap(Driver::PositionOf(*highlight->HightlightCicle));
  } else if (const auto* swap = Showing<UITutorialSwapHintForm>()) {
    CopyStroke(driver, swap->Finger);
  } else if (const auto* drag = Showing<UITutorialDragHintForm>()) {
    CopyStroke(driver, drag->Anchor);
  } else if (const auto* click = Showing<UITutorialClickHintForm>()) {
    const Vec2 position = Driver::PositionOf(*click->Anchor);
    for (int taps = click->ClickTimes; taps > 0; --taps) driver.Tap(position);
  } else if (tips && !tips->TransBlockMask->IsActiveSelf()) {
    // Words that leave the screen free, such as "swipe", go by themselves.
    constexpr float kMostReadingSeconds = 8;
    return driver.WaitFor([] { return !Showing<UITutorialTipsForm>(); }, kMostReadingSeconds);
  } else {
    return false;
  }
  return true;
}

void TurnTutorialsOff() {
  MK_GameSetting::Instance()->IsCheatTutorial = true;
  MK_GameSetting::Instance()->SetEnableTutorial(false);
  if (!TutorialManager::HasInstance()) return;
  TutorialManager::Instance()->Destroy();
  TutorialBlackBoard::Clear();
  for (UIFormBase* form : Scene::FindComponents<UIFormBase>()) {
    if (form->Object()->Name().starts_with("Tutorial/")) form->Close();
  }
}

}  // namespace drive

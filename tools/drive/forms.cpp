// The commands that know the game's forms and scenes: `home`, `form`, and the `gallery` verb.

#include "drive/forms.h"

#include <filesystem>
#include <map>

#include "app/construct_manager.h"
#include "app/scene_manager.h"
#include "data/profile/user_info_manager.h"
#include "drive/puzzle/level_player.h"
#include "drive/tutorial.h"
#include "engine/assets/assets.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/level_root.h"
#include "puzzle/extras/forms/result_forms.h"
#include "ui/dialogs/screen_fade.h"
#include "ui/dialogs/screen_lock_form.h"
#include "ui/dialogs/tip_form.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace drive {
namespace {

using namespace Quillo::UI;
using Quillo::Scene::DollsSceneManager;
using Quillo::Scene::SceneType;
using Torvik::Construct::MK_UserInfoManager;

/// Long enough for any form to come or go.
constexpr float kSettleSeconds = 0.8f;
/// Far longer than any out animation.
constexpr float kLongestLeaving = 5;

// `IsInLevel` comes first, so the game is only looked into when a level is there.
bool IsWon() {
  const MK_PuzzleGameMain* game = MK_PuzzleGameMain::Instance();
  return LevelPlayer::IsInLevel() && game->IsGameEnd() && game->Level->TrueForWin();
}

// Held behind a function, since routes register themselves from static constructors in any file,
// in an order the language leaves open between files; the map is there for whichever comes first.
auto& Routes() { return Immortal<std::map<std::string, std::function<void(Driver&)>>>(); }

// An age below 0 means that the age form is answered first. `Tap` waits for its button, so no
// pause is needed between the two.
void PassTitle(Driver& driver) {
  if (MK_UserInfoManager::Instance()->UserAge() < 0) driver.Tap("UIAgeLimitedForm/Continue");
  driver.Tap("UILoginForm/Login");
}

void BringUp(Driver& driver, const std::string& form) {
  // A route starts from the game as it stands. Going home first would leave the first scene, where
  // routes begin.
  if (const auto route = Routes().find(form); route != Routes().end()) {
    route->second(driver);
  } else {
    GoHome(driver);
    // An object of that name may be there once the game is home; then no second one is shown.
    if (!Scene::Find(form)) ShowForm(form);
  }
  // A form from a sub-folder has a slash in its name, which `Until` would take for a path.
  const auto is_up = [&] {
    const auto forms = Scene::FindComponents<UIFormBase>();
    return std::ranges::any_of(forms, [&](const UIFormBase* it) { return it->Object()->Name() == form; });
  };
  // A form that is up already skips this wait, and so a name with a slash does not reach `Until`
  // as a path.
  if (!is_up()) driver.Until(form);
  // Lets the form finish coming in, so that a shot taken next does not catch it halfway.
  driver.Wait(kSettleSeconds);
}

/// File names, and the scripts that set each picture up.
std::vector<std::pair<std::string, std::string>> GalleryScripts(const Options& options) {
  // This game is only there to list the assets and count the levels. It ends with the function,
  // before the first picture's process starts.
  const Driver game(options);
  std::vector<std::pair<std::string, std::string>> scripts{
      {"EntranceScene", "form UILoginForm"}, {"MainScene", "home"}, {"PuzzleScene", "level 1\nwait 2"}};
  for (const std::string& path : Assets::List("ResourcePack/Prefab/UI")) {
    const std::filesystem::path form =
        std::filesystem::path(path).lexically_relative("ResourcePack/Prefab/UI");
    const std::string name = form.filename();
    // A prefab counts as a form only if its template carries a `UIFormBase`; names that begin with
    // an underscore are left out.
    if (!name.starts_with('_') && Assets::LoadTemplate(path)->GetComponent<UIFormBase>()) {
      // The picture takes the bare file name, while the script keeps the sub-folder: `Sub/UIFoo`
      // gives the picture `UIFoo` and the line `form Sub/UIFoo`.
      scripts.emplace_back(name, "form " + form.string());
    }
  }
  for (int level = 1; level <= MK_GameLevelManager::LevelCount(); ++level) {
    // Padded to two digits, so that level 7 becomes `level-07` and sorts before `level-10`.
    scripts.emplace_back(fmt::format("level-{:02}", level), fmt::format("level {}\nwait 2", level));
  }
  return scripts;
}

const Command kHome("home", "",
                    "goes to the main scene from anywhere, with tutorials off and every dialog closed",
                    [](Driver& driver, const Words&) {
                      GoHome(driver);
                      return Json();
                    });

const Command kForm("form", "NAME",
                    "brings up that form as the game would (from a fresh game); `gallery` pictures them all",
                    [](Driver& driver, const Words& words) {
                      BringUp(driver, words.at(0));
                      return Json();
                    });

const StateFields kState([](Json& state) {
  Json::Array forms;
  for (const UIFormBase* form : Scene::FindComponents<UIFormBase>()) forms.push_back(form->Object()->Name());
  state["forms"] = forms;
  const auto locks = Scene::FindComponents<UIFullScreenLockForm>();
  // A lock form that is merely present does not count; one of them must be locked.
  state["locked"] =
      std::ranges::any_of(locks, [](const UIFullScreenLockForm* lock) { return lock->IsLocked(); });
  state["level"] = MK_GameLevelManager::CurrentLevel();
  auto* profile = MK_UserInfoManager::Instance();
  state["coins"] = profile->Coin();
  state["lives"] = profile->GetLifeCount();
  // Told apart by position alone, so a change of order changes the meaning for whoever reads
  // `stock`.
  state["stock"] = Json::Array{profile->Hammer(), profile->BoomHammer(), profile->ExchangeGlove()};
});

// Each picture has a process and a data folder of its own, so that none depends on those before it.
const Verb kGallery("gallery", "DIR [--only TEXT]", [](const Options& options, const Words& words) {
  const std::filesystem::path folder = words.at(0);
  std::filesystem::create_directories(folder);
  int exit_code = 0;
  for (const auto& [name, script] : GalleryScripts(options)) {
    // Matches any part of the picture's name: of the levels, `--only level-0` takes 1 to 9.
    if (name.find(OptionValue(words, "--only").value_or("")) == std::string::npos) continue;
    const std::string file = folder / (name + ".png");
    // Must live until the process below has ended, as that keeps its data here.
    const platform::TemporaryFolder fresh;
    Options own = options;
    own.data_folder = fresh.Path();
    const bool taken = RunInNewProcess(fmt::format("{}\nshot {}\n", script, file), own) == 0;
    Print(Json::Object{{taken ? "file" : "failed", file}});
    // One failure does not stop the rest; it only shows in the exit code at the end.
    if (!taken) exit_code = 1;
  }
  return exit_code;
});

// Constructing the elements registers the routes; nothing reads the array itself.
const FormRoute kRoutes[] = {
    {"UIAgeLimitedForm", ""},
    {"UILoginForm", "tap Continue\nuntil Login"},
    {"UIFullScreenLockForm",
     [](Driver& driver) {
       GoHome(driver);
       Raise(UIManager::LockEvent);
       driver.Until("Spinner");
     }},
    {"UITipForm",
     [](Driver& driver) {
       // `GoHome` closes every dialog as its last act, so the form can only be shown after it.
       GoHome(driver);
       ShowForm<UITipForm>("UITipForm")->SetWarning("REACH_LIMITED");
     }},
    {"UIWarningForm",
     [](Driver& driver) {
       GoHome(driver);
       ShowForm<UIWarningForm>("UIWarningForm")->MultiButtonWarning("DECORATE_CLEAN_DOLL");
     }},
};

}  // namespace

FormRoute::FormRoute(std::string form, std::function<void(Driver&)> go) {
  // A second route for the same form replaces the first.
  Routes()[std::move(form)] = std::move(go);
}

FormRoute::FormRoute(std::string form, std::string script)
    : FormRoute(std::move(form), [script](Driver& driver) { driver.Run(script); }) {}

std::vector<std::string> FormRoute::Forms() {
  std::vector<std::string> forms;
  for (const auto& [form, route] : Routes()) forms.push_back(form);
  return forms;
}

void AwaitSave(Driver& driver) {
  auto* const loader = Torvik::Construct::MK_ConstructManager::Instance();
  if (loader->IsLoaded()) return;
  // Loading that is under way already is waited for, not started again.
  if (!loader->isStartLoading) loader->StartGameLoading();
  if (!driver.WaitFor([loader] { return loader->IsLoaded(); })) throw Failure("the save was not read");
}

void AwaitLeaving(Driver& driver) {
  const auto none_leaving = [] {
    return std::ranges::none_of(Scene::FindComponents<UIFormBase>(), &UIFormBase::IsLeaving);
  };
  // With no form at all the condition holds at once.
  if (!driver.WaitFor(none_leaving, kLongestLeaving))
    throw Failure(
        fmt::format("a form is still leaving after {} s in {}", kLongestLeaving, driver.State().Dump()));
}

// The scene decides the way: the title is tapped through, a won level is continued, and any other
// level is left by direct calls. During a scene switch none of these applies, and the wait for the
// main scene simply sees the switch through.
void GoHome(Driver& driver) {
  driver.Step();
  TurnTutorialsOff();

  auto* const scenes = DollsSceneManager::Instance();
  if (scenes->CurSceneType == SceneType::EntranceScene && !scenes->IsSwitching()) PassTitle(driver);
  // A won level pays out as it would to a player who waits for the end; any other is left as its Quit leaves
  // it.
  if (scenes->CurSceneType == SceneType::PuzzleScene && !scenes->IsSwitching() && IsWon()) {
    // A Continue tapped already sends it home: the form leaves, or has gone while the curtains are yet to
    // close, and the scene follows.
    const auto shown_or_going = [scenes] {
      // Any of the three will do: the result form is there, the switch has begun, or the scene has
      // changed already.
      return Scene::FindComponent<UISuccessLevelForm>() || scenes->IsSwitching() ||
             scenes->CurSceneType != SceneType::PuzzleScene;
    };
    if (!driver.WaitFor(shown_or_going, kLongestResult))
      throw Failure(fmt::format("UISuccessLevelForm did not come in {}", driver.State().Dump()));
    AwaitLeaving(driver);
    // Asked again after the wait, because a form that was leaving is gone by now, and a tap on its
    // Continue would wait for a button that does not come.
    if (!scenes->IsSwitching() && Scene::FindComponent<UISuccessLevelForm>())
      driver.Tap("UISuccessLevelForm/Continue");
  } else if (scenes->CurSceneType == SceneType::PuzzleScene && !scenes->IsSwitching()) {
    // No button is tapped here, so this works whatever form covers the level's own Quit.
    for (const UIGroupType group : {UIGroupType::Top, UIGroupType::Middle})
      UIManager::Instance()->CloseGroupForms(group);
    if (MK_GameMain* level = MK_GameMain::Instance()) level->LeaveScene();
    scenes->SwitchScene(SceneType::MainScene);
  }
  const bool arrived = driver.WaitFor([scenes] {
    // The scene type alone is not enough: the fade must be over too before anything is done in the
    // new scene.
    return scenes->CurSceneType == SceneType::MainScene && MK_FullScreenManager::Instance()->IsFadeOut();
  });
  if (!arrived) throw Failure("the main scene did not come");
  // Asked anew each round, since another dialog may be current once this one has closed; the pause
  // lets the closed one go first.
  while (UIFormBase* dialog = UIManager::Instance()->CurPopForm()) {
    dialog->Close();
    driver.Wait(kSettleSeconds);
  }
}

}  // namespace drive

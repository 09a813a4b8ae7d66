/*
 * Moves tutorials from pending to running to finished as events arrive. `Load` turns the script's
 * records into items in two pending lists; an event that meets an item's conditions starts it, and
 * later events advance it until it is over. Its id then goes into the player's profile, which
 * keeps it out of the next load. One main tutorial runs at a time, while sub tutorials may
 * overlap. An action can raise an event in the middle of a pass, so the order in which the lists
 * change matters throughout.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "data/profile/user_info_manager.h"
#include "engine/base/serialize.h"
#include "foundation/storage/game_assets.h"
#include "foundation/time/timers.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/script.h"
#include "tutorial/tutorial_events.h"
#include "ui/game_setting.h"

using Fendl::Analytics::MK_AnalyticsUtility;
using Torvik::Construct::MK_UserInfoManager;

namespace {

constexpr const char* kScriptPath = "Config/Tutorial";
// The states that analytics is told.
constexpr int kStarted = 0;
constexpr int kFinished = 1;

bool AreTutorialsOn() { return MK_GameSetting::Instance()->EnableTutorial(); }

bool Contains(const auto& list, const auto& item) { return std::ranges::find(list, item) != list.end(); }

bool IsRecorded(int id) { return Contains(MK_UserInfoManager::Instance()->Info.FinishedTutorial, id); }

}  // namespace

std::vector<TutorialConfigData> TutorialManager::ReadScript(std::string_view text) {
  std::vector<TutorialConfigData> script;
  try {
    const engine::Json records = engine::Json::Parse(text);
    for (const engine::Json& record : records.Items()) {
      engine::ReadContext context{.strict = false};
      TutorialConfigData& data = script.emplace_back();
      // The record is read before its keys are checked, so that the log can name its ID.
      engine::Read(record, data, context);
      for (const char* key : {"Conditions", "Actions"}) {
        if (record.Find(key)) continue;
        Log::Error("[Tutorial] {} is left out: it has no \"{}\"", data.ID, key);
        // The `break` below must stay: a record that lacks both keys would otherwise be popped
        // twice, taking the good record before it along.
        script.pop_back();
        break;
      }
    }
  } catch (const JsonError& error) {
    Log::Error("[Tutorial] {} cannot be read: {}", kScriptPath, error.what());
    // One JSON error drops the records already read as well.
    return {};
  }
  return script;
}

std::vector<TutorialConfigData> TutorialManager::ShippedScript() {
  return ReadScript(GameAssetManager::Instance()->LoadAsset<std::string>(kScriptPath).value_or(""));
}

// The flag says that the manager is up, not that a tutorial runs. It is tested first so that
// `Instance()` is not reached before `Init` or after `Destroy`.
bool TutorialManager::IsTutorialRunning() { return _isTutorialRunning && Instance()->_runningMainTutorial; }

void TutorialManager::Reset() {
  if (HasInstance()) Instance()->Init();
}

bool TutorialManager::IsTutorialFinished(int id) { return !AreTutorialsOn() || IsRecorded(id); }

void TutorialManager::AddFinishTutorial(int id) {
  // Stops a second entry, report and save for the same id. While tutorials are off it returns for
  // every id, so nothing is recorded then.
  if (IsTutorialFinished(id)) return;
  auto& info = MK_UserInfoManager::Instance()->Info;
  info.FinishedTutorial.push_back(id);
  MK_AnalyticsUtility::AF_FinishTutorial(id);
  info.SaveFinishedTutorial();
}

void TutorialManager::Init() {
  _isTutorialRunning = true;
  Load(ShippedScript());
  Listen<GameTutorialEvent>(this, &TutorialManager::OnGameEvent);
}

void TutorialManager::Destroy() {
  _isTutorialRunning = false;
  StopListening(this);
  SimpleSingleton::Destroy();
}

void TutorialManager::Load(const std::vector<TutorialConfigData>& script) {
  _runningMainTutorial = nullptr;
  _runningSubTutorial.clear();
  _pendingMainTutorials.clear();
  _pendingSubTutorials.clear();
  for (const TutorialConfigData& record : script) {
    // Asks the profile and not `IsTutorialFinished`, which is true for all while tutorials are off
    // and would leave nothing to run once they are switched on.
    if (IsRecorded(record.ID)) continue;
    // The `try` stands inside the loop, so a faulty record costs only itself. An item joins a list
    // only after its `Init` has succeeded.
    try {
      const auto tutorial = std::make_shared<TutorialItem>();
      tutorial->Init(record);
      (record.IsMainTutorial ? _pendingMainTutorials : _pendingSubTutorials).push_back(tutorial);
    } catch (const TutorialScriptError& error) {
      Log::Error("[Tutorial] {} is left out: {}", record.ID, error.what());
    }
  }
}

void TutorialManager::OnGameEvent(const GameTutorialEvent& event) {
  if (!AreTutorialsOn()) return;
  UpdateMainTutorial(event);
  UpdateSubTutorials(event);
}

void TutorialManager::UpdateMainTutorial(const GameTutorialEvent& event) {
  // The local copy keeps the item alive if a nested pass clears the member. The `return` below
  // means that the event that ends one main tutorial does not also start the next.
  if (const Tutorial running = _runningMainTutorial) {
    // A nested pass may have finished it meanwhile.
    if (running->OnGameEvent(event) && running == _runningMainTutorial) OnMainTutorialFinish(running);
    return;
  }
  // The list keeps the script's order, so when several are due, the earliest record wins and the
  // others wait for a later event.
  const auto due = std::ranges::find_if(
      _pendingMainTutorials, [&](const Tutorial& tutorial) { return tutorial->CheckCondition(event); });
  if (due != _pendingMainTutorials.end()) OnMainTutorialStart(*due);
}

void TutorialManager::UpdateSubTutorials(const GameTutorialEvent& event) {
  // Each loop walks a copy, and skips what a nested pass has moved on.
  for (const Tutorial& tutorial : std::vector(_runningSubTutorial)) {
    if (Contains(_runningSubTutorial, tutorial) && tutorial->OnGameEvent(event))
      OnSubTutorialFinish(tutorial);
  }
  for (const Tutorial& tutorial : std::vector(_pendingSubTutorials)) {
    if (Contains(_pendingSubTutorials, tutorial) && tutorial->CheckCondition(event))
      OnSubTutorialStart(tutorial);
  }
}

template <class Event>
void TutorialManager::Announce(int id) {
  // Even with a delay of 0 the event waits for the timer, so it does not re-enter the pass that is
  // under way.
  OrvaneFramework::StageTimer::Start(this, 0, [id] { Raise(Event(id)); });
}

// Taken by value because the caller passes an element of `_pendingMainTutorials`, which the erase
// below would shift or destroy.
void TutorialManager::OnMainTutorialStart(Tutorial tutorial) {
  MK_AnalyticsUtility::Tutorial(tutorial->Data.ID, kStarted);
  std::erase(_pendingMainTutorials, tutorial);
  // Set before `Start`, so that an event raised by the first action reaches this tutorial instead
  // of starting another main one.
  _runningMainTutorial = tutorial;
  tutorial->Start();
  Announce<GameTutorialStartEvent>(tutorial->Data.ID);
}

// The argument must not be `_runningMainTutorial` itself, which is cleared here before the ID is
// read again; `UpdateMainTutorial` passes its own copy.
void TutorialManager::OnMainTutorialFinish(const Tutorial& tutorial) {
  MK_AnalyticsUtility::Tutorial(tutorial->Data.ID, kFinished);
  tutorial->Exit();
  _runningMainTutorial = nullptr;
  AddFinishTutorial(tutorial->Data.ID);
  Announce<GameTutorialFinishEvent>(tutorial->Data.ID);
}

void TutorialManager::OnSubTutorialStart(const Tutorial& tutorial) {
  MK_AnalyticsUtility::Tutorial(tutorial->Data.ID, kStarted);
  std::erase(_pendingSubTutorials, tutorial);
  // During `Start` the tutorial is in neither list, so events raised by its first action can
  // neither start it again nor advance it.
  tutorial->Start();
  _runningSubTutorial.push_back(tutorial);
  Announce<GameTutorialStartEvent>(tutorial->Data.ID);
}

void TutorialManager::OnSubTutorialFinish(const Tutorial& tutorial) {
  MK_AnalyticsUtility::Tutorial(tutorial->Data.ID, kFinished);
  // Leaves the list before `Exit`, so that an event raised by the last action cannot finish it a
  // second time.
  std::erase(_runningSubTutorial, tutorial);
  tutorial->Exit();
  AddFinishTutorial(tutorial->Data.ID);
  Announce<GameTutorialFinishEvent>(tutorial->Data.ID);
}

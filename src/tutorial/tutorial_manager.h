#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/singleton.h"

class TutorialItem;
struct GameTutorialEvent;
struct TutorialConfigData;

/// Loads the tutorials that the player has not finished, and drives them by the tutorial events.
/// See docs/tutorials.md.
class TutorialManager : public SimpleSingleton<TutorialManager>, public Tracked {
 public:
  /// Whether a main tutorial runs. It does not create the manager.
  static bool IsTutorialRunning();
  /// Loads the script anew. Running tutorials are dropped as they stand, with their forms and flags.
  static void Reset();
  /// True for all while tutorials are off.
  static bool IsTutorialFinished(int id);
  static void AddFinishTutorial(int id);

  /// The records of a script in its order. One that lacks its conditions or its actions is logged and left
  /// out; a text that is no list of records gives none.
  static std::vector<TutorialConfigData> ReadScript(std::string_view text);
  /// The script that the game ships, read as `ReadScript` does.
  static std::vector<TutorialConfigData> ShippedScript();

  void Init() override;
  void Destroy() override;
  /// In place of all tutorials so far. A faulty record is logged and left out.
  void Load(const std::vector<TutorialConfigData>& script);

  /// It is re-entered when an action raises an event as it starts.
  void OnGameEvent(const GameTutorialEvent& event);

 private:
  /// Shared with the pass that works on it, which may outlast its place in a list.
  using Tutorial = std::shared_ptr<TutorialItem>;

  void UpdateMainTutorial(const GameTutorialEvent& event);
  void UpdateSubTutorials(const GameTutorialEvent& event);
  void OnMainTutorialStart(Tutorial tutorial);
  void OnMainTutorialFinish(const Tutorial& tutorial);
  void OnSubTutorialStart(const Tutorial& tutorial);
  void OnSubTutorialFinish(const Tutorial& tutorial);
  /// At the timer's next update.
  template <class Event>
  void Announce(int id);

  static inline ThisRun<bool> _isTutorialRunning{false};

  Tutorial _runningMainTutorial;
  std::vector<Tutorial> _runningSubTutorial;
  std::vector<Tutorial> _pendingMainTutorials;
  std::vector<Tutorial> _pendingSubTutorials;
};

/*
 * Decides whether a tutorial event meets a named condition. The registry at the end maps each name
 * to a factory, and the object it makes needs Init before CheckCondition, or its arguments keep
 * their defaults of 0 and empty text. Some conditions compare the event's type, some cast the
 * event to its own class to read its data, and others ignore it and ask the game's current state.
 */
#include "app/scene_manager.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "tutorial/script.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

namespace Tov::Tutorial {
namespace {

using enum TutorialEventEnum;

template <TutorialEventEnum kKind>
struct OnEvent : TutorialConditionBase {
  bool CheckCondition(const GameTutorialEvent& event) const override {
    return event.TutorialEventType == kKind;
  }
};

/// A condition whose one argument is a level, a tutorial's id or a count.
struct NumberCondition : TutorialConditionBase {
  void Init(const TutorialArguments& arguments) override { number = arguments.Int(0); }

  int number = 0;
};

/// Holds at an event while the level to play is `kAhead` beyond the one named.
template <TutorialEventEnum kKind, int kAhead = 0>
struct OnEventAtLevel : NumberCondition {
  bool CheckCondition(const GameTutorialEvent& event) const override {
    // Only an exact match holds. With kAhead 1 and an argument of 5, CurrentLevel() must be 6,
    // since 6 - 1 = 5; at 7 it fails.
    return event.TutorialEventType == kKind && MK_GameLevelManager::CurrentLevel() - kAhead == number;
  }
};

using ConditionEnterPuzzleScene = OnEventAtLevel<EnterPuzzleGame>;
using ConditionFinishLevelAndReturn = OnEventAtLevel<EnterConstructGame, 1>;
using ConditionOpenLevel = OnEventAtLevel<OpenLevel>;
using ConditionGetSkin = OnEvent<GetSkin>;
using ConditionDollExchange = OnEvent<DollExchange>;

/// Fails only at the moment when that tutorial finishes, which ends a sub tutorial with it.
struct ConditionTutorialNotFinished : NumberCondition {
  bool CheckCondition(const GameTutorialEvent& event) const override {
    const auto* finish = dynamic_cast<const GameTutorialFinishEvent*>(&event);
    // The cast gives null for other events, which therefore pass before TutorialID is read.
    return !finish || finish->TutorialID != number;
  }
};

// Asks the manager whatever the event is, so it can hold long after the finish event has passed.
struct ConditionTutorialFinished : NumberCondition {
  bool CheckCondition(const GameTutorialEvent&) const override {
    return TutorialManager::IsTutorialFinished(number);
  }
};

struct ConditionInScene : TutorialConditionBase {
  void Init(const TutorialArguments& arguments) override { scene = arguments.Text(0); }
  bool CheckCondition(const GameTutorialEvent&) const override {
    // The argument must match the enumerator's name exactly, including case, as in "PuzzleScene".
    return EnumName(Quillo::Scene::DollsSceneManager::Instance()->CurSceneType) == scene;
  }

  std::string scene;
};

// Takes the box type first and the id second; both must match the event's.
struct ConditionFirstOpenBall : TutorialConditionBase {
  void Init(const TutorialArguments& arguments) override {
    box_type = arguments.Text(0);
    id = arguments.Int(1);
  }
  bool CheckCondition(const GameTutorialEvent& event) const override {
    const auto* opening = dynamic_cast<const GameTutorialFirstOpenBallEvent*>(&event);
    return opening && opening->BoxType == box_type && opening->Id == id;
  }

  std::string box_type;
  int id = 0;
};

struct ConditionDollsAndFurnitureNumCheck : NumberCondition {
  bool CheckCondition(const GameTutorialEvent& event) const override {
    const auto* owned = dynamic_cast<const GameTutorialDollsAndFurnitureNumCheckEvent*>(&event);
    // A minimum: for an argument of 3, 3 and 4 pass and 2 fails.
    return owned && owned->Number >= number;
  }
};

struct ConditionBallsPurchasedHave : NumberCondition {
  bool CheckCondition(const GameTutorialEvent& event) const override {
    if (event.TutorialEventType != GameBallsHave) return false;
    auto* profile = Torvik::Construct::MK_UserInfoManager::Instance();
    // Both kinds of ticket count together, so 2 general and 1 super meet an argument of 3.
    return profile->GeneralBoxTicket() + profile->SuperBoxTicket() >= number;
  }
};

// Returns the base pointer, so that every instantiation has the same signature and fits one
// registry.
template <class Condition>
std::unique_ptr<TutorialConditionBase> Make() {
  return std::make_unique<Condition>();
}

}  // namespace
}  // namespace Tov::Tutorial

const TutorialRegistry<TutorialConditionBase>& TutorialConditionBase::ConditionDic() {
  using namespace Tov::Tutorial;
  // Built once, on the first call, so static initialisers elsewhere can use it too. A new
  // condition needs an entry here to be found by name.
  static const TutorialRegistry<TutorialConditionBase> registry{
      {"ConditionEnterPuzzleScene", Make<ConditionEnterPuzzleScene>},
      {"ConditionFinishLevelAndReturn", Make<ConditionFinishLevelAndReturn>},
      {"ConditionOpenLevel", Make<ConditionOpenLevel>},
      {"ConditionTutorialNotFinished", Make<ConditionTutorialNotFinished>},
      {"ConditionTutorialFinished", Make<ConditionTutorialFinished>},
      {"ConditionInScene", Make<ConditionInScene>},
      {"ConditionFirstOpenBall", Make<ConditionFirstOpenBall>},
      {"ConditionDollsAndFurnitureNumCheck", Make<ConditionDollsAndFurnitureNumCheck>},
      {"ConditionBallsPurchasedHave", Make<ConditionBallsPurchasedHave>},
      {"ConditionGetSkin", Make<ConditionGetSkin>},
      {"ConditionDollExchange", Make<ConditionDollExchange>},
  };
  return registry;
}

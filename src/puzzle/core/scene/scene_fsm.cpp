/*
 * Drives the course of a turn as a state machine. After the start the board waits in Idle; a click
 * that sets the board moving leads to Puzzling, and once things have settled a player's move goes
 * on through EndTurn and Expanding back to Idle. Falls that the player did not cause skip those
 * two steps. Locked can interrupt every other state and is left from outside. The states talk to
 * the scene through its idle flag and the recorded click, which they read and clear.
 */
#include "puzzle/core/scene/scene_fsm.h"

#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/view/effects/wind.h"
#include "tutorial/tutorial_events.h"

namespace {

using enum SceneStateId;
using Click = MK_PuzzleSceneInstance::PlayerClickType;

bool IsRunning() { return MK_PuzzleGameMain::Instance()->State() == GameState::Running; }

// The id is a template argument, so a state without behaviour, such as Locked, needs no class of
// its own.
template <SceneStateId kId>
class PuzzleSceneState : public FSMState {
 public:
  explicit PuzzleSceneState(MK_PuzzleSceneInstance* owner) : mOwner(owner) {}
  int GetUniqueId() const override { return static_cast<int>(kId); }

 protected:
  // Goes through the owner's pointer, so the scene must have stored its machine before a state
  // asks for a transition.
  void TransitionTo(SceneStateId state) const { mOwner->FSM->TransitionTo(state); }

  MK_PuzzleSceneInstance* const mOwner;
};

struct MK_PuzzleSceneStateGameStart final : PuzzleSceneState<GameStart> {
  using PuzzleSceneState::PuzzleSceneState;

  void Reason() override {
    if (mOwner->IsSceneIdle()) TransitionTo(Prepare);
  }
};

struct MK_PuzzleSceneStatePrepare final : PuzzleSceneState<Prepare> {
  using PuzzleSceneState::PuzzleSceneState;

  // Done in Act, which runs after Reason in the same update. If the game is already running when
  // GameStart ends, Prepare is passed without costing a frame.
  void Act() override {
    if (IsRunning()) TransitionTo(Idle);
  }
};

/// The board waits for the player.
struct MK_PuzzleSceneStateIdle final : PuzzleSceneState<Idle> {
  using PuzzleSceneState::PuzzleSceneState;

  void DoBeforeEntering() override {
    MK_PuzzleGameMain::GameStatistics()->ResetPuzzleInfo();
    // Just the mark of an automatic fall is dropped. A click of the player that came in during the
    // last move stays, and can start the next one in Reason.
    if (mOwner->PlayerClicked == Click::AutoFall) mOwner->PlayerClicked = Click::None;
    MK_WindAlongDropPathEffect::SetWindEndTime();
    Raise(GameIdleEvent());
    Raise(GameTutorialIdleEvent());
  }

  void Reason() override {
    // Both conditions are needed: a click that moved nothing starts no move, and motion without a
    // click does not either.
    if (!mOwner->IsSceneIdle() && mOwner->PlayerClicked != Click::None) return TransitionTo(Puzzling);
    if (!IsRunning()) return;
    mOwner->UpdateIndicates();
    mOwner->CheckReplace();
  }

  void Act() override {
    // Waiting for rest lets the effects of the last move count before the level can be declared
    // lost.
    if (!IsRunning() || !mOwner->IsSceneIdle()) return;
    mOwner->TryEndGame();
    MK_WindAlongDropPathEffect::PlayWindEffect(mOwner);
  }
};

/// A move plays out. It is over when the board has rested, or when the player makes the next.
class MK_PuzzleSceneStatePuzzling final : public PuzzleSceneState<Puzzling>, public Tracked {
 public:
  using PuzzleSceneState::PuzzleSceneState;

  void DoBeforeEntering() override {
    // Listens just while a move plays. The matching release on leaving matters, because no other
    // state leads to EndTurn and a late event would ask for a transition that is refused.
    Listen<GameClickTorvikEvent>(this, [this](const auto&) { TransitionTo(EndTurn); });
    mIdleTurnCounter = 0;
    // The click is taken and cleared in one step, so a click that Reason finds later is a new one.
    // Puzzle gives true here, AutoFall gives false.
    _isTriggerByPlayer = std::exchange(mOwner->PlayerClicked, Click::None) == Click::Puzzle;
  }

  void DoBeforeLeaving() override { DisownCallbacks(); }

  void Reason() override {
    // A new move ends this one without waiting for rest. The click is left in place, so that Idle
    // can pick it up after the turn has ended.
    if (mOwner->PlayerClicked == Click::Puzzle) return TransitionTo(EndTurn);
    // One busy frame starts the count again: idle, busy, idle, idle counts 1, 0, 1, 2 and ends the
    // move at the fourth frame.
    mIdleTurnCounter = mOwner->IsSceneIdle() ? mIdleTurnCounter + 1 : 0;
    if (mIdleTurnCounter >= IDLE_COUNT) TransitionTo(_isTriggerByPlayer ? EndTurn : Idle);
  }

 private:
  /// A node that lands looks for its match a frame later, so one idle frame proves nothing.
  static constexpr int IDLE_COUNT = 2;

  int mIdleTurnCounter = 0;
  bool _isTriggerByPlayer = false;
};

struct MK_PuzzleSceneStateEndTurn final : PuzzleSceneState<EndTurn> {
  using PuzzleSceneState::PuzzleSceneState;

  void DoBeforeEntering() override {
    mOwner->ResetTriggers();
    mOwner->OnEndTurn();
    // OnEndTurn may have moved the machine on, for instance to Locked when a goal is reached.
    // Going to Expanding is then no longer right, so the state is checked again.
    if (mOwner->FSM->IsInState(EndTurn)) TransitionTo(Expanding);
  }
};

/// Foam and spreading ice take their turn.
struct MK_PuzzleSceneStateExpanding final : PuzzleSceneState<Expanding> {
  using PuzzleSceneState::PuzzleSceneState;

  void DoBeforeEntering() override {
    if (mOwner->CheckExpanding()) mOwner->UpdateExpanding();
  }
  // Leaves at the first Reason after entering, whether or not the growth is still moving.
  void Reason() override { TransitionTo(Idle); }
};

struct MK_PuzzleSceneStateStartTurn final : PuzzleSceneState<StartTurn> {
  using PuzzleSceneState::PuzzleSceneState;

  void DoBeforeEntering() override {
    MK_PuzzleGameMain::GameStatistics()->ResetTurnInfo();
    // The round is counted before UpdateNewTurn, so code called from there sees the new number.
    ++MK_PuzzleGameMain::Instance()->Level->PlayerRoundCounter;
    mOwner->UpdateNewTurn();
  }
  void Reason() override {
    if (mOwner->IsSceneIdle()) TransitionTo(Idle);
  }
};

using MK_PuzzleSceneStateLocked = PuzzleSceneState<Locked>;

/// Besides these, every other state leads to `Locked`.
constexpr std::pair<SceneStateId, SceneStateId> kTransitions[] = {
    {GameStart, Prepare}, {Prepare, Idle},     {Idle, Puzzling}, {Expanding, Puzzling},
    {Expanding, Idle},    {Puzzling, EndTurn}, {Puzzling, Idle}, {Puzzling, StartTurn},
    {EndTurn, Expanding}, {StartTurn, Idle},   {Locked, Idle},
};

}  // namespace

MK_PuzzleSceneFSM::MK_PuzzleSceneFSM(MK_PuzzleSceneInstance* owner) {
  AddState(std::make_unique<MK_PuzzleSceneStateGameStart>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStatePrepare>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStateIdle>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStateExpanding>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStatePuzzling>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStateStartTurn>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStateEndTurn>(owner));
  AddState(std::make_unique<MK_PuzzleSceneStateLocked>(owner));
  for (const auto& [from, to] : kTransitions) AddTransition(static_cast<int>(from), static_cast<int>(to));
  // Locked is not in this list, so locking twice is refused. Code that starts a lock should check
  // for the state first.
  for (const SceneStateId from : {GameStart, Prepare, Idle, Expanding, Puzzling, StartTurn, EndTurn}) {
    AddTransition(static_cast<int>(from), static_cast<int>(Locked));
  }
}

// Calls the hook by hand, because no transition leads into the first state. Stop does the same for
// leaving, which also releases the listener of a move in progress.
void MK_PuzzleSceneFSM::Init() { CurrentState()->DoBeforeEntering(); }
void MK_PuzzleSceneFSM::Stop() { CurrentState()->DoBeforeLeaving(); }

void MK_PuzzleSceneFSM::Update() {
  // Reason may change the state, and Act then runs on the new one in the same update.
  CurrentState()->Reason();
  CurrentState()->Act();
}

void MK_PuzzleSceneFSM::TransitionTo(StateUniqueId targetState) {
  PerformTransition(FSMTransition(static_cast<int>(targetState)));
}
// Compares for equality, unlike the node machine with its bit sets. These ids are plain numbers:
// Idle is 1001 and Expanding 1005, and as 1001 & ~1005 is 0, a bit test would take Expanding for
// Idle.
bool MK_PuzzleSceneFSM::IsInState(StateUniqueId id) const { return CurrentStateID() == static_cast<int>(id); }

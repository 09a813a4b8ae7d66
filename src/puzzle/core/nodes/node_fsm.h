#pragma once

#include <string>

#include "foundation/state_machine.h"
#include "puzzle/core/types.h"

class MK_GamePuzzleNodeFSMState;
class PuzzleNodeState;

/// What a node is doing, which decides what may be done to it.
class MK_PuzzleNodeFSM final : public FSMSystem {
 public:
  /// Bit sets, so that one state can count as another: `PreSetInScene` is also `Idle`.
  enum class StateUniqueId {
    None = 0,
    Init = 1,
    Idle = 2,
    PreSetInScene = 6,
    Dropping = 8,
    DroppingOut = 16,
    Popping = 32,
    Dead = 64,
    Locked = 128,
    Unlocked = 256,
  };
  REFLECT_NESTED_ENUM(StateUniqueId, None, Init, Idle, PreSetInScene, Dropping, DroppingOut, Popping, Dead,
                      Locked, Unlocked)

  explicit MK_PuzzleNodeFSM(MK_PuzzleNodeInstance* owner);

  void Update();
  bool IsInState(StateUniqueId id) const { return (static_cast<int>(id) & ~CurrentStateID()) == 0; }
  /// False, with an error in the log, when the current state does not lead there.
  bool TransitionTo(StateUniqueId state);
  /// Taken at the next update.
  void PendingTransitionTo(StateUniqueId state) { _pendingTrans = state; }

  bool DoIdle() { return TransitionTo(StateUniqueId::Idle); }
  bool DoDropping() { return TransitionTo(StateUniqueId::Dropping); }
  bool DoPop() { return TransitionTo(StateUniqueId::Popping); }
  bool DoLock() { return TransitionTo(StateUniqueId::Locked); }
  bool DoDropOut() { return TransitionTo(StateUniqueId::DroppingOut); }
  /// Does nothing to a popping node, which dies when its pop is over.
  bool DoDie();
  bool DoUnLock() { return IsInState(StateUniqueId::Locked) && TransitionTo(StateUniqueId::Unlocked); }

 private:
  StateUniqueId _pendingTrans = StateUniqueId::None;
};
using NodeStateId = MK_PuzzleNodeFSM::StateUniqueId;

/// The base of a node's states. It passes each hook on to a twin state that works on the node's view.
class PuzzleNodeState : public FSMState {
 public:
  /// Without a twin, the view has nothing to do in this state.
  PuzzleNodeState(MK_PuzzleNodeInstance* owner, NodeStateId id,
                  MK_GamePuzzleNodeFSMState* gameState = nullptr);

  int GetUniqueId() const override { return static_cast<int>(id_); }
  std::string ToString() const override;
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override;
  void Act() override;
  virtual void Reset();

 protected:
  MK_PuzzleNodeFSM* mFSM() const;

  MK_PuzzleNodeInstance* const mOwner;
  MK_GamePuzzleNodeFSMState* const mGameNodeState;

 private:
  NodeStateId id_;
};

#pragma once

#include "foundation/state_machine.h"
#include "puzzle/core/types.h"

/// The turn: whether the board waits for the player, plays a move out, or is held while the level moves on.
class MK_PuzzleSceneFSM final : public FSMSystem {
 public:
  enum class StateUniqueId {
    Idle = 1001,
    GameStart,
    ResetPuzzle,
    Prepare,
    Expanding,
    Puzzling,
    StartTurn,
    EndTurn,
    Locked
  };

  explicit MK_PuzzleSceneFSM(MK_PuzzleSceneInstance* owner);

  /// Enters the first state.
  void Init();
  /// Leaves the current state, for good.
  void Stop();
  void Update();
  void TransitionTo(StateUniqueId targetState);
  bool IsInState(StateUniqueId id) const;
};
using SceneStateId = MK_PuzzleSceneFSM::StateUniqueId;

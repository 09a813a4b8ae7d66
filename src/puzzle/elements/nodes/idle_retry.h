#pragma once

#include "engine/scene/routine.h"
#include "puzzle/core/types.h"

class MK_PuzzlePoppingMethod;

/// For a node that has found no room for what it throws: it hits itself again once the board is at rest and
/// has room. It does not hit blindly, since a board with a hit in every other frame would never count as
/// settled.
class IdleRetry {
 public:
  /// Replaces a wait that is under way. The wait ends once the board is idle and either the node has room
  /// for its hit or it has left its cell, which needs no hit.
  void StartWaitingCoroutine(MK_PuzzleNodeInstance* node);
  /// Whether there was a wait to stop.
  bool StopWaitingCoroutine();

  /// Whether the hit is one that the node has dealt itself.
  static bool IsRetry(const MK_PuzzlePoppingMethod* method, const MK_PuzzleNodeInstance* node);

 protected:
  ~IdleRetry() = default;
  virtual bool HasRoom() = 0;

 private:
  Routine crWaitForAllIdle(MK_PuzzleNodeInstance* node);

  std::optional<RoutineHandle> _waitingCoroutine;
};

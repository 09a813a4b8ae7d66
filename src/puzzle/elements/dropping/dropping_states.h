#pragma once

#include "puzzle/core/nodes/node_fsm.h"

class MK_GamePuzzleNodeFSMDropping;

/// A falling node. It belongs to the cell that it is heading for; in that cell's middle it hops on to
/// whichever cell has claimed it, or lands.
class MK_PuzzleNodeStateDropping final : public PuzzleNodeState {
 public:
  explicit MK_PuzzleNodeStateDropping(MK_PuzzleNodeInstance* owner);

  void Act() override;
  void DoBeforeLeaving() override;

 private:
  MK_GamePuzzleNodeFSMDropping* Motion() const;
  bool CanHop() const;
  void Hop();
  void Move(float distance);
  void DoIdle();

  /// The two ends of the teleport that it is crossing.
  MK_PuzzleBlockInstance* _teleFromBlock = nullptr;
  MK_PuzzleBlockInstance* _teleToBlock = nullptr;
};

/// A node that leaves the board, popped or collected. If a target wants it, it flies there first.
class MK_PuzzleNodeStateDroppingOut final : public PuzzleNodeState {
 public:
  explicit MK_PuzzleNodeStateDroppingOut(MK_PuzzleNodeInstance* owner)
      : PuzzleNodeState(owner, NodeStateId::DroppingOut) {}

  void DoBeforeEntering() override;

 private:
  bool SkipsFlight() const;
};

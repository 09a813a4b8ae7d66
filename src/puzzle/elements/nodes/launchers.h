#pragma once

#include <algorithm>

#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/nodes/idle_retry.h"

// The nodes that, when worn down, throw drops onto other pieces.

/// A node that is never destroyed: out of hit points, it throws and reloads.
class ReloadingNode : public MK_PuzzleNodeBasic {
 public:
  using MK_PuzzleNodeBasic::MK_PuzzleNodeBasic;

  void PopScene(MK_PuzzlePoppingMethod* popMethod) override;
  bool CanSwitch() const override { return false; }

 protected:
  /// Takes an accepted hit. True when no hit point is left.
  bool WearDown(MK_PuzzlePoppingMethod* popMethod);
};

/// Throws the level's number of water drops onto buttons. With too few buttons, it waits for more.
class MK_PuzzleNodeLauncher final : public ReloadingNode, private IdleRetry {
 public:
  MK_PuzzleNodeLauncher(MK_NodeKey* key, MK_PuzzleBlockInstance* block);

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;

 private:
  NodeList FindTargets() const;
  bool HasRoom() override { return std::ssize(FindTargets()) == _launchCount; }

  const int _launchCount;
};

/// Throws one water drop onto a cell, for as long as the region asks for more.
class MK_PuzzleNodeLauncher2 final : public ReloadingNode {
 public:
  using ReloadingNode::ReloadingNode;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;

 private:
  BlockList GetTargets() const;

  const MK_PopableElementConfig _waterDropConfig{PopableElementType::WaterDrop2, 1};
};

/// Only matches of its colour hit it, and it splashes that colour about as it goes. One without a colour
/// takes that of its first hit.
class MK_PuzzleNodePaint final : public MK_PuzzleNodeInstance {
 public:
  using MK_PuzzleNodeInstance::MK_PuzzleNodeInstance;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;

 private:
  static constexpr int _launchCount = 3;

  void TakeColour(MK_PuzzlePoppingMethod* popMethod);
};

/// The mystery box. Its last hit point goes only when each entry of its cell's drop set has a button to land
/// on.
class MK_PuzzleNodeRazidazeBox : public MK_PuzzleNodeInstance, private IdleRetry {
 public:
  using MK_PuzzleNodeInstance::MK_PuzzleNodeInstance;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  virtual bool IsHard() const { return false; }

 private:
  PopedResult TryToOpen(MK_PuzzlePoppingMethod* popMethod, bool forcePop);
  int DropCount() const;
  NodeList FindTargets() const;
  /// A jupiter waits for the next move once the board's jupiters have thrown enough in this one.
  bool MayThrow() const;
  bool HasRoom() override;

  /// A jupiter of no hit points would pop for good at its first throw, though it never leaves the board: it
  /// throws at every hit, as one of 1 does.
  const int _baseHp = std::max(_HitPoint, 1);
  /// The moves played out when a jupiter that had waited for nodes to throw onto last threw, once the board
  /// had rested. What it throws then can set off matches that leave it waiting again, and so round without
  /// end (its colour thrown onto the few nodes of another among that colour): the board would never rest for
  /// the next move. So it throws so once a move, and after that waits for the next.
  int _thrownOnceIdle = -1;
};

/// A mystery box that fills up again.
class MK_PuzzleNodeJupiter final : public MK_PuzzleNodeRazidazeBox {
 public:
  using MK_PuzzleNodeRazidazeBox::MK_PuzzleNodeRazidazeBox;

  bool IsHard() const override { return true; }
};

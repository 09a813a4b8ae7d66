#pragma once

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/nodes/idle_retry.h"

/// A piece that covers several cells. It is no cell's node: each cell holds a part, which passes its hits on
/// to the one pool of hit points here. `StayingBlock` is the first cell.
class MultiCellNode : public MK_PuzzleNodeInstance {
 public:
  /// Builds an owner, with its view, for each group of cells that hold a `part`.
  static void Generate(BlockEnumerator blocks, NodeType part, NodeType owner);

  /// Each of `subBlocks` must hold a part. The pool is the sum of their shares.
  MultiCellNode(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList& subBlocks);

  void SetStayingBlock(MK_PuzzleBlockInstance* block) { StayingBlock = block; }
  /// Centres the view on the cells.
  virtual void AdjustGameNodePosition();
  /// A part has lowered the pool, or been hit with the pool empty while the piece was still whole.
  void OnHpChange(MK_PuzzlePoppingMethod* popMethod);
  /// It has not begun to pop or leave the board.
  bool IsWhole() const {
    return !IsInState(NodeStateId::Popping) && !IsInState(NodeStateId::DroppingOut) &&
           !IsInState(NodeStateId::Dead);
  }

  using MK_PuzzleNodeInstance::CanPop;
  /// Says yes to a group only once, however many cells it reaches.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
  void Die() override;

 protected:
  /// The last hit point has just been taken, and no more than that.
  virtual void TryToGeneratePopStuff() {}
  bool HasRested(const MK_PuzzlePoppingMethod* popMethod) const;

  NodeList _mSubNodes;

 private:
  mutable int _lastClickTorvikPopGroupId = -1;
};

/// One cell of a `MultiCellNode`. Its hit points are the owner's pool.
class MultiCellPart : public MK_PuzzleNodeInstance {
 public:
  using MK_PuzzleNodeInstance::MK_PuzzleNodeInstance;

  void SetOwner(MultiCellNode* owner) { _mOwner = owner; }
  /// What it brought to the pool, less the hits taken through it.
  int GetSubHitPoint() const { return _HitPoint; }

  int HitPoint() const override { return _mOwner ? _mOwner->HitPoint() : _HitPoint; }
  void SetHitPoint(int value) override;
  InfluenceParam Influence(const InfluenceParam& param) override { return _mOwner->Influence(param); }
  void PopScene(MK_PuzzlePoppingMethod*) override {}
  bool IsSubNode() const override { return true; }

 protected:
  /// Takes the hit as any node does. If that lowers the pool, calls `OnPointsLost` and then tells the owner.
  PopedResult TakeHit(MK_PuzzlePoppingMethod* popMethod, bool forcePop);
  virtual void OnPointsLost(int /*points*/) {}

  MultiCellNode* _mOwner = nullptr;
};

/// An owner that throws something as it pops, and so keeps its last hit point until there is room for that.
class MK_PuzzleCombinedNode : public MultiCellNode, public IdleRetry {
 public:
  using MultiCellNode::MultiCellNode;

  /// Chooses where the throw will land. False when there is no room.
  virtual bool TryToSetPopStuff() { return false; }
  NodeList GetSiblingNodes() const override { return _mSubNodes; }

 private:
  bool HasRoom() final { return TryToSetPopStuff(); }
};

/// A cell of an `MK_PuzzleCombinedNode`.
class MK_PuzzleSubNode : public MultiCellPart {
 public:
  using MultiCellPart::CanPop;
  using MultiCellPart::MultiCellPart;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
  NodeList GetSiblingNodes() const override { return _mOwner->GetSiblingNodes(); }

 private:
  void OnPointsLost(int points) override;
};

/// Gives up one slice, for its target, for each cell of it that a hit reaches.
class MK_PuzzleNodeSnowMan final : public MultiCellNode {
 public:
  using MultiCellNode::CanPop;
  using MultiCellNode::MultiCellNode;

  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
};

class MK_PuzzleSubSnowMan final : public MultiCellPart {
 public:
  using MultiCellPart::CanPop;
  using MultiCellPart::MultiCellPart;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool) override {
    return TakeHit(popMethod, false);
  }
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;

 private:
  void OnPointsLost(int points) override;
};

/// Has the hit points of its first cell alone, and counts once, when it breaks.
class MK_PuzzleNodeBoulder final : public MultiCellNode {
 public:
  MK_PuzzleNodeBoulder(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList& subBlocks);

  /// Its template is drawn from the first cell.
  void AdjustGameNodePosition() override {}
  void Die() override;
};

class MK_PuzzleSubBoulder final : public MultiCellPart {
 public:
  using MultiCellPart::CanPop;
  using MultiCellPart::MultiCellPart;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool) override {
    return TakeHit(popMethod, false);
  }
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
};

/// Builds a board's snowmen and boulders as the level starts.
class MK_PuzzleSnowManGenerator {
 public:
  /// Goes on to the boulders.
  static void GenerateSnowMan(BlockEnumerator blocks);
  static void GenerateBoulder(BlockEnumerator blocks);
};

#pragma once

#include <functional>
#include <map>

#include "puzzle/elements/block_group.h"
#include "puzzle/elements/nodes/multi_cell.h"

/// Popcorn comes in three stages: a box of four cells throws two bars of two, and each bar three pieces.
/// This finds the cells that they land on, and flies them there.
class MK_PopCornManager {
 public:
  using Groups = std::vector<PuzzleBlockGroup>;

  explicit MK_PopCornManager(MK_PuzzleBoard* owner) : _owner(owner) {}

  /// Builds the boxes as the level starts.
  static void GeneratePopCorn(BlockEnumerator blocks);

  // The best landing places, drawn at random among equals. Empty when there are too few.
  BlockList FindPositionForPCornPiece(int total) const;
  Groups FindPositionForPCornBar() const;

  void GenerateCornBar(const NodeList& subNodes, const Groups& groups) const;
  void GenerateCornPieces(const MK_PuzzleNodeInstance* bar, const BlockList& blocks) const;

 private:
  using ScorePanel = std::map<const MK_PuzzleBlockInstance*, int>;
  /// By falling score.
  template <class T>
  using Buckets = std::map<int, std::vector<T>, std::greater<>>;

  ScorePanel GeneratePCornScorePanel() const;
  static void TryToAddBlockInstance(MK_PuzzleBlockInstance* block, Buckets<MK_PuzzleBlockInstance*>& buckets,
                                    const ScorePanel& scores);
  static void TryToAddBlockGroup(MK_PuzzleBlockInstance* first, MK_PuzzleBlockInstance* second,
                                 Buckets<PuzzleBlockGroup>& buckets, const ScorePanel& scores, PuzzleDir dir);
  static Groups TryToFindBlockGroupPair(const Groups& groups);
  static bool CheckBlockGroupNotCollide(const PuzzleBlockGroup& first, const PuzzleBlockGroup& second);
  /// A view without a node, above the board's nodes.
  MK_GamePuzzleNode* SpawnFlyer(NodeType type, Vec3 from) const;

  MK_PuzzleBoard* const _owner;
};

class MK_PuzzleNodePCornBox final : public MK_PuzzleCombinedNode {
 public:
  using MK_PuzzleCombinedNode::MK_PuzzleCombinedNode;

  bool TryToSetPopStuff() override;

 private:
  void TryToGeneratePopStuff() override;

  MK_PopCornManager::Groups _blockGroups;
};

class MK_PuzzleNodePCornBar final : public MK_PuzzleCombinedNode {
 public:
  static constexpr int CORN_PIECE_COUNT = 3;

  using MK_PuzzleCombinedNode::MK_PuzzleCombinedNode;

  bool TryToSetPopStuff() override;

 private:
  void TryToGeneratePopStuff() override;

  BlockList _blockInstances;
};

using MK_PuzzleSubPCornBox = MK_PuzzleSubNode;
using MK_PuzzleSubPCornBar = MK_PuzzleSubNode;

/// It cannot be hit in the turn in which it lands, unless a power was used.
class MK_PuzzleNodePCornPiece final : public MK_PuzzleNodeBasic {
 public:
  using MK_PuzzleNodeBasic::CanPop;
  using MK_PuzzleNodeBasic::MK_PuzzleNodeBasic;

  void OnEndTurn() override { _bCanPop = true; }
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;

 private:
  mutable bool _bCanPop = false;
};

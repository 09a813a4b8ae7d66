#pragma once

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/core/nodes/node.h"

class MK_GamePuzzleNodeFoam;

/// Foam and hard foam.
class MK_PuzzleNodeFoam final : public MK_PuzzleNodeInstance {
 public:
  using MK_PuzzleNodeInstance::MK_PuzzleNodeInstance;

  void BindSceneNode(MK_GamePuzzleNode* view) override;
  void InitWithoutAnim() const;
  void PlayInitAnim(PuzzleDir dir) const;

 private:
  Ref<MK_GamePuzzleNodeFoam> _gameFoamNode;
};

/// Spreads a board's foam by one cell after each turn in which it lost none. It is given all the board's
/// cells.
class MK_ActiveFoamNodeManager {
 public:
  void Init(BlockEnumerator blocks);
  /// For a new region.
  void ResetCurrentFoam(BlockEnumerator blocks);
  /// At the end of a turn: whether the foam may spread.
  bool UpdateInfo(BlockEnumerator blocks);
  /// Null when it is shut in.
  MK_PuzzleBlockInstance* ChooseExpandPos(BlockEnumerator blocks) const;
  void ExpandFoam(MK_PuzzleBlockInstance* block);

 private:
  static inline const MK_NodeInitProp FOAM_KEY{NodeType::Foam, NodeValue::None};

  static MK_PuzzleBlockInstance* ChooseExpandPosForNormalBlock(const BlockList& blocks);
  static MK_PuzzleBlockInstance* ChooseExpandPosForItemBlock(const BlockList& blocks);

  /// None in a region that began without foam.
  std::optional<BlockList> _currentFoamBlocks;
};

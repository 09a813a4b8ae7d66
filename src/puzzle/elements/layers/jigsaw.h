#pragma once

#include <map>
#include <vector>

#include "puzzle/elements/layer.h"

/// Seals a cell, until every cell with the same jigsaw id has received a piece.
class MK_PuzzleStateJigsawBoard final : public MK_BlockPuzzleState {
 public:
  MK_PuzzleStateJigsawBoard(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  /// Whether `other`, which may be null, is sealed by the same jigsaw.
  bool IsJoinedTo(const MK_PuzzleBlockInstance* other) const;
  MK_PuzzleBlockInstance* Cell() const { return _Owner; }

  PopableElementType PopableType() const override { return PopableElementType::JigsawBoard; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;
  void OnKill() override;

  bool CanDrop() const override { return false; }
  bool CanSwitch() const override { return false; }
  bool CanChangeKey() const override { return false; }
  bool CanMatch() const override { return false; }

 private:
  void RefreshPan();
};

/// Fills a board's jigsaws with the pieces that are popped, the lowest id first, and lifts the full ones.
class MK_JigsawBoardManager {
 public:
  void ClearAll();
  /// Ignores other kinds of layer.
  void AddState(const MK_PuzzleState* state, MK_PuzzleBlockInstance* block);
  void SortIds();
  /// The cell has lost its layer, and waits for no piece any more.
  void RemoveState(MK_PuzzleBlockInstance* block);

  /// A piece flies in from that world position. One of the final pop completes nothing.
  void AddOnePiece(Vec3 position, bool isFinal);
  /// Whether a full jigsaw has yet to go.
  bool HavePendingPop() const { return _pendingPopCount > 0; }

 private:
  void Lift(int id);
  void Unseal(const BlockList& cells, SceneObject* display);

  // By jigsaw id: the cells that wait for a piece, and all cells.
  std::map<int, BlockList> _blockDic;
  std::map<int, BlockList> _blockTotalDic;
  std::vector<int> _blockKeyList;
  int _pendingPopCount = 0;
};

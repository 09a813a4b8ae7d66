#pragma once

#include <optional>

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/elements/layer.h"

/// Ice under the node that grows by one cell after each turn in which none of it was broken.
class MK_SpreadingIce final : public MK_BlockPuzzleState {
 public:
  MK_SpreadingIce(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::SpreadingIce; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  /// Ice that has just `grown` flows in before it joins its neighbours.
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool grown) override;
  void OnKill() override { RefreshPan(_Owner); }

 private:
  static void RefreshPan(MK_PuzzleBlockInstance* block);
};

/// Decides, at the end of each turn, whether and where a board's spreading ice grows.
class MK_SpreadingIceManager {
 public:
  void Init(BlockEnumerator blocks) { ResetCurrentSpreadingIce(blocks); }
  void ResetCurrentSpreadingIce(BlockEnumerator blocks);
  /// Counts the ice anew. True when none was broken since the last count.
  bool UpdateInfo(BlockEnumerator blocks);
  /// Null when it has nowhere to go.
  MK_PuzzleBlockInstance* ChooseExpandPos(BlockEnumerator blocks) const;
  void ExpandSpreadingIce(MK_PuzzleBlockInstance* block);

 private:
  /// None on a board that started without any.
  std::optional<BlockList> _currentSpreadingIceBlocks;
};

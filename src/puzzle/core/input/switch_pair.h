#pragma once

#include <array>

#include "foundation/pools/object_pools.h"
#include "puzzle/core/types.h"

/// One swap, from the moment both cells are locked. It moves the two nodes, and then either pops what they
/// set off and spends the move, or sends them back. The input manager keeps a pool of them: a pair is used
/// from `InitPairNodes` until its last animation has called back.
class MK_GameSwitchPairNodes : public ISimplePoolItem {
 public:
  void InitPairNodes(MK_PuzzleBlockInstance* src, MK_PuzzleBlockInstance* dst, bool isUsingGlove);

  /// Whether swaps need neither be between neighbours nor make a match.
  static bool IsFreeSwitchOn();

  void DoSwitch();
  /// Whether the swap moves a node into or out of that cell.
  bool Moves(const MK_PuzzleBlockInstance* cell) const { return cell == _srcBlock || cell == _dstBlock; }

 private:
  using Step = void (MK_GameSwitchPairNodes::*)();

  std::array<MK_PuzzleBlockInstance*, 2> Cells() const { return {_srcBlock, _dstBlock}; }
  /// Plays an effect in place of the nodes' moves, if the pair has one.
  bool PlayMergeInstead();
  /// The first cell's node passes in front of the second's.
  void MoveNodes(MK_PuzzleBlockInstance* front, Vec3 frontMove, MK_PuzzleBlockInstance* back, Vec3 backMove,
                 Step then);
  void LiftNodes() const;
  void HideNodes() const;

  void CheckPop();
  bool TryPop(bool exchanged);
  void DoSwitchNodesFail();
  void DoAfterSwitchFail();
  /// Back to the pool, once no animation is pending. It keeps its cells until it is taken again.
  void ResetState();

  MK_PuzzleBlockInstance* _srcBlock = nullptr;
  /// It may be empty.
  MK_PuzzleBlockInstance* _dstBlock = nullptr;
  /// The animations that have not called back yet.
  int _switchAniCount = 0;
  bool _isUsingGlove = false;
};

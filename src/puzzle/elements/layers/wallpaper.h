#pragma once

#include <map>
#include <set>
#include <string>

#include "puzzle/elements/layer.h"

class MK_GameStateWallPaperSkeletal;
class MK_PuzzlePopGroupPlane;

/// Covers a cell and shields all of it. A hit does no damage, but may start a peel along the strip.
class MK_PuzzleStateWallPaper final : public MK_BlockPuzzleState {
 public:
  MK_PuzzleStateWallPaper(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::WallPaper; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;
  void OnKill() override { RefreshPan(_Owner); }

  bool CanPopByNeighbour(MK_PuzzlePoppingMethod* popMethod) const override;
  bool CanSwitch() const override { return false; }
  bool CanMatch() const override { return false; }

 private:
  static void RefreshPan(MK_PuzzleBlockInstance* block);
  /// A square of four covered cells gets a joint.
  static void Reset(MK_PuzzleBlockInstance* anchor, const std::string& name);
  /// Starts a peel on this cell, even in the middle of a strip.
  void CreateWallPaperPopGroupWithDelay(PuzzleDir dir);
  void SpreadToNeighbor(PuzzleDir dir);
  void SpreadAllWays();
  void SpreadCargo(const MK_PuzzlePopGroupPlane& plane);
  void PeelAwayFromHit(const MK_PuzzlePoppingMethod* popMethod);
  MK_GameStateWallPaperSkeletal* View() const;
};

/// Knows which cells of a board are covered, which are being peeled, and which a running peel has claimed.
class MK_WallPaperManager {
 public:
  enum class WallPaperStatu { None, Exist, Poping };
  using Cell = const MK_PuzzleBlockInstance*;

  void AddWallPaper(Cell block);
  /// A peel starts, and claims the strip ahead of it.
  void Pop(Cell block, PuzzleDir dir);
  /// The cell's paper comes off.
  void Pop(Cell block);

  /// Whether a peel may start here. Unless `skipOpposite`, only at the near end of a strip.
  bool CanPop(Cell block, PuzzleDir dir, bool skipOpposite) const;
  bool HasOpposite(Cell block, PuzzleDir dir) const;
  /// The length of the strip from this cell on.
  int GetCount(Cell block, PuzzleDir dir) const;
  /// The way in which a hit from `trigger` peels: `dir` if it has one, else away from the trigger.
  PuzzleDir GetPuzzleDir(Cell trigger, Cell block, PuzzleDir dir) const;

 private:
  /// None for null.
  WallPaperStatu StatusOf(Cell block) const;
  bool IsLocked(Cell block) const;

  // By cell index.
  std::map<int, WallPaperStatu> _wallPaperDic;
  std::set<int> _wallPaperLockedSet;
};

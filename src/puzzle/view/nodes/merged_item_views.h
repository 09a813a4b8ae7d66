#pragma once

#include "puzzle/match/pattern_group.h"
#include "puzzle/view/nodes/item_views.h"

class MK_GamePuzzleLineFX;
class MK_PuzzlePopGroup;

/// Two items swapped together. It goes off at once, so it never settles into the node layer.
class MK_GamePuzzleNodeItemMerged : public MK_GamePuzzleNodeItem {
 public:
  /// Gets the missile, or null when none could be shown.
  using MissileCallback = std::function<void(MK_GamePuzzleLineFX*)>;

  bool NeedSetRow() const override { return false; }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

 protected:
  /// `offset` is in cells.
  void LaunchMissileAfter(float seconds, FastVector2Int direction, FastVector2Int offset,
                          MissileCallback taker);
};

/// Two rockets.
class MK_GamePuzzleNodeItemMergeHV : public MK_GamePuzzleNodeItemMerged {
 public:
  std::string ItemName() const override { return "ItemLineLine"; }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void ShowTriggerItemPopEffect(MK_PuzzlePopGroup* group, FastVector2Int direction,
                                MissileCallback finishCallback);
};

/// A rocket and a bomb.
class MK_GamePuzzleNodeItemMergeLineArea : public MK_GamePuzzleNodeItemMerged {
 public:
  std::string ItemName() const override { return "ItemLineArea"; }
  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  /// `index` is the lane among the pattern's three.
  void OnMissileLaunch(MK_PuzzlePatternGroup::Pattern pattern, int index, MissileCallback finishCallBack);
  void OnPopHorizontal() {}
  void OnPopVertical() {}
  static int Cal(FastVector2Int v) { return v.x + v.y; }
};

/// Two bombs.
class MK_GamePuzzleNodeItemMergeAA : public MK_GamePuzzleNodeItemMerged {
 public:
  std::string ItemName() const override { return "ItemAreaArea"; }
  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<Animator> SkeletonAni;
  /// Seconds from its pop to the blast.
  float effectDelay = 2;

  REFLECT(MK_GamePuzzleNodeItemMergeAA, (MK_GamePuzzleNodeItemMerged), SkeletonAni, effectDelay)
};

/// Two balls of yarn.
class MK_GamePuzzleNodeItemMergeAll : public MK_GamePuzzleNodeItemMerged {
 public:
  std::string ItemName() const override { return "ItemFiveFive"; }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  float DelayToDie = 2;

  REFLECT(MK_GamePuzzleNodeItemMergeAll, (MK_GamePuzzleNodeItemMerged), DelayToDie)
};

/// A pinwheel that carries a rocket.
class MK_GamePuzzleNodeItemMergedLineCross : public MK_GamePuzzleNodeItemCross {
 public:
  bool NeedSetRow() const override { return false; }
};

/// A pinwheel that carries a bomb.
class MK_GamePuzzleNodeItemMergedAreaCross : public MK_GamePuzzleNodeItemCross {
 public:
  bool NeedSetRow() const override { return false; }
};

/// Two pinwheels, which become three.
class MK_GamePuzzleNodeItemMergedCrossCross : public MK_GamePuzzleNodeItemCross {
 public:
  static constexpr int PLANE_COUNT = 3;

  std::string ItemName() const override { return "ItemCrossCross"; }
  int PlaneCount() const override { return PLANE_COUNT; }
  bool NeedSetRow() const override { return false; }
  void PlayFlyPrepareSound() override {}
};

#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "puzzle/view/nodes/node_view.h"

class MK_PuzzleItemNodeInstance;

/// The base of the items' views. What an item does to the board is its model's business.
class MK_GamePuzzleNodeItem : public MK_GamePuzzleNode {
 public:
  /// The name of its timings in the eliminate configuration.
  virtual std::string ItemName() const = 0;
  MK_PuzzleItemNodeInstance* ItemNode() const;

  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void PauseNodeIdleEffect(bool bWithScale) override;
  void PlayNodeIdleEffect(bool bWithScale) override;

 protected:
  /// The merge growth, with `idle` held still until just after it.
  float GrowWithout(Animator* idle);

 private:
  void SetIdleSpeed(float speed);
};

/// A rocket that points along the row or the column that it clears.
class MK_GamePuzzleNodeItemLine1 : public MK_GamePuzzleNodeItem {
 public:
  std::string ItemName() const override { return "ItemLine"; }
  void UpdateImage();

  void OnUpdate() override;
  void Reset() override;
  void BeginDrop(float velocity) override;
  void DoFadeIn(float duration) override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<SceneObject> H;
  Ref<SceneObject> V;
  Ref<CanvasGroup> _CanvasGroup;

  REFLECT(MK_GamePuzzleNodeItemLine1, (MK_GamePuzzleNodeItem), H, V, _CanvasGroup)

 private:
  bool _isInGenerator = false;
};

/// The bomb. Its rig has the clips "bomb_idle" and "bomb".
class MK_GamePuzzleNodeItemArea : public MK_GamePuzzleNodeItem {
 public:
  static void ShowPopEffect(const MK_PuzzleBlockInstance* block);

  std::string ItemName() const override { return "ItemArea"; }
  void PlayPrepareBoom();

  void OnCreate() override;
  void Reset() override;
  float ShowAsMerge() override { return GrowWithout(_cachedAnimator); }
  void BeginDrop(float velocity) override;
  void DoFadeIn(float duration) override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void DoSwitchAnimationStart() override { PlayPrepareBoom(); }
  void DoDoubleClick(Done finishAction) override;

  /// Fades all the parts of the rig.
  Ref<CanvasGroup> SkeletalAniObj;
  Ref<Animator> _skeletalAni;

  REFLECT(MK_GamePuzzleNodeItemArea, (MK_GamePuzzleNodeItem), SkeletalAniObj, _skeletalAni)

 private:
  Ref<Animator> _cachedAnimator;
};

class MK_GamePlane;

/// The pinwheel, which spins up before its plane takes off.
class MK_GamePuzzleNodeItemCross : public MK_GamePuzzleNodeItem {
 public:
  static constexpr int PLANE_COUNT = 1;

  std::string ItemName() const override { return "ItemCross"; }
  virtual int PlaneCount() const { return PLANE_COUNT; }
  virtual void PlayFlyPrepareSound();
  void DoFlyPrepareEffect();

  void OnCreate() override;
  void Reset() override;
  float ShowAsMerge() override { return GrowWithout(_cachedAnimator); }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  /// Each carries an `MK_GamePlane`.
  std::vector<Ref<SceneObject>> items;

  REFLECT(MK_GamePuzzleNodeItemCross, (MK_GamePuzzleNodeItem), items)

 private:
  /// A plane, and where the template has it.
  struct Berth {
    MK_GamePlane* plane;
    Vec3 position;
    Vec3 rotation;
  };

  std::vector<Berth> _planes;
  Ref<Animator> _cachedAnimator;
};

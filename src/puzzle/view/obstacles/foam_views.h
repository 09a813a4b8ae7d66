#pragma once

#include "engine/anim/animator.h"
#include "puzzle/view/nodes/node_view.h"

/// Foam has no picture of its own: it keeps the joined tiles around its cell up to date.
class MK_GamePuzzleNodeFoam : public MK_GamePuzzleNode {
 public:
  void InitWithoutAnim();
  /// `dir` leads from the foam that it grew out of.
  void PlayInitAnim(PuzzleDir dir);

  const Fendl::Audio::FWEvent* GetClickEvent() const override { return nullptr; }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  /// Foam does not fly.
  void PlayNodeDropOutAnimation(Vec3) override;
  void Kill() override;

  /// How long the growth effect lasts, and how far into it the tiles appear.
  float _effectDuration = 0.27f;
  float _showFoamTime = 0.22f;

  REFLECT(MK_GamePuzzleNodeFoam, (MK_GamePuzzleNode), _effectDuration, _showFoamTime)

 private:
  void RefreshFoamPan() const;

  /// It outlasts the node's own hold on the cell.
  MK_PuzzleBlockInstance* _ownerBlock = nullptr;
};

/// A bar of soap in the foam.
class MK_GamePuzzleNodeHardFoam : public MK_GamePuzzleNodeFoam {
 public:
  void PlaySpreadAnim();
  void DoHurt(MK_PuzzlePoppingMethod*) override;

  Ref<Animator> _skeletonAni;

  REFLECT(MK_GamePuzzleNodeHardFoam, (MK_GamePuzzleNodeFoam), _skeletonAni)
};

/// The effect of foam welling into a cell.
class MK_GamePuzzleNodeFoamFX : public Component {
 public:
  void PlayEffect(PuzzleDir dir);

  /// Has the states "left", "right", "up" and "down".
  Ref<Animator> skeletonAni;

  REFLECT(MK_GamePuzzleNodeFoamFX, (), skeletonAni)
};

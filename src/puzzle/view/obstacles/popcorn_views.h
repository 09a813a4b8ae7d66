#pragma once

#include "engine/anim/animator.h"
#include "puzzle/view/nodes/node_view.h"

/// It steams harder as its hit points run out.
class MK_GamePuzzleNodePCornBox : public MK_GamePuzzleNode {
 public:
  void Reset() override;
  void DoHurt(MK_PuzzlePoppingMethod*) override;
  void DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) override;

  Ref<Animator> Anim;
  /// Shown at two hit points, and at one.
  Ref<SceneObject> IdleEffect1;
  Ref<SceneObject> IdleEffect2;

  REFLECT(MK_GamePuzzleNodePCornBox, (MK_GamePuzzleNode), Anim, IdleEffect1, IdleEffect2)

 private:
  void SetIdleEffect(int hp);
};

/// It flies to its cells before it has a node.
class MK_GamePuzzleNodePCornBar : public MK_GamePuzzleNode {
 public:
  /// Upright for `Up`, else flat. It also starts to draw above the board.
  void SetDirection(PuzzleDir dir);
  void StopFlying();
  void DoHurt(MK_PuzzlePoppingMethod*) override;
  void DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) override;

  Ref<Animator> VertAnim;
  Ref<Animator> HoriAnim;

  REFLECT(MK_GamePuzzleNodePCornBar, (MK_GamePuzzleNode), VertAnim, HoriAnim)

 private:
  static constexpr int _defaultSorting = 31;
  static constexpr int _flyingOrder = 119;

  /// The effect of the hit that leaves `index` hit points.
  std::string GetEffect(int index) const;

  PuzzleDir _dir = PuzzleDir::Right;
  Ref<Animator> _anim;
};

class MK_GamePuzzleNodePCornPiece : public MK_GamePuzzleNode {
 public:
  void Reset() override;
  void StartToFly();
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<Animator> Anim;

  REFLECT(MK_GamePuzzleNodePCornPiece, (MK_GamePuzzleNode), Anim)

 private:
  static constexpr int _defaultSorting = 32;
  static constexpr int _flyingOrder = 120;
};

#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "puzzle/view/layer_view.h"

// The views of layers whose look depends on other cells.

/// A drifting bubble, and the flow into a new cell. The ice itself is joined tiles.
class MK_GameStateSpreadingIce : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  void Pop(int left, Done popFinish) override;
  void OnDisable() override;

  /// Flows in from the neighbours that have ice.
  void ShowSpreadingEffect(const MK_PuzzleBlockInstance* block, Done cb);
  void SetShowImage();

  /// One is picked at random, but never the last of several.
  std::vector<const Sprite*> ShowImage;
  Ref<SceneObject> SpreadingEffect;
  /// Its trigger "single" flows in from below, and "corner" from below and the left.
  Ref<Animator> SpreadingAnim;

  REFLECT(MK_GameStateSpreadingIce, (MK_GamePuzzleState), ShowImage, SpreadingEffect, SpreadingAnim)

 private:
  static bool CheckIceOnDir(const MK_PuzzleBlockInstance* block, PuzzleDir dir);
  /// Most likely near the cell's edge, where the node does not hide it.
  static Vec3 GetNewPosition();
  Routine Drift();
};

/// One picture over all of a popsicle's cells. At scale 1 it stands over two.
class MK_GameStatePopsicle : public MK_GamePuzzleState {
 public:
  void AdjustTransform(const BlockList& bList);
  void Pop(int left, Done popFinish) override;

  Ref<Animator> PopsicleAni;
  /// The picture's, at the counter.
  Vec3 finalScale{0.5f, 0.5f, 1};
  Vec3 PositionOffset;
  /// The share of its cells that the picture fills.
  float ScaleOffset = 0.95f;

  REFLECT(MK_GameStatePopsicle, (MK_GamePuzzleState), PopsicleAni, finalScale, PositionOffset, ScaleOffset)

 private:
  static constexpr const char* POPSICLE_ROTATE_ANI_NAME = "binggun_zhuan";
  static constexpr const char* POPSICLE_IDLE_ANI_NAME = "binggun_idle";

  Vec3 GetCenterPostion(const BlockList& bList) const;
  Vec3 GetRotation(const BlockList& bList, float& scale);
  void DoScale(Vec3 scaleTo, float duration);
  Routine PlayPopAnimation(Vec3 target, Done popFinish);

  /// It lies on its side, and stands up before it flies.
  bool _shouldRotate = false;
};

/// The piece that fills one cell of a jigsaw, cut to fit its neighbours. The tray is joined tiles.
class MK_GameStateJigsawBoard : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  void Pop(int, Done) override { OnDead(); }

  /// The piece flies in from that world position. `onComplete` may be empty.
  void UpdateImage(Vec3 position, Done onComplete);
  /// Raises it over its surroundings. It must be under `cg`, with which it fades.
  void HighlightSortingOrder(CanvasGroup* cg);

  Ref<Animator> Anim;
  Ref<SceneObject> PieceImage;
  Ref<SceneObject> ShadowGroup;
  Ref<Image> Render;
  /// By the sides with a neighbour (left 1, up 2, right 4, down 8), plus 16 on a shaded cell.
  std::vector<const Sprite*> PieceSprites;
  Ref<Image> CornerTL;
  Ref<Image> CornerTR;
  Ref<Image> CornerBL;
  Ref<Image> CornerBR;
  /// For each of those corners: beside a neighbour, then free.
  std::vector<const Sprite*> CornerSprites;

  REFLECT(MK_GameStateJigsawBoard, (MK_GamePuzzleState), Anim, PieceImage, ShadowGroup, Render, PieceSprites,
          CornerTL, CornerTR, CornerBL, CornerBR, CornerSprites)

 private:
  void SetPieceOrder(int order);

  Ref<CanvasGroup> _cg;
};

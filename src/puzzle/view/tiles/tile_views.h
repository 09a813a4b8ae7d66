#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/tiles/joined_tiles.h"

/// A joined tile that shows one picture of a list. Each kind below knows the board layer where it belongs.
class MK_GameStatePan : public MK_GamePuzzleState, public MK_IGamePan {
 public:
  void ReSet(int index) override;
  void AddToTarget(MK_PuzzleBlockInstance*, int) override {}
  void RemoveFromTarget() override;

  std::vector<const Sprite*> PanSpriteList;

  REFLECT(MK_GameStatePan, (MK_GamePuzzleState), PanSpriteList)

 protected:
  void PlaceOnTop(const MK_PuzzleBlockInstance* anchor, std::string_view layer);
  void PlaceAtBottom(const MK_PuzzleBlockInstance* anchor, std::string_view layer);
};

class MK_GamePuzzleIcePan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GamePuzzleJellyPan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GamePuzzleWallPaperPan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GamePuzzleSpreadIcePan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GameStateGrass : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GamePuzzleFoamPan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GamePuzzleNoMaskPan : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
};

class MK_GameStateWallPaper : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;

  MK_PuzzleBlockInstance* _owner = nullptr;
};

/// A tile of a jigsaw board. Boards that touch draw in the order of their ids.
class MK_GamePuzzleJigsawPan : public MK_GameStatePan {
 public:
  void ReSet(int index) override;
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
  void OnUpdate() override;

  /// Raises it over its neighbours. From here on it fades with `cg`.
  void HighlightSortingOrder(CanvasGroup* cg);
  void SetColorAlpha(float alpha);

  Ref<Image> Render;
  int BaseOrder = 0;
  bool NeedSetSortingOrder = false;

  REFLECT(MK_GamePuzzleJigsawPan, (MK_GameStatePan), Render, BaseOrder, NeedSetSortingOrder)

 private:
  Ref<CanvasGroup> _cg;
};

/// A highlight that fades in and out.
class MK_IndicateEdge : public MK_GameStatePan {
 public:
  void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) override;
  void RemoveFromTarget() override;
};

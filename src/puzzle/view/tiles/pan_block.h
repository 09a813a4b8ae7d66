#pragma once

#include <vector>

#include "engine/anim/tween.h"
#include "foundation/component_ex.h"
#include "puzzle/core/types.h"

/// A cell's piece of the board's background, and the light that can shine on the cell.
class MK_GamePuzzlePanBlock : public ComponentEx {
 public:
  void Setup(MK_PuzzleBlockInstance* blockInstance);

  /// A flash.
  void DoHighlight();
  /// Stays lit until `DisableHighLight`.
  void DoHighLightInExchangeGlove();
  void DisableHighLight();

  /// May be empty.
  Ref<SceneObject> HighlightPrefab;
  Ref<Image> Edge;
  /// By splice index. Entries may be empty.
  std::vector<const Sprite*> spliceList;

  REFLECT(MK_GamePuzzlePanBlock, (), HighlightPrefab, Edge, spliceList)

 private:
  void SetupHighlightObject(MK_PuzzleBlockInstance* blockInstance);
  Tween Light(float seconds, const Curve& ease);

  Ref<Image> _highLight;
  Tween light_;
};

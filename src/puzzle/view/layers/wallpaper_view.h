#pragma once

#include "puzzle/view/layer_view.h"

// TODO(unbuilt)
class MK_GameStateWallPaperSkeletal : public MK_GamePuzzleState {
 public:
  void Dead() {}
};

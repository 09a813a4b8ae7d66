#pragma once

#include "puzzle/view/nodes/node_view.h"

/// A coloured button. The one that completes a match sounds it, higher for each match of the turn.
class MK_GamePuzzleNodeNormal : public MK_GamePuzzleNode {
 public:
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
};

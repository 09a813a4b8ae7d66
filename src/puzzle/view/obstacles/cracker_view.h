#pragma once

#include "puzzle/view/nodes/node_view.h"

// TODO(unbuilt)
class MK_GamePuzzleNodeCracker : public MK_GamePuzzleNode {
 public:
  void AddCrackerLine(SceneObject*) {}
};

#pragma once

#include <string>

#include "foundation/component_ex.h"
#include "puzzle/core/types.h"
#include "puzzle/view/tiles/pan_block.h"

class MK_GamePuzzleNode;

/// The view of a cell. It shades every other cell, and makes the views of the nodes that start there.
class MK_GamePuzzleBlock : public ComponentEx {
 public:
  /// Spawns the node's view, binds it and adds the layers of the key. Null when no pool has the template.
  MK_GamePuzzleNode* CreateGameNode(MK_PuzzleNodeInstance* node, const MK_NodeKey* key);
  static SceneObject* CreateGameNodeInternal(const std::string& name);
  static bool ShouldEnabledShadow(int x, int y) { return ((x ^ y) & 1) != 0; }

  /// Has the shade looked at again in the next frame.
  virtual void Reset() { mReseted = false; }
  virtual void DoReset();
  virtual void OnNewTurn() {}

  void OnUpdate() override;

  Ref<Image> Shadow;
  MK_PuzzleBlockInstance* BlockInstance = nullptr;
  Ref<MK_GamePuzzlePanBlock> PanBlock;

  REFLECT(MK_GamePuzzleBlock, (), Shadow)

 private:
  bool mReseted = false;
};

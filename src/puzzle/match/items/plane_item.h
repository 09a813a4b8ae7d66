#pragma once

#include <vector>

#include "puzzle/match/items/item_node.h"

class MK_PuzzlePopGroup;

/// Clears the cells around it, then sends planes. Merged with a line or an area item, its first plane carries
/// that.
class MK_PuzzleItemNodeWithCross : public MK_PuzzleItemNodeInstance {
 public:
  using MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance;

  void OnSceneNodePoped() override;

  int GetBasePlaneCount() const;
  /// Doubled by the boost.
  int GetPlaneCount() const;

 private:
  void LaunchPlane(int index, MK_PuzzleBlockInstance* targetBlock);
  std::vector<MK_PuzzlePopGroup*> SetCarryPopGroup(int index, MK_PuzzleBlockInstance* targetBlock,
                                                   const MK_PuzzlePoppingMethod* originPopMethod) const;
  static bool IsVerticle(const NodeList& sourceNodes);
};

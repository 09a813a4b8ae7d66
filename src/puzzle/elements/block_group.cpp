/*
 * Averages the cells' world positions; Members must not be empty, as its size is the divisor.
 */
#include "puzzle/elements/block_group.h"

#include "puzzle/core/board/block.h"
#include "puzzle/view/board/block_view.h"

Vec3 PuzzleBlockGroup::MiddlePosition() const {
  Vec3 sum(0);
  for (const MK_PuzzleBlockInstance* block : Members) sum += block->SceneBlock->Object()->Position();
  return sum / static_cast<float>(Members.size());
}

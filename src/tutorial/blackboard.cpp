/*
 * Tests a block's index against the list of cells a tutorial allows.
 */
#include "tutorial/blackboard.h"

#include "puzzle/core/board/block.h"

bool TutorialBlackBoard::IsBlockCanClick(const MK_PuzzleBlockInstance* block) {
  return _limitedBlocks->empty() || std::ranges::count(_limitedBlocks, block->Index) > 0;
}

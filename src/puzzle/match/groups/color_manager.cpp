/*
 * Counts the normal nodes of each colour on a board and picks the most common colour or a random
 * one. The pick stays marked until it is removed or the manager is reset, so the next pick
 * differs.
 */
#include "puzzle/match/groups/color_manager.h"

#include <algorithm>

#include "foundation/random.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"

void MK_PuzzlePopGroupColorManager::Reset() {
  Init();
  std::ranges::fill(_nodeCounts, 0);
}

NodeValue MK_PuzzlePopGroupColorManager::GetAllColorMaxNodeValue(const MK_PuzzleBlockInstance* block) {
  FreshNodeLists(block);
  // The first of equal counts wins: 3, 5, 5 gives colour 1. If all are zero, nothing is marked.
  const auto most = std::ranges::max_element(_nodeCounts);
  return Accept(*most) ? Mark(static_cast<int>(most - _nodeCounts.begin())) : NodeValue::None;
}

NodeValue MK_PuzzlePopGroupColorManager::GetAllColorRandNodeValue(const MK_PuzzleBlockInstance* block) {
  FreshNodeLists(block);
  const int color = SortAlgorithm::RandAccept(_nodeCounts, Accept);
  return color >= 0 ? Mark(color) : NodeValue::None;
}

void MK_PuzzlePopGroupColorManager::RemoveFromNodeValueList(NodeValue nodeValue) {
  const int color = static_cast<int>(nodeValue);
  if (color >= 0 && color < kColorCount) _popingValues[color] = false;
}

void MK_PuzzlePopGroupColorManager::FreshNodeLists(const MK_PuzzleBlockInstance* block) {
  std::ranges::fill(_nodeCounts, 0);
  for (const MK_PuzzleBlockInstance* cell : block->ParentBoard->GetActiveNormalBlocks()) {
    const int color = static_cast<int>(cell->StayingNode->Value);
    // A marked colour keeps a count of 0, which Accept refuses.
    if (color >= 0 && !_popingValues[color]) ++_nodeCounts[color];
  }
}

NodeValue MK_PuzzlePopGroupColorManager::Mark(int color) {
  _popingValues[color] = true;
  return static_cast<NodeValue>(color);
}

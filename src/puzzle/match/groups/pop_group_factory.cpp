/*
 * Turns a swap into the groups to pop by looking at what stands on the two cells. A single colour
 * clear is handled first, then two items, which merge; what is left is tried as a click match for
 * each node. The groups are only created here, and the caller has to pop them.
 */
#include "puzzle/match/groups/pop_group_factory.h"

#include "puzzle/core/board/block.h"
#include "puzzle/match/groups/click_groups.h"
#include "puzzle/match/groups/combination_groups.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/items/color_clear_item.h"

namespace {

using Groups = MK_PuzzlePopGroupFactory::Groups;

void AddClickMatch(Groups& groups, MK_PuzzleNodeInstance* node, MK_PuzzleBlockInstance* partner) {
  // An empty cell adds no group, so a node moved into an empty place is matched alone.
  if (node) groups.push_back(MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupClickTorvik>(node, partner));
}

Groups ColorClearWith(MK_PuzzleItemNodeAll* colorClear, MK_PuzzleBlockInstance* partner,
                      MK_PuzzleBlockInstance* dstBlock) {
  // A colour clear swapped with an empty cell sets off nothing.
  if (!partner->StayingNode) return {};
  // An item as partner is multiplied over the board. Any other node only lends its colour, and
  // dstBlock is then not used.
  if (partner->StayingNode->IsItemNode()) {
    return {MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupAllChanger>(colorClear, partner, dstBlock)};
  }
  return {MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupAllColor>(colorClear, partner)};
}

bool IsItem(const MK_PuzzleNodeInstance* node) { return node && node->IsItemNode(); }

}  // namespace

Groups MK_PuzzlePopGroupFactory::GetPopGroupForSwitchPair(MK_PuzzleBlockInstance* srcBlock,
                                                          MK_PuzzleBlockInstance* dstBlock) {
  MK_PuzzleNodeInstance* node1 = srcBlock->StayingNode;
  MK_PuzzleNodeInstance* node2 = dstBlock->StayingNode;
  auto* clear1 = dynamic_cast<MK_PuzzleItemNodeAll*>(node1);
  auto* clear2 = dynamic_cast<MK_PuzzleItemNodeAll*>(node2);
  // Exactly one side must be a colour clear. Two of them pass both tests by and go on to the item
  // check below.
  if (clear1 && !clear2) return ColorClearWith(clear1, dstBlock, dstBlock);
  // The partner is now the source cell, but the trigger stays the destination, whichever side held
  // the colour clear.
  if (clear2 && !clear1) return ColorClearWith(clear2, srcBlock, dstBlock);
  if (IsItem(node1) && IsItem(node2))
    return {MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupItemMerge>(node1, node2)};

  Groups groups;
  // Reached with at most one item in the pair. Each node is matched with the other's cell as its
  // partner.
  AddClickMatch(groups, node1, dstBlock);
  AddClickMatch(groups, node2, srcBlock);
  return groups;
}

Groups MK_PuzzlePopGroupFactory::GetPopGroupForFreeSwitchPair(MK_PuzzleBlockInstance* srcBlock,
                                                              MK_PuzzleBlockInstance* dstBlock) {
  Groups groups;
  // Each side is judged by itself, so a normal node swapped with an item can still match.
  if (!IsItem(srcBlock->StayingNode)) AddClickMatch(groups, srcBlock->StayingNode, dstBlock);
  if (!IsItem(dstBlock->StayingNode)) AddClickMatch(groups, dstBlock->StayingNode, srcBlock);
  return groups;
}

MK_PuzzlePopGroup* MK_PuzzlePopGroupFactory::CreatPuzzlePopGroup(MK_PuzzlePatternGroup::Pattern pattern,
                                                                 MK_PuzzleBlockInstance* blockInstance) {
  if (pattern != MK_PuzzlePatternGroup::Pattern::Area) return nullptr;
  return MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupItem>(
      "ItemArea", blockInstance, pattern, MK_PuzzlePatternGroup::Offset5, MK_PuzzlePatternGroup::RangeCross5);
}

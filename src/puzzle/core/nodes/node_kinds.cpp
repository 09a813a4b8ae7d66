/*
 * Holds a fixed table that ties each node type to the function that makes it, the name of its view
 * and the picture that a generator shows. The makers share one signature, so a caller can create
 * any kind through its row without knowing the class. A lookup can end in three ways: no row, a
 * row that only names a picture, or a row that can make a node.
 */
#include "puzzle/core/nodes/node_kinds.h"

#include "puzzle/core/arena.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/nodes/foam.h"
#include "puzzle/elements/nodes/launchers.h"
#include "puzzle/elements/nodes/popcorn.h"
#include "puzzle/elements/nodes/special_nodes.h"
#include "puzzle/match/items/item_node.h"

namespace {

// Fits classes with different constructors to the one maker signature. A class that takes no
// sub-blocks has them silently dropped. The test must be `if constexpr`: an ordinary `if` would
// compile both calls, and one of them does not exist for such a class.
template <class Node>
MK_PuzzleNodeInstance* Make(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList& subBlocks) {
  if constexpr (std::is_constructible_v<Node, MK_NodeKey*, MK_PuzzleBlockInstance*, const BlockList&>) {
    return LevelArena::New<Node>(key, block, subBlocks);
  } else {
    return LevelArena::New<Node>(key, block);
  }
}

// The row's type is not passed on, so all item kinds share this function and Create has just the
// key and the block to work from.
MK_PuzzleNodeInstance* MakeItem(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList&) {
  return MK_PuzzleItemNodeInstance::Create(key, block);
}

using enum NodeType;

// A row without a fourth value shows the default picture, so Gift appears as "PuzzleNodeSpice_g".
// View names cannot be derived from the type: Foam uses "Chocolate", H1 and V1 share "ItemLine1",
// and SubBoulder borrows "SubSnowMan".
constexpr NodeKind kKinds[] = {
    {Normal, Make<MK_PuzzleNodeNormal>, "Normal", "PuzzleNodeNormal"},

    {Cross, MakeItem, "ItemCross", "PuzzleNodeItemCross_g"},
    {H1, MakeItem, "ItemLine1", "PuzzleNodeItemLine_g"},
    {V1, MakeItem, "ItemLine1", "PuzzleNodeItemLine_g"},
    {Area3, MakeItem, "ItemArea3", "PuzzleNodeItemArea3_g"},
    {All, MakeItem, "ItemAll", "PuzzleNodeItemAll_g"},
    {Merged_HV1, MakeItem, "ItemHV"},
    {Merged_HV3, MakeItem, "ItemLineArea"},
    {Merged_Area5, MakeItem, "ItemAA"},
    {Merged_HV1_Cross, MakeItem, "ItemLineCross"},
    {Merged_Area3_Cross, MakeItem, "ItemAreaCross"},
    {Merged_Cross_Cross, MakeItem, "ItemCrossCross"},
    {Merged_All_All, MakeItem, "ItemAllAll"},

    {DropCollect, Make<MK_PuzzleNodeBasic>, "Spice"},
    {LockedNone, Make<MK_PuzzleNodeBasic>, "Cake"},
    {Nut, Make<MK_PuzzleNodeBasic>, "Nut", "PuzzleNodeNut_g"},
    {Gift, Make<MK_PuzzleNodeBasic>, "Gift"},
    {MusicBox, Make<MK_PuzzleNodeBasic>, "Music", "PuzzleNodeMusicBox_"},
    {MusicBoxEmpty, Make<MK_PuzzleNodeBasic>, "MusicEmpty"},
    {DogRock, Make<MK_PuzzleNodeBasic>, "Rock"},

    {SnowMan, Make<MK_PuzzleNodeSnowMan>, "SnowMan"},
    {SubSnowMan, Make<MK_PuzzleSubSnowMan>, "SubSnowMan"},
    {Boulder, Make<MK_PuzzleNodeBoulder>, "Boulder"},
    {SubBoulder, Make<MK_PuzzleSubBoulder>, "SubSnowMan"},
    {PCornBox, Make<MK_PuzzleNodePCornBox>, "PCornBox"},
    {SubPCornBox, Make<MK_PuzzleSubPCornBox>, "SubPCorn"},
    {PCornBar, Make<MK_PuzzleNodePCornBar>, "PCornBar"},
    {SubPCornBar, Make<MK_PuzzleSubPCornBar>, "SubPCorn"},
    {PCornPiece, Make<MK_PuzzleNodePCornPiece>, "PCornPiece"},

    {Foam, Make<MK_PuzzleNodeFoam>, "Chocolate"},
    {HardFoam, Make<MK_PuzzleNodeFoam>, "HardFoam"},

    {Launcher, Make<MK_PuzzleNodeLauncher>, "Launcher"},
    {Launcher2, Make<MK_PuzzleNodeLauncher2>, "Launcher2"},
    {Paint, Make<MK_PuzzleNodePaint>, "Paint", "PuzzleNodePaint"},
    {RazidazeBox, Make<MK_PuzzleNodeRazidazeBox>, "RazidazeBox"},
    {Jupiter, Make<MK_PuzzleNodeJupiter>, "Jupiter"},

    {Cracker, Make<MK_PuzzleNodeCracker>, "Cracker"},
    {Cherry, Make<MK_PuzzleNodeCherry>, "Cherry"},
    {EmptyCherry, Make<MK_PuzzleNodeEmptyCherry>, "EmptyCherry"},
    {ColorRocket, Make<MK_PuzzleNodeColorRocket>, "ColorRocket"},
    {DiscolorBall, Make<MK_PuzzleNodeDiscolorBall>, "DiscolorBall"},
    {JigsawPiece, Make<MK_PuzzleNodeJigsawPiece>, "JigsawPiece", "PuzzleNodeJigsawPiece"},
    {PropBlocker, Make<MK_PuzzleNodePropBlocker>, "PropBlocker", "PuzzleNodePropBlocker_g"},

    {FoodBag1, nullptr, "", "PuzzleNodeItemFoodBag1_g"},
    {FoodBag2, nullptr, "", "PuzzleNodeItemFoodBag2_g"},
};

}  // namespace

// The search stops at the first match, so a second row for the same type would have no effect. A
// result that is not null does not mean that the type can be made: FoodBag1 is found but its maker
// is null, so test `make` before calling it.
const NodeKind* FindNodeKind(NodeType type) {
  const NodeKind* kind = std::ranges::find(kKinds, type, &NodeKind::type);
  return kind == std::end(kKinds) ? nullptr : kind;
}

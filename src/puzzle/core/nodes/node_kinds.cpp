#include "puzzle/core/nodes/node_kinds.h"

#include "puzzle/core/arena.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/items/item_node.h"

namespace {

template <class Node>
MK_PuzzleNodeInstance* Make(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList& subBlocks) {
  if constexpr (std::is_constructible_v<Node, MK_NodeKey*, MK_PuzzleBlockInstance*, const BlockList&>) {
    return LevelArena::New<Node>(key, block, subBlocks);
  } else {
    return LevelArena::New<Node>(key, block);
  }
}

MK_PuzzleNodeInstance* MakeItem(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList&) {
  return MK_PuzzleItemNodeInstance::Create(key, block);
}

// TODO(unbuilt): each row with this maker awaits its class, as Make<Class>.
constexpr NodeKind::Maker kUnbuilt = Make<MK_PuzzleNodeBasic>;

using enum NodeType;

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

    {SnowMan, kUnbuilt, "SnowMan"},
    {SubSnowMan, kUnbuilt, "SubSnowMan"},
    {Boulder, kUnbuilt, "Boulder"},
    {SubBoulder, kUnbuilt, "SubSnowMan"},
    {PCornBox, kUnbuilt, "PCornBox"},
    {SubPCornBox, kUnbuilt, "SubPCorn"},
    {PCornBar, kUnbuilt, "PCornBar"},
    {SubPCornBar, kUnbuilt, "SubPCorn"},
    {PCornPiece, kUnbuilt, "PCornPiece"},

    {Foam, kUnbuilt, "Chocolate"},
    {HardFoam, kUnbuilt, "HardFoam"},

    {Launcher, kUnbuilt, "Launcher"},
    {Launcher2, kUnbuilt, "Launcher"},
    {Paint, kUnbuilt, "Paint", "PuzzleNodePaint"},
    {RazidazeBox, kUnbuilt, "RazidazeBox"},
    {Jupiter, kUnbuilt, "Jupiter"},

    {Cracker, kUnbuilt, "Cracker"},
    {Cherry, kUnbuilt, "Cherry"},
    {EmptyCherry, kUnbuilt, "EmptyCherry"},
    {ColorRocket, kUnbuilt, "ColorRocket"},
    {DiscolorBall, kUnbuilt, "DiscolorBall"},
    {JigsawPiece, kUnbuilt, "JigsawPiece", "PuzzleNodeJigsawPiece"},
    {PropBlocker, kUnbuilt, "PropBlocker", "PuzzleNodePropBlocker_g"},

    {FoodBag1, nullptr, "", "PuzzleNodeItemFoodBag1_g"},
    {FoodBag2, nullptr, "", "PuzzleNodeItemFoodBag2_g"},
};

}  // namespace

const NodeKind* FindNodeKind(NodeType type) {
  const NodeKind* kind = std::ranges::find(kKinds, type, &NodeKind::type);
  return kind == std::end(kKinds) ? nullptr : kind;
}

#pragma once

#include <cstdint>
#include <string>

#include "puzzle/core/level/level_data.h"

struct MK_NodeBasicProp;

/// The one place where nodes are made. Each kind is a row of the table in node_kinds.cpp.
namespace MK_NodeFactory {

/// Null for a type without a class. `subBlocks` are the cells that a large node covers.
MK_PuzzleNodeInstance* CreateNodeInstance(MK_NodeKey* key, MK_PuzzleBlockInstance* block,
                                          const BlockList& subBlocks = {});
/// Whether that type has a class.
bool CanCreate(NodeType type);
/// The name of the node's pooled view; empty for a type without one.
std::string LoadNode(const MK_NodeInitProp& prop);
/// The name of the picture that a generator shows for it.
std::string LoadDropNode(const MK_NodeInitProp& prop);
const MK_NodeBasicProp* GetNodeBasicProp(NodeType type);

/// Seeds the generator of `GetRandomProp`.
void InitState(uint32_t seed, uint32_t lastValue);
/// A weighted pick, or null. With `placedNodeDic`, colours that are behind their share are favoured.
const MK_LevelData::DropProp* GetRandomProp(
    const std::vector<MK_LevelData::DropProp>& propList,
    const std::vector<MK_NodeInitProp>* notAcceptablePropList = nullptr,
    const PlacedColours* placedNodeDic = nullptr);

/// For the last bonus: turns the cell's node into a random item.
void CreateItemFromNormal(MK_PuzzleBlockInstance* bi);

}  // namespace MK_NodeFactory

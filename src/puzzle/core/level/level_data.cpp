/*
 * Fills in the parts of the level records that are more than plain storage. A new board sizes its
 * cells, rings them with holes, lays one region over everything and takes all six colours, in that
 * order. Cells live in one flat row-by-row list, so every lookup goes through `CoordToIndex` and
 * depends on the current `Width`.
 */
#include "puzzle/core/level/level_data.h"

#include "puzzle/core/scene/targets.h"

namespace MK_LevelData {

void BlockData::Reset() {
  BlockData fresh;
  // A fresh cell is filled and then assigned whole, so a field added to `BlockData` later is reset
  // without a change here.
  fresh.NodeGroupID = NodeGroupID;
  fresh.JigsawGroupId = JigsawGroupId;
  *this = fresh;
}

void BlockData::Copy(const BlockData& other) {
  BlockData copy = other;
  copy.NodeGroupID = NodeGroupID;
  copy.JigsawGroupId = JigsawGroupId;
  copy.TeleType = TeleType;
  copy.TeleGroup = TeleGroup;
  copy.TeleportInGroup = TeleportInGroup;
  copy.TeleportOutGroup = TeleportOutGroup;
  *this = copy;
}

bool BlockData::HasPopStatusConfig(const MK_PopableElementConfig& config) const {
  return std::ranges::count(BlockStatus, config) > 0;
}
bool BlockData::HasLayer(PopableElementType type) const {
  return std::ranges::count(BlockStatus, type, &MK_PopableElementConfig::Type) > 0;
}
int BlockData::EntranceId() const {
  // `TeleportInGroup` wins, and `TeleGroup` counts only for the matching type. With `TeleType` In,
  // `TeleGroup` 3 and both other ids -1, the entrance is 3 and the exit is -1.
  return TeleportInGroup == -1 && TeleType == TeleportType::In ? TeleGroup : TeleportInGroup;
}
int BlockData::ExitId() const {
  return TeleportOutGroup == -1 && TeleType == TeleportType::Out ? TeleGroup : TeleportOutGroup;
}

const MK_NodeInitProp InitSet::INIT_BLUE_PROP(NodeType::Normal, NodeValue::Blue);
const MK_NodeInitProp InitSet::INIT_CYAN_PROP(NodeType::Normal, NodeValue::Cyan);
const MK_NodeInitProp InitSet::INIT_GREEN_PROP(NodeType::Normal, NodeValue::Green);
const MK_NodeInitProp InitSet::INIT_PURPLE_PROP(NodeType::Normal, NodeValue::Purple);
const MK_NodeInitProp InitSet::INIT_RED_PROP(NodeType::Normal, NodeValue::Red);
const MK_NodeInitProp InitSet::INIT_YELLOW_PROP(NodeType::Normal, NodeValue::Yellow);
// Must stay below the six props: statics of one file are initialised in order, and this list
// copies them. `Reset` and `Refresh` use only its props, not its weights.
const std::vector<DropProp> InitSet::sAllNormalNodeList = {{INIT_BLUE_PROP, 1},  {INIT_CYAN_PROP, 1},
                                                           {INIT_GREEN_PROP, 1}, {INIT_PURPLE_PROP, 1},
                                                           {INIT_RED_PROP, 1},   {INIT_YELLOW_PROP, 1}};

// Does not clear first, so a list that already has colours gets them twice.
void InitSet::Reset() {
  for (const DropProp& colour : sAllNormalNodeList) List.emplace_back(colour.Prop, kDefaultWeight);
}

void InitSet::Refresh() {
  for (const DropProp& colour : sAllNormalNodeList) {
    if (std::ranges::count(List, colour.Prop, &DropProp::Prop) == 0) List.emplace_back(colour.Prop, 0);
  }
}

InitSet InitSet::DeepColone() const {
  InitSet copy;
  for (const DropProp& entry : List) copy.List.emplace_back(entry.Prop, entry.ForceWeight);
  return copy;
}

// The first set with the id wins. The pointer goes into `Drops` and dies when that vector grows.
const DropSetConfig* DropSet::Find(int id) const {
  const auto found = std::ranges::find(Drops, id, &DropSetConfig::Id);
  return found == Drops.end() ? nullptr : &*found;
}

}  // namespace MK_LevelData

MK_GameLevelData::MK_GameLevelData() {
  ResizeBlocks();
  ResetSubLevel();
  InitSet.Reset();
}

MK_LevelData::BlockData* MK_GameLevelData::GetBlock(int x, int y) {
  const int index = CoordToIndex(x, y);
  // Only the index is checked: at width 11, (-1, 1) gives index 10, the last cell of row 0.
  return index >= 0 && index < std::ssize(PuzzleBlocks) ? &PuzzleBlocks[index] : nullptr;
}

void MK_GameLevelData::ResizeBlocks() {
  PuzzleBlocks.resize(static_cast<size_t>(Width) * Height);
  SetEdgeBlocks(false);
}

void MK_GameLevelData::SetEdgeBlocks(bool isValid) {
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (x == 0 || y == 0 || x == Width - 1 || y == Height - 1) GetBlock(x, y)->InvalidBlock = !isValid;
    }
  }
}

void MK_GameLevelData::ResetSubLevel() {
  // A single region keeps its targets; none or several give way to one without targets.
  if (SubLevelDatas.size() != 1) SubLevelDatas.assign(1, {});
  SubLevelDatas.front().Rect = {Vec2(0), Vec2(Width, Height)};
}

TargetList MK_GameData::GetTargets() const {
  TargetList all;
  for (const MK_GameLevelData& board : Boards) {
    for (const MK_SubLevelData& region : board.SubLevelDatas)
      all.insert(all.end(), region.Targets.begin(), region.Targets.end());
  }
  return MK_PuzzleTargetHelper::Combine(all);
}

#include "puzzle/elements/dropping/node_generator.h"

#include <algorithm>

#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/view/board/block_decorations.h"

namespace {

bool IsLastBonus() { return MK_PuzzleGameMain::Instance()->State() == GameState::LastBonus; }

/// In a long cascade, new nodes come in the board's colours alike: weights that favour one colour would
/// otherwise match what falls on it for ever, and items from a set would set off those that fall after them.
bool IsCascadeLong() { return MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.IsCascadeLong(); }

/// Planes, line and area items, colour clears and what they merge into.
bool IsItem(NodeType type) { return type >= NodeType::Cross && type <= NodeType::Merged_All_Changing; }

/// What matches the nodes of its colour, with whatever layers it brings: a set that drops a colour only in
/// such kinds (a ball that changes colour, a node under a drop) cascades as one of plain colours does.
bool MatchesByColour(const MK_NodeInitProp& prop) {
  using enum NodeType;
  const bool coloured = prop.Value > NodeValue::None && prop.Value < NodeValue::Count;
  return coloured && (prop.Type == Normal || prop.Type == DiscolorBall || prop.Type == JigsawPiece);
}

/// The colours of the list that drop at all, each with the same weight.
std::vector<MK_LevelData::DropProp> Evenly(const std::vector<MK_LevelData::DropProp>& colours) {
  std::vector<MK_LevelData::DropProp> even;
  for (const MK_LevelData::DropProp& colour : colours) {
    if (colour.ForceWeight > 0) even.emplace_back(colour.Prop, 1.f);
  }
  return even;
}

}  // namespace

void MK_PuzzleBlockNodeGenerator::Init(MK_PuzzleBlockInstance* block, const MK_LevelData::DropSet* dropSet,
                                       const MK_LevelData::InitSet* initSet,
                                       const MK_LevelData::BlockData& data) {
  _ownerBlock = block;
  drop_sets_ = dropSet;
  _defaultDropConfig = initSet;
  _InitProp = data.InitProp;
  // A cell whose set is missing drops nothing.
  _dropSetID = data.DropSetId;
  _dropConfig = nullptr;
  generator = nullptr;
  ResetDropSetId(data.DropSetId);
}

void MK_PuzzleBlockNodeGenerator::ResetDropSetId(int id) {
  const MK_LevelData::DropSetConfig* config = GeneratorCreater::GetDropConfig(*drop_sets_, id);
  // The level check lets a missing set through, so this is no fault of play.
  if (!config) return Log::Warning("A cell asks for drop set {}, which its board does not have", id);
  _dropSetID = id;
  _dropConfig = config;
  generator = GeneratorCreater::Create(*config, this, *drop_sets_);
}

void MK_PuzzleBlockNodeGenerator::ResetInitProp(NodeType type, NodeValue value, int hitPoint) {
  _InitProp = {type, value, hitPoint < 0 ? _InitProp.HitPoint : hitPoint};
}

MK_NodeKey* MK_PuzzleBlockNodeGenerator::GenerateNodeKey(const Props& notAcceptable) {
  if (_dropSetID == GeneratorCreater::kDefaultSetId || IsLastBonus())
    return Evened(GenerateDefaultNodeKey(notAcceptable, nullptr), notAcceptable);
  return Evened(generator ? generator->GenerateNodeKey() : nullptr, notAcceptable);
}

MK_NodeKey* MK_PuzzleBlockNodeGenerator::Evened(MK_NodeKey* key, const Props& notAcceptable) const {
  if (!key || IsLastBonus() || !IsCascadeLong()) return key;
  const bool item = IsItem(key->Prop.Type);
  if (!item && !MatchesByColour(key->Prop)) return key;
  const std::vector<MK_LevelData::DropProp> even = Evenly(_defaultDropConfig->List);
  const MK_LevelData::DropProp* colour = MK_NodeFactory::GetRandomProp(even, &notAcceptable);
  if (!colour) return key;
  // An item comes as a plain node, with whatever layers it brings.
  if (item) key->Prop = colour->Prop;
  key->Prop.Value = colour->Prop.Value;
  return key;
}

MK_NodeKey* MK_PuzzleBlockNodeGenerator::GenerateDefaultNodeKey(const Props& notAcceptable,
                                                                const PlacedColours* placed) const {
  // All six colours keep the last bonus from cascading for ever.
  const MK_LevelData::DropProp* drawn =
      IsLastBonus() ? MK_NodeFactory::GetRandomProp(MK_LevelData::InitSet::sAllNormalNodeList, &notAcceptable)
                    : MK_NodeFactory::GetRandomProp(_defaultDropConfig->List, &notAcceptable, placed);
  return drawn ? GeneratorHelper::GenerateKey(*drawn) : nullptr;
}

MK_NodeKey* MK_PuzzleBlockNodeGenerator::GenerateStartUpNodeKey(const Props& notAcceptable, bool derive,
                                                                const PlacedColours* placed) const {
  if (_InitProp.Type == NodeType::None) return nullptr;
  if (IsInitSpecified()) {
    const bool refused = std::ranges::count(notAcceptable, _InitProp) > 0;
    return refused ? nullptr : LevelArena::New<MK_NodeKey>(_InitProp);
  }
  MK_NodeKey* key = GenerateDefaultNodeKey(notAcceptable, placed);
  if (key && derive && !IsPresetGroup()) key->Prop.Type = _InitProp.Type;
  return key;
}

MK_PuzzleBlockNodeGenerator::Props MK_PuzzleBlockNodeGenerator::GetHighlightTypes() const {
  return generator ? generator->GetHighlightTypes() : Props{};
}

void MK_PuzzleBlockNodeGenerator::PushPendingNode(MK_PuzzleNodeInstance* node) {
  _pendingNode = node;
  node->StayingBlock = _ownerBlock;
  if (_ownerBlock->GeneratorBlock) _ownerBlock->GeneratorBlock->OnNodeDropping();
}

bool MK_PuzzleBlockNodeGenerator::ShouldGenerateDropCollect(int setId) const {
  return Board()->CanDropCollect(setId);
}

void MK_PuzzleBlockNodeGenerator::UseDrop(int setId) const { Board()->UesDrop(setId); }

MK_PuzzleBlockNodeGenerator::Paths MK_PuzzleBlockNodeGenerator::GetAllBlocksUnderGenerator() const {
  Paths paths;
  for (const MK_DroppingPriority& way : _ownerBlock->DropOutPriority()) {
    if (way._priority != DropPriorityType::High) continue;
    MK_PuzzleBlockInstance* first = _ownerBlock->GetCoordNeighbour(way._dir);
    if (first && !first->InvalidBlock)
      paths.push_back(MK_PuzzleBlockInstance::GetDropPath(first, Board()->ActiveBlocks(), true, false));
  }
  return paths;
}

MK_PuzzleBoard* MK_PuzzleBlockNodeGenerator::Board() const { return _ownerBlock->ParentBoard; }

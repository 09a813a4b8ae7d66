/*
 * Runs the combinations of two items and the colour clear, alone or with a partner. A plain merge
 * replaces both items with one that goes off in the same step. The colour clear works in phases:
 * it locks its cells, shoots rays at them, pops them and then cleans up. AimAt has to fix the
 * colour and the cell list before the pop starts, because StartRay filters that list again. The
 * two derived groups differ in how the targets pop and in what happens to the partner.
 */
#include "puzzle/match/groups/combination_groups.h"

#include <algorithm>

#include "foundation/random.h"
#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/match/groups/color_manager.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/match/items/color_clear_item.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/match/shapes/pop_group_changer.h"
#include "puzzle/view/nodes/node_view.h"

namespace {

// `greater` is the item with the higher NodeType value, to agree with the descending sort in
// TryMergeToItem. A row written the other way round would be missed.
struct Merge {
  NodeType greater, lesser, result;
};

/// `HV1` stands for either line item.
constexpr Merge kMerges[] = {
    {NodeType::Cross, NodeType::Cross, NodeType::Merged_Cross_Cross},
    {NodeType::HV1, NodeType::Cross, NodeType::Merged_HV1_Cross},
    {NodeType::HV1, NodeType::HV1, NodeType::Merged_HV1},
    {NodeType::Area3, NodeType::Cross, NodeType::Merged_Area3_Cross},
    {NodeType::Area3, NodeType::HV1, NodeType::Merged_HV3},
    {NodeType::Area3, NodeType::Area3, NodeType::Merged_Area5},
    {NodeType::All, NodeType::Cross, NodeType::Merged_All_Changing},
    {NodeType::All, NodeType::HV1, NodeType::Merged_All_Changing},
    {NodeType::All, NodeType::Area3, NodeType::Merged_All_Changing},
    {NodeType::All, NodeType::All, NodeType::Merged_All_All},
};

/// The cells whose node a ray of that colour may go to.
struct SameColorFilter {
  bool operator()(const MK_PuzzleBlockInstance* cell) const {
    const MK_PuzzleNodeInstance* node = cell->StayingNode;
    if (!node || !node->CanLockInPop() || node->Value != NodeColor) return false;
    // The colour alone is not enough, since an item can carry one too; the type test keeps items
    // out.
    return node->Type == NodeType::Normal || node->Type == NodeType::DiscolorBall ||
           node->Type == NodeType::JigsawPiece;
  }

  NodeValue NodeColor;
};

}  // namespace

NodeType MK_NodeTypeUtils::TryMergeToItem(const MK_PuzzleNodeInstance* baseNode, const NodeList& all) {
  if (!baseNode->IsItemNode() || all.size() < 2) return NodeType::None;
  // Sorting a copy makes the result independent of the swap's direction: Cross with Area3 and
  // Area3 with Cross both give Merged_Area3_Cross. Only the two highest types count, and a pair
  // without a row gives None.
  NodeList ranked = all;
  std::ranges::sort(ranked, std::greater(), &MK_PuzzleNodeInstance::Type);
  const auto merge = std::ranges::find_if(kMerges, [&](const Merge& row) {
    return MK_MatchPatternManager::IsItemSame(row.greater, ranked[0]->Type) &&
           MK_MatchPatternManager::IsItemSame(row.lesser, ranked[1]->Type);
  });
  return merge != std::end(kMerges) ? merge->result : NodeType::None;
}

NodeType MK_NodeTypeUtils::GetNodeChangeType(NodeType sourceType, bool randomHV) {
  // Only HV1 with `randomHV` set is drawn: 0 gives H1, anything else V1. Other types pass through
  // unchanged.
  if (sourceType != NodeType::HV1 || !randomHV) return sourceType;
  return OrvaneFramework::TorvikRandom::Range(0, 2) == 0 ? NodeType::H1 : NodeType::V1;
}

MK_PuzzlePopGroupItemMerge::MK_PuzzlePopGroupItemMerge(MK_PuzzleNodeInstance* first,
                                                       MK_PuzzleNodeInstance* second)
    : MK_PuzzlePopGroup(first->StayingBlock), item1(first), item2(second) {
  const BlockList cells{item1->StayingBlock, item2->StayingBlock};
  const NodeType merged = MK_NodeTypeUtils::TryMergeToItem(item1, {item1, item2});
  mInfo = MK_PopBlockListInfo::OneStep(cells);
  // The merged item is born on the second item's cell, while the first item's cell is the trigger.
  mInfo.NodeChangeList.push_back(MK_PopListFinderUtils::GenerateNodeChangeKey(
      item2->StayingBlock, cells, merged, NodeValue::None, true, true));
}

bool MK_PuzzlePopGroupItemMerge::CanPop() { return !item1->IsFSMLocked() && !item2->IsFSMLocked(); }

void MK_PuzzlePopGroupItemMerge::StartPop() {
  RegisterPopFunc(std::bind_front(&MK_PuzzlePopGroupItemMerge::PopOneStep, this));
  StartPopProcess();
}

void MK_PuzzlePopGroupItemMerge::PopOneStep(const MK_PopBlockList& list, const Done& postFinishCB) {
  // Both nodes disappear, but PopOne is called only for the second item's cell, where the change
  // key then puts the merged item.
  for (MK_PuzzleBlockInstance* cell : list.DirectPopList) {
    cell->StayingNode->Disappear();
    if (cell != mTriggerBlock) PopOne(cell);
  }
  for (MK_NodeKey* key : mInfo.NodeChangeList) {
    MK_PuzzleNodeInstance* merged = key->ExecuteBlock->ExecuteKey(key, false);
    if (!merged) continue;
    merged->PopSelf(mPoppingMethod, nullptr, true);
    merged->PopScene(mPoppingMethod);
  }
  postFinishCB();
}

MK_PuzzlePopGroupItemAll::MK_PuzzlePopGroupItemAll(MK_PuzzleItemNodeAll* colorClear,
                                                   MK_PuzzleBlockInstance* otherNodeBlock,
                                                   MK_PuzzleBlockInstance* triggerBlock)
    : MK_PuzzlePopGroup(triggerBlock),
      allNode(colorClear),
      otherNode(otherNodeBlock ? otherNodeBlock->StayingNode : nullptr),
      otherBlock(otherNodeBlock),
      all_block_(colorClear->StayingBlock) {}

// None asks the manager for the most common free colour, which also marks it. If there is none,
// the colour clear keeps its value. The cell list comes last because it is built from that value.
void MK_PuzzlePopGroupItemAll::AimAt(NodeValue color) {
  if (color == NodeValue::None)
    color = MK_PuzzlePopGroupColorManager::Instance()->GetAllColorMaxNodeValue(all_block_);
  if (color != NodeValue::None) allNode->Value = color;
  mInfo = MK_PopBlockListInfo::OneStep(GetPotentialPopBlocks());
}

BlockList MK_PuzzlePopGroupItemAll::GetPotentialPopBlocks() const {
  BlockList cells = MK_PuzzlePatternGroup(all_block_, MK_PuzzlePatternGroup::Pattern::NodeColor, {}, {},
                                          allNode->Value, false)
                        .BlockList;
  std::erase_if(cells, [](const MK_PuzzleBlockInstance* cell) {
    return !cell->IsActiveSceneBlock() || !cell->StayingNode->CanLockInPop() || !cell->CanAllStatusCanMatch();
  });
  // Added after the filter, so the partner stays in the list even if it would fail these tests.
  AddPartner(cells);
  return cells;
}

// The board may have changed since AimAt, so the list is tested again before the rays go out. The
// shuffle makes their order random.
BlockList MK_PuzzlePopGroupItemAll::FilterPopList(const BlockList& oldList) const {
  BlockList cells = oldList;
  std::erase_if(cells, std::not_fn(SameColorFilter{allNode->Value}));
  AddPartner(cells);
  SortAlgorithm::Shuffle(cells);
  return cells;
}

void MK_PuzzlePopGroupItemAll::AddPartner(BlockList& blocks) const {
  // The partner may already be in the list through its colour; the count keeps it from being there
  // twice.
  if (putOtherInPopList() && otherNode && std::ranges::count(blocks, otherBlock) == 0)
    blocks.push_back(otherBlock);
}

void MK_PuzzlePopGroupItemAll::PutSourceStateInPopMethod() {
  mPoppingMethod->AddStatuses(allNode->PuzzleStatuses);
  mPoppingMethod->AddStatuses(all_block_->PuzzleStatuses);
  if (otherNode) mPoppingMethod->AddStatuses(otherNode->PuzzleStatuses);
  if (otherBlock) mPoppingMethod->AddStatuses(otherBlock->PuzzleStatuses);
}

void MK_PuzzlePopGroupItemAll::StartPop() {
  using Self = MK_PuzzlePopGroupItemAll;
  RegisterPreparePopFunc(std::bind_front(&Self::PreparePop, this));
  RegisterPreparePopFunc(std::bind_front(&Self::StartRay, this));
  RegisterPopFunc(std::bind_front(&Self::PopInternal, this));
  RegisterPostPopFunc(std::bind_front(&Self::OnPopFinish, this));
  StartPopProcess();
}

// Locks the target cells, the partner and the colour clear while its preparation plays. The
// targets' nodes are locked only in StartRay, when the final list is known.
void MK_PuzzlePopGroupItemAll::PreparePop(const Done& prepareFinishCB) {
  mInfo.SetMainPopListLock(true);
  if (otherNode) otherNode->Lock();
  if (otherBlock) otherBlock->Lock(true);
  all_block_->Lock(true);
  allNode->Lock();
  allNode->StartPrepare(prepareFinishCB);
}

void MK_PuzzlePopGroupItemAll::StartRay(const Done& startRayCallback) {
  // The old list must be unlocked before it is replaced. OnPopFinish unlocks only the current
  // list, so a cell dropped by the filter would otherwise stay locked.
  mInfo.SetMainPopListLock(false);
  // The changer releases the partner itself, so the lock may already be gone.
  if (otherNode && otherNode->IsFSMLocked()) otherNode->UnLock();

  BlockList cells = FilterPopList(mInfo.GetMainPopList(0));
  mInfo.AssignMainPopList(0, cells);
  // Added after the main list is stored, so the colour clear's cell counts for the neighbours but
  // gets no ray: 8 targets give 8 rays and the neighbours of 9 cells.
  cells.push_back(all_block_);
  mInfo.ExtraBlockList = MK_ExtraPopListFinder::InitExtraPopList(cells);

  mInfo.SetMainPopListLock(true);
  mInfo.LockNodeInPopList(true);
  MK_AudioManager::PostEvent(FWEvent::WoolShoot_Play);
  allNode->StartRaying(startRayCallback, mInfo.GetMainPopList(0));
}

void MK_PuzzlePopGroupItemAll::OnPopFinish(const Done& postFinishCB) {
  all_block_->Lock(false);
  // The filter accepts no colour clear, so its own cell is not among the targets and has to be
  // popped here.
  PopOneBlock(all_block_, {.unlockNode = true, .popNodeScene = true, .forcePopNeighbour = true});
  if (otherBlock) otherBlock->Lock(false);
  mInfo.SetMainPopListLock(false);
  postFinishCB();
  MK_AudioManager::PostEvent(FWEvent::WoolBlast_Play);
}

NodeType MK_PuzzlePopGroupAllChanger::GetChangeToTypeTemplate(const MK_PuzzleNodeInstance* itemNode) {
  // A partner of either line direction becomes HV1, which GetNodeChangeType can turn into H1 or V1
  // for each target.
  return NodeTypeHelper::NodeTypeEqual(itemNode->Type, NodeType::HV1) ? NodeType::HV1 : itemNode->Type;
}

// Needs a partner, unlike the base. The base locks the partner's node, so the unlock has to follow
// it, and the partner's type is read before the node disappears.
void MK_PuzzlePopGroupAllChanger::PreparePop(const Done& prepareFinishCB) {
  MK_PuzzlePopGroupItemAll::PreparePop(prepareFinishCB);
  allNode->SetChangeTo(GetChangeToTypeTemplate(otherNode));
  otherNode->UnLock();
  otherNode->Disappear();
  PopOne(otherBlock);
}

void MK_PuzzlePopGroupAllChanger::PopInternal(const MK_PopBlockList& list, const Done& postFinishCB) {
  BlockList cells = list.DirectPopList;
  // Cells pop by falling y; the stable sort keeps the shuffled order among cells with the same y.
  std::ranges::stable_sort(cells, std::greater(),
                           [](const MK_PuzzleBlockInstance* cell) { return cell->Coord.y; });
  const float gap = MK_EliminateConfiguration::Instance()->ItemAllEffectProperty.PopDelay;
  for (size_t i = 0; i < cells.size(); ++i) {
    // With a gap of 0.05, three cells pop after 0.05, 0.10 and 0.15. The timers use this group, so
    // it has to outlive the last one. The phase reports its end at once, without waiting for them.
    AfterPuzzleTime(gap * static_cast<float>(i + 1), [this, cell = cells[i]] { PopChangedNode(cell); });
  }
  postFinishCB();
}

void MK_PuzzlePopGroupAllChanger::PopChangedNode(MK_PuzzleBlockInstance* block) {
  const PopedResult result = PopOneBlock(block, {.unlockNode = true, .popNodeScene = true});
  const MK_PuzzleNodeInstance* node = block->StayingNode;
  // A node that refused the pop stays on the board, so its ready effect has to be taken off.
  if (result.popResult == PopResult::NotPop && node && node->SceneNode)
    node->SceneNode->DestroyItemAllReadyEff();
}

MK_PuzzlePopGroupAllColor::MK_PuzzlePopGroupAllColor(MK_PuzzleItemNodeAll* colorClear,
                                                     MK_PuzzleBlockInstance* normalNodeBlock)
    : MK_PuzzlePopGroupItemAll(colorClear, normalNodeBlock, colorClear->StayingBlock) {}

void MK_PuzzlePopGroupAllColor::Setup() {
  // A swap with an obstacle slides back, and must not leave a colour marked as being cleared.
  if (!CanPop()) return;
  AimAt(otherNode ? otherNode->Value : NodeValue::None);
  // Copied after AimAt, which may have changed the value.
  mPoppingMethod->Value = allNode->Value;

  const ShapeMatch shape = MK_PuzzlePopGroupChanger::Instance()->MakeGroup(otherBlock, true);
  if (shape.itemType == NodeType::None) return;
  // When the partner's cell also belongs to a shape worth an item, a second group is prepared now,
  // while the shape still stands. It shares this group's ID, and OnPopFinish pops it.
  finalFakeMerge = Create<MK_PuzzlePopGroupFakeMerge>(otherBlock, shape.blocks, shape.itemType);
  finalFakeMerge->SetID(ID());
}

bool MK_PuzzlePopGroupAllColor::CanPop() { return !otherNode || otherNode->IsNormalNode(); }

void MK_PuzzlePopGroupAllColor::PopInternal(const MK_PopBlockList& list, const Done& postFinishCB) {
  PopBlockList(list, {.unlockNode = true, .popNodeScene = true});
  postFinishCB();
}

// Frees the colour for other clears and starts the prepared merge before the base unlocks the
// cells.
void MK_PuzzlePopGroupAllColor::OnPopFinish(const Done& postFinishCB) {
  MK_PuzzlePopGroupColorManager::Instance()->RemoveFromNodeValueList(allNode->Value);
  if (finalFakeMerge) finalFakeMerge->Pop();
  MK_PuzzlePopGroupItemAll::OnPopFinish(postFinishCB);
}

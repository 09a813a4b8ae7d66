/*
 * Builds pieces that span several cells and puts one pool of hit points behind all the cells of
 * each. `Generate` sorts the cells that hold parts by preset group and makes an owner for each
 * group, whose constructor adopts the parts and sums their shares. A hit enters at a part's
 * `PopSelf` and goes through `TakeHit`, which measures what the pool lost and reports to the
 * owner's `OnHpChange`; that pops the whole piece when the pool reads zero. The subclasses differ
 * in which pop groups they accept and in when a loss is counted.
 */
#include "puzzle/elements/nodes/multi_cell.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/block_group.h"
#include "puzzle/match/last_pop_info.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/obstacles/snowman_view.h"

namespace {

using GroupType = MK_PuzzlePopGroupType;

void StartCounting(MK_PuzzleNodeInstance* node) {
  MK_PuzzleGameMain::MK_PuzzleScene()->PreNodeDropOut(node);
  MK_PuzzleGameMain::GameStatistics()->OnNodeStartDropOut(node);
}

void FinishCounting(MK_PuzzleNodeInstance* node) {
  MK_PuzzleGameMain::MK_PuzzleScene()->OnNodeDropOut(node);
  MK_PuzzleGameMain::GameStatistics()->OnNodeDropOutDone(node);
}

/// In order of first appearance.
std::vector<BlockList> ByPresetGroup(const BlockList& blocks) {
  std::vector<BlockList> groups;
  for (MK_PuzzleBlockInstance* block : blocks) {
    // Cells with preset groups 7, 3, 7 become two lists, {7, 7} and {3}. `front()` is valid
    // because a new list gets a cell as soon as it is added.
    const auto group = std::ranges::find(groups, block->PresetGroupID,
                                         [](const BlockList& cells) { return cells.front()->PresetGroupID; });
    (group == groups.end() ? groups.emplace_back() : *group).push_back(block);
  }
  return groups;
}

MultiCellPart& PartOn(const MK_PuzzleBlockInstance* block) {
  return dynamic_cast<MultiCellPart&>(*block->StayingNode);
}

}  // namespace

void MultiCellNode::Generate(BlockEnumerator blocks, NodeType part, NodeType owner) {
  using namespace MK_BlockListHelper;
  const BlockList cells =
      GetBlocks(blocks.GetAllBlocks(), {GetSpecificTypeNodeTypeBlock(part, NodeValue::None, false)});
  auto* const key = LevelArena::New<MK_NodeKey>(owner, NodeValue::None);
  for (const BlockList& group : ByPresetGroup(cells)) {
    MK_PuzzleBlockInstance* const anchor = group.front();
    auto* const node = static_cast<MultiCellNode*>(MK_NodeFactory::CreateNodeInstance(key, anchor, group));
    anchor->SceneBlock->CreateGameNode(node, key);
    node->SetStayingBlock(anchor);
    node->AdjustGameNodePosition();
    node->SceneNode->SetRow();
  }
}

MultiCellNode::MultiCellNode(MK_NodeKey* key, MK_PuzzleBlockInstance* block, const BlockList& subBlocks)
    : MK_PuzzleNodeInstance(key, block) {
  // Drops what the base constructor set, so that the pool is the sum alone: four parts of 1 make
  // 4. From `SetOwner` on, a part's `HitPoint()` reads this pool and no longer its own share.
  _HitPoint = 0;
  for (const MK_PuzzleBlockInstance* cell : subBlocks) {
    MultiCellPart& part = PartOn(cell);
    _mSubNodes.push_back(&part);
    _HitPoint += part.GetSubHitPoint();
    part.SetOwner(this);
  }
}

void MultiCellNode::AdjustGameNodePosition() {
  PuzzleBlockGroup cells;
  for (const MK_PuzzleNodeInstance* part : _mSubNodes) cells.Members.push_back(part->StayingBlock);
  SceneNode->Object()->SetPosition(cells.MiddlePosition());
}

void MultiCellNode::OnHpChange(MK_PuzzlePoppingMethod* popMethod) {
  PopMethod = popMethod;
  if (HitPoint() == 0) {
    FSM->DoPop();
    TryToGeneratePopStuff();
  }
  PopScene(popMethod);
}

bool MultiCellNode::HasRested(const MK_PuzzlePoppingMethod* popMethod) const {
  return StayingBlock && StayingBlock->LastPopInfo->CanPop(popMethod, this);
}

bool MultiCellNode::CanPop(MK_PuzzlePoppingMethod* popMethod, bool) const {
  const int group = popMethod->PoppingGroup->ID();
  // Asking has a side effect: the group's ID is stored at once, even when `HasRested` then
  // refuses. If group 7 reaches three cells, the first call finds another ID and may pass, and the
  // next two find 7 and fail.
  return std::exchange(_lastClickTorvikPopGroupId, group) != group && HasRested(popMethod);
}

void MultiCellNode::Die() {
  for (MK_PuzzleNodeInstance* part : _mSubNodes) {
    // One that a pop holds locked can only die.
    if (part->IsInState(NodeStateId::Idle) || part->IsInState(NodeStateId::Popping)) part->FSM->DoDropOut();
    part->Die();
  }
  MK_PuzzleNodeInstance::Die();
}

void MultiCellPart::SetHitPoint(int value) {
  _mOwner ? _mOwner->SetHitPoint(value) : MK_PuzzleNodeInstance::SetHitPoint(value);
}

PopedResult MultiCellPart::TakeHit(MK_PuzzlePoppingMethod* popMethod, bool forcePop) {
  // A pool below zero counts as zero, so a hit is credited with no more than was left. Going from
  // 4 to 3 is a loss of 1, and so is going from 1 to -2.
  const int before = std::max(HitPoint(), 0);
  const PopedResult result = MK_PuzzleNodeInstance::PopSelf(popMethod, nullptr, forcePop);
  const int lost = before - std::max(HitPoint(), 0);
  // A piece built of no hit points goes at its first hit, as a node of none does: the hit has left this cell
  // popping, and only the owner's going takes it away.
  const bool took_an_empty_piece = result.popResult == PopResult::Destroy && _mOwner->IsWhole();
  if (lost == 0 && !took_an_empty_piece) return result;
  if (lost > 0) {
    // Written directly, since `SetHitPoint` would change the pool and not this part's share.
    _HitPoint -= lost;
    // Comes before `OnHpChange`, so that a callback set on the view is there when the owner calls
    // `PopScene`.
    OnPointsLost(lost);
  }
  _mOwner->OnHpChange(popMethod);
  return result;
}

PopedResult MK_PuzzleSubNode::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*,
                                      bool forcePop) {
  auto* const owner = static_cast<MK_PuzzleCombinedNode*>(_mOwner);
  owner->StopWaitingCoroutine();
  // The final pop throws nothing, so it needs no room.
  const bool needs_room = HitPoint() == 1 && popMethod->PoppingType != EliminateType::FinalPop;
  // The search also stores the landing places, which the owner uses if this hit empties the pool.
  // Without room the hit is refused, the pool stays at 1 and the owner starts to wait.
  if (needs_room && !owner->TryToSetPopStuff()) {
    owner->StartWaitingCoroutine(GetSiblingNodes().front());
    return {PopResult::NotPop};
  }
  return TakeHit(popMethod, forcePop);
}

bool MK_PuzzleSubNode::CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const {
  // The owner is asked after the cell's own check, because asking uses up the group's one yes.
  return MultiCellPart::CanPop(popMethod, bSkipInfoCheck) && _mOwner->CanPop(popMethod, false) &&
         HitPoint() >= 0;
}

void MK_PuzzleSubNode::OnPointsLost(int) {
  StartCounting(this);
  FinishCounting(this);
}

bool MK_PuzzleNodeSnowMan::CanPop(MK_PuzzlePoppingMethod* popMethod, bool) const {
  // A `ClickTorvik` group is held to one yes. A group of another type can take a slice through
  // each cell it reaches, as long as `HasRested` agrees.
  const bool is_match = popMethod->PoppingGroup->GroupType() == GroupType::ClickTorvik;
  return is_match ? MultiCellNode::CanPop(popMethod, false) : HasRested(popMethod);
}

bool MK_PuzzleSubSnowMan::CanPop(MK_PuzzlePoppingMethod* popMethod, bool) const {
  const GroupType type = popMethod->PoppingGroup->GroupType();
  // The owner has a say for `ItemMerge` alone, and there it answers with `HasRested`. `skip`
  // stands in for the caller's flag, which is ignored.
  const bool owner_accepts = type != GroupType::ItemMerge || _mOwner->CanPop(popMethod, false);
  const bool skip = type == GroupType::ClickTorvik || type == GroupType::ItemAllColor;
  return MultiCellPart::CanPop(popMethod, skip) && HitPoint() >= 0 && owner_accepts;
}

// The turn cannot end until the slice has reached its counter.
void MK_PuzzleSubSnowMan::OnPointsLost(int points) {
  StartCounting(this);
  dynamic_cast<MK_GamePuzzleNodeSnowMan&>(*_mOwner->SceneNode.Get()).FlyToTargetCallback = [this, points] {
    MK_PuzzleGameMain::MK_PuzzleScene()->NotifyTargetAdded(MK_GameTargetType::SnowMan, -points);
    FinishCounting(this);
  };
}

MK_PuzzleNodeBoulder::MK_PuzzleNodeBoulder(MK_NodeKey* key, MK_PuzzleBlockInstance* block,
                                           const BlockList& subBlocks)
    : MultiCellNode(key, block, subBlocks) {
  // Replaces the sum made by the base constructor: four cells of 2 would give 8, and the boulder
  // has 2.
  _HitPoint = PartOn(subBlocks.front()).GetSubHitPoint();
}

void MK_PuzzleNodeBoulder::Die() {
  // Boulder parts keep the empty `OnPointsLost`, so the target drops here, by one for the whole
  // piece and not by cell or by hit.
  StartCounting(this);
  MK_PuzzleGameMain::MK_PuzzleScene()->NotifyTargetAdded(MK_GameTargetType::Boulder, -1);
  FinishCounting(this);
  MultiCellNode::Die();
}

bool MK_PuzzleSubBoulder::CanPop(MK_PuzzlePoppingMethod* popMethod, bool) const {
  return MultiCellPart::CanPop(popMethod, false) && HitPoint() >= 0 && _mOwner->CanPop(popMethod, false);
}

void MK_PuzzleSnowManGenerator::GenerateSnowMan(BlockEnumerator blocks) {
  // Calling `GenerateBoulder` as well would give the same boulder cells a second owner.
  MultiCellNode::Generate(blocks, NodeType::SubSnowMan, NodeType::SnowMan);
  GenerateBoulder(blocks);
}

void MK_PuzzleSnowManGenerator::GenerateBoulder(BlockEnumerator blocks) {
  MultiCellNode::Generate(blocks, NodeType::SubBoulder, NodeType::Boulder);
}

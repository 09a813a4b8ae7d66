#include "puzzle/elements/dropping/drop_node_finder.h"

#include <algorithm>

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/elements/dropping/node_generator.h"

namespace {

bool IsLastBonus() { return MK_PuzzleGameMain::Instance()->State() == GameState::LastBonus; }

/// A generator that has made a node which never falls (a kind that stays where it is made, dropped as a
/// collectable) holds it in its box for good, and gives nothing more.
bool HoldsANodeThatStays(const MK_PuzzleBlockInstance* generator) {
  const MK_PuzzleBlockNodeGenerator* made = generator->NodeGenerator;
  return made->HavePendingNode() && !made->GetPendingNode()->CanDrop();
}

}  // namespace

void MK_PuzzleBlockDropNodeFinder::Init(MK_PuzzleBlockInstance* block, const MK_LevelData::BlockData& data) {
  _ownerBlock = block;
  _dropInPriorityList = data.dropPrioritys;
  std::erase_if(_dropInPriorityList,
                [](const MK_DroppingPriority& entry) { return entry._dir == PuzzleDir::None; });
  if (data.TeleType == MK_LevelData::TeleportType::Out || data.TeleportOutGroup != -1) {
    _dropInPriorityList.emplace_back(PuzzleDir::TeleportFrom, DropPriorityType::Highest);
  }
}

void MK_PuzzleBlockDropNodeFinder::InitDropOutPriority() {
  // What a generator shows in its box falls straight out of it.
  std::erase_if(_dropInPriorityList, [this](const MK_DroppingPriority& entry) {
    const MK_PuzzleBlockInstance* source = _ownerBlock->GetDropLogicNeighbour(entry._dir);
    return source && source->Generating && entry._dir >= PuzzleDir::Count &&
           !source->NodeGenerator->GetHighlightTypes().empty();
  });
  for (const MK_DroppingPriority& entry : _dropInPriorityList) {
    const MK_PuzzleBlockInstance* source = _ownerBlock->GetDropLogicNeighbour(entry._dir);
    if (!source) continue;
    source->DropNodeFinder->_dropOutPriorityList.emplace_back(MK_PuzzleDirUtility::GetOppositeDir(entry._dir),
                                                              entry._priority);
  }
}

void MK_PuzzleBlockDropNodeFinder::SortPriority() {
  const auto goes_first = [](const MK_DroppingPriority& a, const MK_DroppingPriority& b) {
    return a._priority != b._priority ? a._priority < b._priority : a._dir > b._dir;
  };
  std::ranges::stable_sort(_dropInPriorityList, goes_first);
  std::ranges::stable_sort(_dropOutPriorityList, goes_first);
}

bool MK_PuzzleBlockDropNodeFinder::UpdateDropLogic(float deltaTime) {
  const MK_PuzzleNodeInstance* node = _ownerBlock->StayingNode;
  if (node && node->IsInState(NodeStateId::Idle)) {
    _delayCount = MK_DroppingConfiguration::Instance()->DroppingInDelay;
    awaited_ = nullptr;
    waitedOnARing_ = false;
  }
  if (_ownerBlock->IsLocked()) return true;
  if (!_ownerBlock->IsSceneBlock() || (node && !node->DropTarget.targetBlock) || IsStill()) return false;
  if (_delayCount > 0) {
    _delayCount -= deltaTime;
    return true;
  }
  return SearchingDroppingNode();
}

bool MK_PuzzleBlockDropNodeFinder::SearchingDroppingNode() {
  _noNodeCanDropIn = true;
  awaited_ = nullptr;
  for (size_t i = 0; i < _dropInPriorityList.size(); ++i) {
    if (!TryPull(_dropInPriorityList[i])) continue;
    DownPriority(i, _dropInPriorityList);
    _noNodeCanDropIn = false;
    return true;
  }
  return false;
}

bool MK_PuzzleBlockDropNodeFinder::TryPull(const MK_DroppingPriority& entry) {
  const auto way = _ownerBlock->GetDropNeighbourBlock(entry._dir);
  MK_PuzzleBlockInstance* source = way.Block;
  if (!CanDropFrom(source, entry._priority, way.IsTelePot) || !_ownerBlock->CanMoveInDir(source, entry._dir))
    return false;

  const bool generates = FeedsAsGenerator(source, way.IsTelePot);
  if (MK_PuzzleNodeInstance* node =
          generates ? source->GetPendingOrGenerate() : source->GetNodeInOrGenerate()) {
    // Two cells that pull from each other would hand a node back and forth for ever.
    if (node->HasJustFallenFrom(_ownerBlock)) return false;
    if (way.IsTelePot && WouldGoRound(node)) return false;
    if (node->StayingBlock != _ownerBlock || !node->DropTarget.targetBlock)
      AddDroppingTarget(node, way.IsTelePot, entry);
    return true;
  }
  if (generates || !source->DropNodeFinder->reachable_) return false;
  if (IsWaitingInVain(source) || (way.IsTelePot && WaitsRoundARing(source))) {
    waitedOnARing_ = true;
    return false;
  }
  awaited_ = source;
  return true;
}

void MK_PuzzleBlockDropNodeFinder::MarkReachableCells(const std::vector<MK_PuzzleBlockInstance*>& cells) {
  // Kept from frame to frame, so that a frame allocates nothing.
  static std::vector<MK_PuzzleBlockInstance*> reached;
  const auto reach = [](MK_PuzzleBlockInstance* cell) {
    MK_PuzzleBlockDropNodeFinder* const finder = cell->DropNodeFinder;
    if (finder->reachable_ || !cell->IsEmtpyBlock()) return;
    finder->reachable_ = std::ranges::any_of(
        finder->_dropInPriorityList, [finder](const auto& entry) { return finder->IsReachedBy(entry); });
    if (finder->reachable_) reached.push_back(cell);
  };
  for (MK_PuzzleBlockInstance* cell : cells) cell->DropNodeFinder->reachable_ = false;
  for (MK_PuzzleBlockInstance* cell : cells) reach(cell);
  while (!reached.empty()) {
    const MK_PuzzleBlockInstance* const cell = reached.back();
    reached.pop_back();
    for (const MK_DroppingPriority& way_out : cell->DropNodeFinder->_dropOutPriorityList) {
      if (MK_PuzzleBlockInstance* next = cell->GetDropLogicNeighbour(way_out._dir)) reach(next);
    }
  }
}

bool MK_PuzzleBlockDropNodeFinder::IsReachedBy(const MK_DroppingPriority& entry) const {
  const auto way = _ownerBlock->GetDropNeighbourBlock(entry._dir);
  const MK_PuzzleBlockInstance* source = way.Block;
  if (!source || !source->CanAllStatuesDrop() || !_ownerBlock->CanMoveInDir(source, entry._dir)) return false;
  if (source->Generating) return !HoldsANodeThatStays(source);
  if (FeedsAsGenerator(source, way.IsTelePot)) return true;
  const MK_PuzzleNodeInstance* node = source->StayingNode;
  if (!node) return !source->InvalidBlock && source->DropNodeFinder->reachable_;
  if (!node->CanDrop() && node->IsInState(NodeStateId::Idle)) return false;
  return !node->HasJustFallenFrom(_ownerBlock) && !(way.IsTelePot && WouldGoRound(node));
}

/// Empty cells that pull from each other in a ring would keep the board busy for ever, and so would the cells
/// that wait on such a ring, when a node could come to them slantwise instead. The wait is in vain when it
/// comes back to this cell, runs round a ring of others, or ends at an empty cell that found its own wait
/// in vain and nothing since.
bool MK_PuzzleBlockDropNodeFinder::IsWaitingInVain(const MK_PuzzleBlockInstance* source) const {
  for (size_t left = _ownerBlock->ParentBoard->Blocks().size(); left > 0; --left) {
    if (source == _ownerBlock) return true;
    if (source->StayingNode) return false;
    const MK_PuzzleBlockDropNodeFinder* finder = source->DropNodeFinder;
    if (finder->_noNodeCanDropIn && finder->waitedOnARing_) return true;
    if (!finder->awaited_) return false;
    source = finder->awaited_;
  }
  return true;
}

bool MK_PuzzleBlockDropNodeFinder::WouldGoRound(const MK_PuzzleNodeInstance* node) const {
  if (node->HasComeOutOf(_ownerBlock)) return true;
  if (!node->HasComeOutOfATeleport()) return false;
  // Along a chain of teleports that comes to an end, a node goes through each exit, as every other node does.
  return IsFedByAGenerator() && LiesOnARing();
}

const MK_PuzzleBlockInstance* MK_PuzzleBlockDropNodeFinder::NextOnTheWayDown(
    const MK_PuzzleBlockInstance* cell) {
  const Priorities& ways = cell->DropNodeFinder->_dropOutPriorityList;
  if (ways.empty() || ways.front()._priority == DropPriorityType::Low) return nullptr;
  return cell->GetDropLogicNeighbour(ways.front()._dir);
}

bool MK_PuzzleBlockDropNodeFinder::LiesOnARing() const {
  const MK_PuzzleBlockInstance* cell = NextOnTheWayDown(_ownerBlock);
  for (size_t left = _ownerBlock->ParentBoard->Blocks().size(); cell && left > 0; --left) {
    if (cell == _ownerBlock) return true;
    cell = NextOnTheWayDown(cell);
  }
  return false;
}

/// A few nodes that go round an emptied ring of teleports keep each of its cells reachable, and an exit that
/// waited for them would take one a lap, while a generator that feeds the ring could fill it at once. A ring
/// that no generator feeds has nothing else to wait for.
bool MK_PuzzleBlockDropNodeFinder::WaitsRoundARing(const MK_PuzzleBlockInstance* source) const {
  const size_t cells = _ownerBlock->ParentBoard->Blocks().size();
  const MK_PuzzleBlockInstance* end = source;
  for (size_t left = cells; left > 0 && !end->StayingNode && end->DropNodeFinder->awaited_; --left) {
    end = end->DropNodeFinder->awaited_;
  }
  // Round the ring along the first, straight, way out of each cell, as a node falls from here.
  bool passes_end = false;
  bool fed = false;
  const MK_PuzzleBlockInstance* cell = _ownerBlock;
  for (size_t left = cells; left > 0; --left) {
    fed = fed || cell->DropNodeFinder->IsFedByAGenerator();
    cell = NextOnTheWayDown(cell);
    if (!cell) return false;
    if (cell == _ownerBlock) return passes_end && fed;
    passes_end = passes_end || cell == end;
  }
  return false;
}

bool MK_PuzzleBlockDropNodeFinder::IsFedByAGenerator() const {
  return std::ranges::any_of(_dropInPriorityList, [this](const MK_DroppingPriority& entry) {
    const MK_PuzzleBlockInstance* source = _ownerBlock->GetDropLogicNeighbour(entry._dir);
    return source && source->Generating && !HoldsANodeThatStays(source);
  });
}

bool MK_PuzzleBlockDropNodeFinder::FeedsAsGenerator(const MK_PuzzleBlockInstance* source,
                                                    bool throughTeleport) const {
  if (source->Generating) return true;
  if (!source->IsSceneBlock() || !_ownerBlock->IsCurrentBlock()) return false;
  const bool last_bonus = IsLastBonus();
  if (!last_bonus && !MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.IsCascadeLong()) return false;
  const MK_PuzzleNodeInstance* node = source->StayingNode;
  // Within the region in play, a node goes through one teleport at most.
  if (source->IsCurrentBlock() || !last_bonus)
    return throughTeleport && node && node->HasComeOutOfATeleport() && node->CanDrop();
  // What stays where it stands, as a box does, gives nothing in the last bonus either.
  return !node || node->CanDrop();
}

bool MK_PuzzleBlockDropNodeFinder::IsStill() const { return !_ownerBlock->IsCurrentBlock() && IsLastBonus(); }

bool MK_PuzzleBlockDropNodeFinder::CanDropFrom(const MK_PuzzleBlockInstance* source,
                                               DropPriorityType priority, bool throughTeleport) const {
  if (!source || !source->CanAllStatuesDrop()) return false;
  if (source->Generating) return !HoldsANodeThatStays(source);
  if (FeedsAsGenerator(source, throughTeleport)) return true;
  const MK_PuzzleNodeInstance* node = source->StayingNode;
  if (!node) return !source->InvalidBlock && !source->DropNodeFinder->_noNodeCanDropIn;
  if (!node->CanDrop() && node->IsInState(NodeStateId::Idle)) return false;
  return node->DropTarget.droppingPriority >= priority;
}

void MK_PuzzleBlockDropNodeFinder::AddDroppingTarget(MK_PuzzleNodeInstance* node, bool isTelePot,
                                                     const MK_DroppingPriority& entry) const {
  node->DropTarget = {_ownerBlock, entry._priority, isTelePot};
}

void MK_PuzzleBlockDropNodeFinder::DownPriority(size_t index, Priorities& list) {
  for (size_t next = index + 1; next < list.size() && list[next]._priority == list[next - 1]._priority;
       ++next) {
    std::swap(list[next - 1], list[next]);
  }
}

bool MK_PuzzleBlockDropNodeFinder::CanPassBlock(const MK_PuzzleNodeInstance* node, PuzzleDir) const {
  const MK_PuzzleNodeInstance* occupant = _ownerBlock->StayingNode;
  return !_ownerBlock->IsLocked() && !_ownerBlock->InvalidBlock && (!occupant || occupant == node) &&
         node->CanDrop();
}

bool MK_PuzzleBlockDropNodeFinder::CanBeDroppedInto(const MK_PuzzleNodeInstance*, PuzzleDir) const {
  return _ownerBlock->IsEmtpyBlock() && !_ownerBlock->IsLocked();
}

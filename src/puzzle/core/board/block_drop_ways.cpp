// The ways along which nodes fall into and out of a cell, teleports included.

#include <algorithm>

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/dropping/drop_node_finder.h"

using namespace MK_PuzzleDirUtility;

namespace {

/// Ways can form rings, so every walk along them is bounded.
constexpr int kMaxSteps = 100;

bool HoldsPoppableNode(const MK_PuzzleBlockInstance* block) {
  return block->StayingNode && block->StayingNode->CanPop(EliminateType::Item);
}

/// The next cell of a drop path, or null. Once a straight way has been met, slanted ones end the path.
MK_PuzzleBlockInstance* NextOnPath(MK_PuzzleBlockInstance* from, const BlockList& blocks, bool noLow,
                                   bool& straight) {
  // Ways are tried in list order and the first usable one wins, so the sorting of the list decides
  // the path.
  for (const MK_DroppingPriority& way : from->DropOutPriority()) {
    const bool low = way._priority == DropPriorityType::Low;
    // The search stops here instead of trying the next way. straight belongs to the caller and
    // lasts for the whole path, so one straight step early on rules out slanted steps from then
    // on.
    if (straight && low) return nullptr;
    MK_PuzzleBlockInstance* next = from->GetDropLogicNeighbour(way._dir);
    if (!next || std::ranges::find(blocks, next) == blocks.end()) continue;
    // The receiving cell is the one asked whether it takes nodes from this one.
    if (!next->CanDropFrom(from, way._priority) || next->Generating) continue;
    if (next->InvalidBlock || (noLow && !from->CanMoveInDir(next, way._dir))) {
      // With noLow, a straight way blocked by a hole or a layer still counts as met, so the path
      // cannot slip round the obstacle on a slant.
      straight = straight || (noLow && !low);
      continue;
    }
    // A node that cannot be popped ends this way only if the layers on its cell also forbid
    // dropping.
    if (next->StayingNode && !HoldsPoppableNode(next) && !next->CanAllStatuesDrop()) continue;
    straight = straight || !low;
    return next;
  }
  return nullptr;
}

}  // namespace

BlockList MK_PuzzleBlockInstance::GetDropPath(MK_PuzzleBlockInstance* start, const BlockList& blocks,
                                              bool skipNodeCheck, bool noLow) {
  BlockList path;
  bool straight = false;
  MK_PuzzleBlockInstance* block = start;
  for (int step = 0; step < kMaxSteps && (block = NextOnPath(block, blocks, noLow, straight)); ++step) {
    // A cell without a poppable node is left out of the result, yet the walk goes on through it.
    // The start is not added at the outset.
    if (skipNodeCheck || HoldsPoppableNode(block)) path.push_back(block);
  }
  return path;
}

auto MK_PuzzleBlockInstance::DropInPriority() const -> const PriorityList& {
  return DropNodeFinder->DropInPriority();
}
auto MK_PuzzleBlockInstance::DropOutPriority() const -> const PriorityList& {
  return DropNodeFinder->DropOutPriority();
}
void MK_PuzzleBlockInstance::InitDropOutPriority() { DropNodeFinder->InitDropOutPriority(); }
void MK_PuzzleBlockInstance::SortPriority() { DropNodeFinder->SortPriority(); }

bool MK_PuzzleBlockInstance::CanDropFrom(MK_PuzzleBlockInstance* block, DropPriorityType priority) const {
  return DropNodeFinder->CanDropFrom(block, priority, false);
}

bool MK_PuzzleBlockInstance::CanBeDroppedInto(MK_PuzzleNodeInstance* node, PuzzleDir from) const {
  return DropNodeFinder->CanBeDroppedInto(node, from);
}

bool MK_PuzzleBlockInstance::CanPassBlock(MK_PuzzleNodeInstance* node, PuzzleDir from) const {
  return DropNodeFinder->CanPassBlock(node, from);
}

// Only the ids are recorded. The links themselves come through AddLogicNeighbour.
void MK_PuzzleBlockInstance::InitTeleport(const MK_LevelData::BlockData& data) {
  TeleportInID = data.EntranceId();
  TeleportOutID = data.ExitId();
}

void MK_PuzzleBlockInstance::AddLogicNeighbour(MK_PuzzleBlockInstance* block, PuzzleDir dir) {
  mDropLogicNeighbourBlocks.push_back({block, dir, true});
}

// The first link in a direction wins if several were added. The pointer leads into the vector, so
// adding another link can invalidate it.
auto MK_PuzzleBlockInstance::GetDropLogicNeighbourBlock(PuzzleDir dir) const -> const DropNeighbourBlock* {
  for (const DropNeighbourBlock& link : mDropLogicNeighbourBlocks) {
    if (link.Dir == dir) return &link;
  }
  return nullptr;
}

auto MK_PuzzleBlockInstance::GetDropNeighbourBlock(PuzzleDir dir) const -> DropNeighbourBlock {
  const DropNeighbourBlock* link = GetDropLogicNeighbourBlock(dir);
  // A teleport link takes precedence over the adjacent cell. Block is null where the grid has
  // nothing that way.
  return link ? *link : DropNeighbourBlock{GetCoordNeighbour(dir), dir, false};
}

auto MK_PuzzleBlockInstance::GetFinder(PuzzleDir teleport) const -> const PriorityList* {
  const MK_PuzzleBlockInstance* block = this;
  for (int step = 0; step < kMaxSteps; ++step) {
    const PriorityList& ways =
        teleport == PuzzleDir::TeleportTo ? block->DropOutPriority() : block->DropInPriority();
    if (ways.empty()) return nullptr;
    // One ordinary way is enough to stop the walk. The caller gets the whole list, teleports
    // included.
    if (!std::ranges::all_of(ways, IsTeleport, &MK_DroppingPriority::_dir)) return &ways;
    block = block->GetDropLogicNeighbour(teleport);
  }
  return nullptr;
}

PuzzleDir MK_PuzzleBlockInstance::GetTeleDir(const PriorityList* list) {
  if (!list) return PuzzleDir::None;
  // The search always finds something, because GetFinder returns only lists with at least one
  // ordinary way.
  return GetOppositeDir(std::ranges::find_if_not(*list, IsTeleport, &MK_DroppingPriority::_dir)->_dir);
}

PuzzleDir MK_PuzzleBlockInstance::GetTeleportInDir() const {
  // Ways in point back to where nodes come from, so a first ordinary way of Up gives Down. Failing
  // that, a way out of Down is turned to Up by GetTeleDir and back to Down here.
  if (const PriorityList* ways = GetFinder(PuzzleDir::TeleportFrom)) return GetTeleDir(ways);
  return GetOppositeDir(GetTeleDir(GetFinder(PuzzleDir::TeleportTo)));
}

PuzzleDir MK_PuzzleBlockInstance::GetTeleportOutDir() const {
  // The mirror of GetTeleportInDir: a way out of Down gives Up, and in the fallback a way in of Up
  // becomes Down and then Up again.
  if (const PriorityList* ways = GetFinder(PuzzleDir::TeleportTo)) return GetTeleDir(ways);
  return GetOppositeDir(GetTeleDir(GetFinder(PuzzleDir::TeleportFrom)));
}

/*
 * A hit on wallpaper goes one of two ways through PopSelf. A hit from a wallpaper pop group takes
 * the paper off and reports Destroy, while other accepted hits can at most start such a group and
 * report NotPop. Before a group is created, WallManager is asked whether a peel may start, and it
 * answers from two tables keyed by cell index: the status of each papered cell and the set of
 * locked cells. Laying paper enters a cell there, a starting peel locks the strip ahead, and both
 * entries go a moment after the paper comes off.
 */
#include "puzzle/elements/layers/wallpaper.h"

#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/match/groups/plane_group.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/groups/wallpaper_group.h"
#include "puzzle/view/layers/wallpaper_view.h"

using namespace puzzle_layers;
using MK_PuzzleDirUtility::PatternToOrientation;

namespace {

/// Null for no direction.
const Block* Ahead(const Block* block, PuzzleDir dir) {
  return dir == PuzzleDir::None ? nullptr : block->GetCoordNeighbour(dir);
}

}  // namespace

PopedResult MK_PuzzleStateWallPaper::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  const MK_PuzzlePopGroup* const group = popMethod->PoppingGroup;

  if (const auto* peel = dynamic_cast<const MK_PuzzlePopGroupWallPaper*>(group)) {
    const PuzzleDir dir = peel->GetPuzzleDir();
    View()->RollUp(dir);
    // Only the group's first cell is given the direction of the peel. The cells that follow get
    // kCarried.
    View()->Pop(
        peel->GetFirstBlock() == _Owner ? static_cast<int>(dir) : MK_GameStateWallPaperSkeletal::kCarried,
        nullptr);
    // From here the cell is Poping rather than Exist, so strips no longer run through it and no
    // new peel may start on it.
    _Owner->ParentBoard->WallManager->Pop(_Owner);
    return {PopResult::Destroy};
  }

  if (const auto* plane = dynamic_cast<const MK_PuzzlePopGroupPlane*>(group)) {
    RecordHit(popMethod, _Owner);
    // With None there is no cell ahead, so CanPop looks at this cell alone. The peel starts if the
    // paper is neither Poping nor locked, wherever in a strip it lies.
    CreateWallPaperPopGroupWithDelay(PuzzleDir::None);
    SpreadCargo(*plane);
  } else if (const auto* power = dynamic_cast<const MK_PuzzlePopGroupPower*>(group)) {
    RecordHit(popMethod, _Owner);
    CreateWallPaperPopGroupWithDelay(PuzzleDir::None);
    if (power->PuzzleItemTypeInGroup() == PuzzlePowerType::SuperHammer) SpreadAllWays();
  } else {
    PeelAwayFromHit(popMethod);
  }
  return {PopResult::NotPop};
}

void MK_PuzzleStateWallPaper::PeelAwayFromHit(const Method* popMethod) {
  const MK_WallPaperManager& manager = *_Owner->ParentBoard->WallManager;
  // With no trigger the cell stands in for it. The offset is then (0, 0), for which GetPuzzleDir
  // answers Down unless the pattern gives a direction.
  Block* const trigger = popMethod->TriggerBlock ? popMethod->TriggerBlock : _Owner;
  const PuzzleDir dir = IsBy(popMethod, GroupType::FinalPop)
                            ? PuzzleDir::Up
                            : manager.GetPuzzleDir(trigger, _Owner, PatternToOrientation(popMethod->Pat));
  // Passing false keeps the check for paper behind, so a hit in mid-strip ends here and is not
  // recorded.
  if (!manager.CanPop(_Owner, dir, false)) return;
  RecordHit(popMethod, _Owner);
  MK_PuzzlePopGroupWallPaper::CreateAndPop(View(), trigger, _Owner, dir);
}

void MK_PuzzleStateWallPaper::CreateWallPaperPopGroupWithDelay(PuzzleDir dir) {
  if (_Owner->ParentBoard->WallManager->CanPop(_Owner, dir, true))
    MK_PuzzlePopGroupWallPaper::CreateAndPop(View(), _Owner, _Owner, dir);
}

void MK_PuzzleStateWallPaper::SpreadToNeighbor(PuzzleDir dir) {
  // The neighbour has this cell behind it, which would forbid an ordinary hit. The peel can start
  // there because the call skips that check.
  if (auto* paper = LayerOn<MK_PuzzleStateWallPaper>(Ahead(_Owner, dir), Kind::WallPaper))
    paper->CreateWallPaperPopGroupWithDelay(dir);
}

void MK_PuzzleStateWallPaper::SpreadAllWays() {
  for (const PuzzleDir dir : MK_PuzzleDirUtility::kSides) SpreadToNeighbor(dir);
}

void MK_PuzzleStateWallPaper::SpreadCargo(const MK_PuzzlePopGroupPlane& plane) {
  for (const MK_PuzzlePopGroup* cargo : plane.CarryingPopGroups()) {
    const auto* const item = dynamic_cast<const MK_PuzzlePopGroupPattern*>(cargo);
    // Cargo that is not a pattern item spreads nothing. Each pattern item spreads on its own, an
    // Area to all sides and another along its line.
    if (!item) continue;
    if (item->pattern == MK_PuzzlePatternGroup::Pattern::Area) {
      SpreadAllWays();
    } else {
      SpreadToNeighbor(PatternToOrientation(item->pattern));
    }
  }
}

void MK_PuzzleStateWallPaper::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(0);
  block->ParentBoard->WallManager->AddWallPaper(block);
  RefreshPan(block);
}

bool MK_PuzzleStateWallPaper::CanPopByNeighbour(Method* popMethod) const {
  return !popMethod->IsItemPoping();
}

void MK_PuzzleStateWallPaper::RefreshPan(Block* block) {
  for (Block* anchor : MK_SpliceUtility::AnchorsAround(block)) Reset(anchor, "WallPaperPan");
}

void MK_PuzzleStateWallPaper::Reset(Block* anchor, const std::string& name) {
  // The same call serves for laying and for killing paper: with three papers left in the square
  // the joint goes, with four it is fetched.
  if (LayersInSquare(anchor, Kind::WallPaper).size() < 4) return MK_SpliceUtility::Remove(anchor, name);
  anchor->ParentBoard->PanStateManager->GetGameState(anchor, name);
}

MK_GameStateWallPaperSkeletal* MK_PuzzleStateWallPaper::View() const {
  return SceneState->GetComponent<MK_GameStateWallPaperSkeletal>();
}

void MK_WallPaperManager::AddWallPaper(Cell block) { _wallPaperDic[block->Index] = WallPaperStatu::Exist; }

void MK_WallPaperManager::Pop(Cell block, PuzzleDir dir) {
  // The first cell is locked whatever its status. The walk then locks on until it meets a cell
  // that is not Exist, or the end of the board.
  do {
    _wallPaperLockedSet.insert(block->Index);
    block = Ahead(block, dir);
  } while (StatusOf(block) == WallPaperStatu::Exist);
}

void MK_WallPaperManager::Pop(Cell block) {
  constexpr float kReleaseTime = 0.2f;
  _wallPaperDic[block->Index] = WallPaperStatu::Poping;
  // Status and lock are dropped together, so the cell cannot pass for bare while it is still
  // locked. The index is captured, so the callback does not touch the cell.
  AfterPuzzleTime(kReleaseTime, [this, index = block->Index] {
    _wallPaperDic.erase(index);
    _wallPaperLockedSet.erase(index);
  });
}

bool MK_WallPaperManager::CanPop(Cell block, PuzzleDir dir, bool skipOpposite) const {
  if (!skipOpposite && HasOpposite(block, dir)) return false;
  // Walks to the end of the strip, and the cell where it stops decides. Three papers followed by a
  // bare cell give true; if the fourth is Poping or locked, the answer is false. A missing or
  // invalid cell ahead ends the walk on the last paper, which passes.
  while (StatusOf(block) == WallPaperStatu::Exist && !IsLocked(block)) {
    const Cell next = Ahead(block, dir);
    if (!next || next->InvalidBlock) break;
    block = next;
  }
  return StatusOf(block) != WallPaperStatu::Poping && !IsLocked(block);
}

bool MK_WallPaperManager::HasOpposite(Cell block, PuzzleDir dir) const {
  // Paper that is still Poping counts too. For Up the cell below is examined, so the strip cannot
  // start here until that cell has been released.
  return StatusOf(Ahead(block, MK_PuzzleDirUtility::GetOppositeDir(dir))) != WallPaperStatu::None;
}

int MK_WallPaperManager::GetCount(Cell block, PuzzleDir dir) const {
  int count = 0;
  // Counts this cell as well, and ignores locks.
  for (; StatusOf(block) == WallPaperStatu::Exist; block = Ahead(block, dir)) ++count;
  return count;
}

PuzzleDir MK_WallPaperManager::GetPuzzleDir(Cell trigger, Cell block, PuzzleDir dir) const {
  if (dir != PuzzleDir::None) return dir;
  const FastVector2Int away = block->Coord - trigger->Coord;
  const PuzzleDir vertical = away.y > 0 ? PuzzleDir::Up : PuzzleDir::Down;
  const PuzzleDir horizontal = away.x > 0 ? PuzzleDir::Right : PuzzleDir::Left;
  if (away.x == 0) return vertical;
  // When neither way is open this returns horizontal, and the caller's own CanPop then refuses the
  // peel.
  if (away.y == 0 || !CanPop(block, vertical, false)) return horizontal;
  if (!CanPop(block, horizontal, false)) return vertical;
  // On a diagonal the longer strip wins and a tie goes horizontal. From (2, 2) to (3, 3), with 4
  // papers upward and 2 to the right, the answer is Up. Off the diagonal the larger offset
  // decides: (1, 2) also gives Up.
  if (std::abs(away.y) == std::abs(away.x))
    return GetCount(block, vertical) > GetCount(block, horizontal) ? vertical : horizontal;
  return std::abs(away.y) > std::abs(away.x) ? vertical : horizontal;
}

MK_WallPaperManager::WallPaperStatu MK_WallPaperManager::StatusOf(Cell block) const {
  const auto entry = block ? _wallPaperDic.find(block->Index) : _wallPaperDic.end();
  return entry == _wallPaperDic.end() ? WallPaperStatu::None : entry->second;
}

bool MK_WallPaperManager::IsLocked(Cell block) const { return _wallPaperLockedSet.contains(block->Index); }

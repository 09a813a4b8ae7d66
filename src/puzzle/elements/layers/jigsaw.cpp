/*
 * Tracks the sealed cells of each jigsaw board, and lifts a board off when its last open cell is
 * filled or lost. Pieces arrive through `AddOnePiece`, and seals that go in another way are
 * reported by `OnKill` to `RemoveState`; both can lead to `Lift`, which groups and fades the views
 * and then has `Unseal` free the cells. `_pendingPopCount` goes up before `Lift` and comes down
 * once on either way out, so a new path has to keep that balance.
 */
#include "puzzle/elements/layers/jigsaw.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/layers/wide_layer_views.h"
#include "puzzle/view/tiles/tile_views.h"

using namespace puzzle_layers;

namespace {

// `RefreshPan` lays these tiles and `Gather` collects them. Both walk this one list, so a tile
// name added here is also lifted with its board.
constexpr std::array kTiles{"JigsawPanOutline", "JigsawPan"};

MK_PuzzleStateJigsawBoard* SealOf(const Block* block) {
  return LayerOn<MK_PuzzleStateJigsawBoard>(block, Kind::JigsawBoard);
}

/// Null for a cell that is not sealed.
MK_GameStateJigsawBoard* ViewOn(const Block* block) {
  const auto* const seal = SealOf(block);
  return seal && seal->SceneState ? seal->SceneState->GetComponent<MK_GameStateJigsawBoard>() : nullptr;
}

/// Puts the views and tiles of those cells into one group, whose origin is their middle.
CanvasGroup* Gather(const BlockList& cells, int id) {
  // `cells` must not be empty, and each cell in it must still have its seal and view.
  SceneObject* const display =
      Scene::Create("JigsawGroup" + std::to_string(id), ViewOn(cells.front())->Object()->Parent());
  auto* const group = display->AddComponent<CanvasGroup>();
  Vec3 sum(0);
  for (const Block* cell : cells) sum += ViewOn(cell)->Object()->LocalPosition();
  // `Lift` scales this object, so its origin decides where the scaling starts from. Cells at local
  // x 0, 1 and 2 give 1, the middle one.
  display->SetLocalPosition(sum / static_cast<float>(cells.size()));

  for (Block* cell : cells) {
    ViewOn(cell)->Object()->SetParent(display);
    ViewOn(cell)->HighlightSortingOrder(group);
    for (Block* anchor : MK_SpliceUtility::AnchorsAround(cell)) {
      for (const char* name : kTiles) {
        auto* const tile = dynamic_cast<MK_GamePuzzleJigsawPan*>(
            cell->ParentBoard->PanStateManager->GetGameState(anchor, name, id));
        // Neighbouring cells can share an anchor, so an earlier cell may have moved this tile
        // already.
        if (!tile || tile->Object()->Parent() == display) continue;
        tile->Object()->SetParent(display);
        tile->HighlightSortingOrder(group);
      }
    }
  }
  return group;
}

void RemoveSeal(Block* block) {
  auto* const seal = SealOf(block);
  // Lets the function run twice on one cell, which the final sweep in `Unseal` relies on.
  if (!seal) return;
  seal->SceneState->Pop(1, nullptr);
  // Has to come before `OnKill`, whose `RefreshPan` uses `SealOf` to see which cells are joined. A
  // seal still in the list would count as present.
  block->PuzzleStatuses.Remove(seal);
  seal->OnKill();
}

}  // namespace

bool MK_PuzzleStateJigsawBoard::IsJoinedTo(const Block* other) const {
  return SealOf(other) && !other->InvalidBlock && other->JigsawBoardID == _Owner->JigsawBoardID;
}

PopedResult MK_PuzzleStateJigsawBoard::PopSelf(Method* popMethod, Node*, bool) {
  // Other groups are refused, even with a forced pop, so an ordinary hit leaves the seal on.
  if (!IsBy(popMethod, GroupType::PopSelf) && !IsBy(popMethod, GroupType::FinalPop))
    return {PopResult::NotPop};
  SceneState->Pop(1, nullptr);
  return {PopResult::Destroy};
}

void MK_PuzzleStateJigsawBoard::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(Life);
  RefreshPan();
}

void MK_PuzzleStateJigsawBoard::OnKill() {
  RefreshPan();
  _Owner->ParentBoard->JigsawManager->RemoveState(_Owner);
}

void MK_PuzzleStateJigsawBoard::RefreshPan() {
  for (const char* name : kTiles) {
    MK_SpliceUtility::Refresh(
        _Owner, name, [this](const Block* cell) { return IsJoinedTo(cell); }, _Owner->JigsawBoardID);
  }
}

void MK_JigsawBoardManager::ClearAll() {
  _blockDic.clear();
  _blockTotalDic.clear();
  _blockKeyList.clear();
}

void MK_JigsawBoardManager::AddState(const MK_PuzzleState* state, Block* block) {
  if (state->PopableType() != Kind::JigsawBoard) return;
  const int id = block->JigsawBoardID;
  // Tested before the `[]` below creates the entry, so that each id is listed once.
  if (!_blockTotalDic.contains(id)) _blockKeyList.push_back(id);
  // `_blockDic` holds the cells that still wait for a piece, `_blockTotalDic` those that still
  // have a seal. A filled cell leaves the first and stays in the second until its seal goes.
  _blockDic[id].push_back(block);
  _blockTotalDic[id].push_back(block);
}

// Sets the order in which `AddOnePiece` fills the boards: the lowest id that has an open cell
// comes first.
void MK_JigsawBoardManager::SortIds() { std::ranges::sort(_blockKeyList); }

void MK_JigsawBoardManager::RemoveState(Block* block) {
  const int id = block->JigsawBoardID;
  std::erase(_blockTotalDic[id], block);
  // True when this cell was still open and no other is. A cell filled by a piece has left the list
  // already, so unsealing a finished board does not lift it again.
  const bool was_last_open = std::erase(_blockDic[id], block) > 0 && _blockDic[id].empty();
  if (!was_last_open || block->ParentBoard->IsInFinalPop()) return;
  ++_pendingPopCount;
  Lift(id);
}

void MK_JigsawBoardManager::AddOnePiece(Vec3 position, bool isFinal) {
  const auto unfinished =
      std::ranges::find_if(_blockKeyList, [this](int id) { return !_blockDic[id].empty(); });
  if (unfinished == _blockKeyList.end()) return;
  BlockList& open = _blockDic[*unfinished];
  const auto cell = open.begin() + Random::Shared().Range(0, static_cast<int>(open.size()));
  MK_GameStateJigsawBoard* const view = ViewOn(*cell);
  // Comes before the erase, so the cell stays open for a later piece.
  if (!view) return;
  open.erase(cell);
  // A final piece changes the image but starts no lift, even on the last open cell.
  if (isFinal || !open.empty()) return view->UpdateImage(position, nullptr);
  // Counted now and not in the callback, so the board is already pending while the image updates.
  ++_pendingPopCount;
  view->UpdateImage(position, [this, id = *unfinished] { Lift(id); });
}

void MK_JigsawBoardManager::Lift(int id) {
  // A copy, because taking the seals off erases cells from `_blockTotalDic` through `RemoveState`.
  const BlockList cells = _blockTotalDic[id];
  // Happens when the seal just removed was the board's last. For a board of one cell,
  // `RemoveState` raises the count from 0 to 1, and this takes it back to 0.
  if (cells.empty()) {
    --_pendingPopCount;
    return;
  }
  const auto& tuning = puzzle_view::Eliminating();
  CanvasGroup* const group = Gather(cells, id);
  SceneObject* const display = group->Object();
  Tweens::Fade(group, 0, tuning.JigsawBoardPopDelay);
  Tweens::Scale(display, tuning.JigsawBoardScale, tuning.JigsawBoardPopDelay);
  // Waits as long as the two tweens run, so the cells are freed when the board has faded.
  Tweens::Delay(LevelOwner(), tuning.JigsawBoardPopDelay, [this, cells, display] { Unseal(cells, display); });
}

void MK_JigsawBoardManager::Unseal(const BlockList& cells, SceneObject* display) {
  // A node's own pop takes its seal off. The pops hold their cells until then.
  for (Block* cell : cells) {
    // A seal may have gone during the delay, since the list was taken when the lift began.
    if (!SealOf(cell)) continue;
    if (cell->StayingNode) {
      MK_PuzzlePopGroupSelf::CreateAndPop(cell->StayingNode, true, nullptr, 0);
    } else {
      RemoveSeal(cell);
    }
  }
  --_pendingPopCount;
  // After those pops: the seals' views are in it until then, and a seal that a pop has missed goes too.
  AfterPuzzleTime(0, [cells, display = Ref(display)] {
    std::ranges::for_each(cells, RemoveSeal);
    Scene::Destroy(display.Get());
  });
}

/*
 * Decides whether a layer takes a hit, notes the hit, and binds the layer to its view. The derived
 * `CanPop` asks the cell's `LastPopInfo` first and then the base check on group and neighbour.
 * `RecordHit` writes what those checks read: the layer's group id and, when it gets a block, the
 * cell's record. Cell and node layers find their cell and their view's position in different ways,
 * and share `BindView`.
 */
#include "puzzle/elements/layer.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/last_pop_info.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/nodes/node_view.h"

bool MK_PuzzleState::CanPop(MK_PuzzlePoppingMethod* popMethod) const {
  // The id starts at -1 and changes in `RecordHit`. After a hit by group 7, another pop of group 7
  // is refused here, while group 8 goes on to the neighbour check.
  if (_lastPopGroupID == popMethod->PoppingGroup->ID()) return false;
  return !popMethod->IsPopingNeighbour || CanPopByNeighbour(popMethod);
}

void MK_PuzzleState::SetLauncher(MK_GamePuzzleNode* launcher, int) {
  _launcherTransform = launcher->Object();
}

void MK_PuzzleState::RecordHit(const MK_PuzzlePoppingMethod* popMethod, MK_PuzzleBlockInstance* block) {
  _lastPopGroupID = popMethod->PoppingGroup->ID();
  if (block) block->LastPopInfo->RecordPopInfo(popMethod, this);
}

void MK_PuzzleState::BindView(MK_GamePuzzleState* view, MK_PuzzleBoard* board, Vec3 position) {
  constexpr std::string_view kLayer = "NodeUpperLayer";
  SceneState = view;
  // A null view still replaces `SceneState`; nothing else is touched.
  if (!view) return;
  view->logicState = this;
  view->Object()->SetPosition(position);
  view->Object()->SetParent(board->BoardView->GetGridLayer(kLayer));
  view->SetSortLayer(MK_GamePuzzleBoard::GetSortLayer(kLayer));
  view->Object()->SetLocalScale(1);
}

bool MK_BlockPuzzleState::CanPop(MK_PuzzlePoppingMethod* popMethod) const {
  const MK_PuzzlePopGroupType by = popMethod->PoppingGroup->GroupType();
  // These two groups skip the cell's record, but the base check below still holds, so even a final
  // pop cannot hit twice with one group.
  const bool in_time = by == MK_PuzzlePopGroupType::FinalPop || by == MK_PuzzlePopGroupType::WallPaper ||
                       _Owner->LastPopInfo->CanPop(popMethod, this);
  return in_time && MK_PuzzleState::CanPop(popMethod);
}

NodeType MK_BlockPuzzleState::GetOwnerType() const {
  return _Owner && _Owner->StayingNode ? _Owner->StayingNode->Type : NodeType::None;
}

FastVector2Int MK_BlockPuzzleState::GetOwnerCoord() const {
  return _Owner ? _Owner->Coord : FastVector2Int::Zero;
}

void MK_BlockPuzzleState::InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool) {
  BindView(view, block->ParentBoard, block->SceneBlock->Object()->Position());
}

bool MK_NodePuzzleState::CanPop(MK_PuzzlePoppingMethod* popMethod) const {
  const MK_PuzzleBlockInstance* cell = _Owner->StayingBlock;
  // Without a cell there is no record to ask, so the hit is refused, even from the final pop.
  if (!cell) return false;
  const bool in_time = popMethod->PoppingGroup->GroupType() == MK_PuzzlePopGroupType::FinalPop ||
                       cell->LastPopInfo->CanPop(popMethod, this);
  return in_time && MK_PuzzleState::CanPop(popMethod);
}

void MK_NodePuzzleState::InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float) {
  BindView(view, node->ParentBoard, node->SceneNode->Object()->Position());
}

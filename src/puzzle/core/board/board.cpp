/*
 * Runs a board during play: it looks up cells, counts locks and generated nodes, passes frames and
 * turns on to cells and nodes, and throws new layers onto them. Questions about targets, drops and
 * the active area go to the region that CurrentSubLevel() gives, and ChangeActiveRect moves that
 * choice on; frame updates and turn hooks cover the whole grid. UpdateBlocks holds everything
 * still until the delayed half of the setup has set ready_. The generator limits rest on tallies
 * that callers must keep in step by reporting what they make and remove.
 */
#include "puzzle/core/board/board.h"

#include "foundation/random.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/board/sub_level.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/fill/replace_node.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/drop_collect_quota.h"
#include "puzzle/elements/dropping/drop_node_finder.h"
#include "puzzle/elements/layer.h"
#include "puzzle/elements/layer_factory.h"
#include "puzzle/elements/layers/spreading_ice.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/match/shapes/potential_switch.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/nodes/node_view.h"

using OrvaneFramework::TorvikRandom;

namespace {

int MovesLeft() { return MK_PuzzleGameMain::Instance()->Level->LeftStep; }

// A key that was never counted stays unlisted, which matters for TargetMax, where a missing key
// means no cap. There is no floor at zero.
template <class Key>
void LowerIfListed(std::map<Key, int>& counts, Key key) {
  if (const auto found = counts.find(key); found != counts.end()) --found->second;
}

// Looks the type up without adding it, as operator[] would; a type never counted gives 0.
int CountOf(const std::map<NodeType, int>& counts, NodeType type) {
  const auto found = counts.find(type);
  return found == counts.end() ? 0 : found->second;
}

// The layer's view takes the colour of the node that throws it, so the launcher must still have
// its NodeInstance.
MK_GamePuzzleState* CreateThrownView(MK_PuzzleState* layer, const MK_GamePuzzleNode* launcher) {
  return PopableStatusFactory::CreateGamePopable(layer->PopableType(), launcher->NodeInstance->Value);
}

}  // namespace

bool MK_PuzzleBoard::IsCoordActive(int x, int y) const { return CurrentSubLevel()->ContainsBlock(x, y); }

MK_PuzzleBlockInstance* MK_PuzzleBoard::GetBlock(int index) const {
  return index >= 0 && index < std::ssize(_blocks) ? _blocks[index] : nullptr;
}

MK_GamePuzzleBlock* MK_PuzzleBoard::GetGameBlock(int x, int y) const {
  const MK_PuzzleBlockInstance* block = GetBlock(x, y);
  return block ? block->SceneBlock.Get() : nullptr;
}

MK_PuzzleNodeInstance* MK_PuzzleBoard::GetNodeIn(int index) const {
  const MK_PuzzleBlockInstance* block = GetBlock(index);
  return block ? block->StayingNode : nullptr;
}

MK_PuzzleNodeInstance* MK_PuzzleBoard::GetNodeIn(FastVector2Int coord) const {
  const MK_PuzzleBlockInstance* block = GetBlock(coord);
  return block ? block->StayingNode : nullptr;
}

// Works on coordinates because index steps would wrap at the edges: with a Width of 9, index 8
// plus 1 is cell (0, 1), while x = 9 here gives null.
MK_PuzzleBlockInstance* MK_PuzzleBoard::GetNeighbour(const MK_PuzzleBlockInstance* block, int dx,
                                                     int dy) const {
  return block ? GetBlock(block->Coord.x + dx, block->Coord.y + dy) : nullptr;
}

// Goes by the grid offset only and does not look at the links that teleports add between cells.
MK_PuzzleBlockInstance* MK_PuzzleBoard::GetCoordNeighbour(const MK_PuzzleBlockInstance* block,
                                                          PuzzleDir dir) const {
  const FastVector2Int offset = MK_PuzzleDirUtility::ToOffset(dir);
  return GetNeighbour(block, offset.x, offset.y);
}

MK_PuzzleBoardActiveBlockEnumerator MK_PuzzleBoard::GetActiveBlockEnumerator() const {
  return CurrentSubLevel()->GetBlockEnumrator();
}

// Locks add up, so several holders can lock the same cell: after two locks and one unlock the
// count is 1 and the cell is still locked. Coordinates outside the grid are ignored.
void MK_PuzzleBoard::LockBlock(int x, int y) {
  if (IsCoordValid(x, y)) ++_LockStatus[CoordToIndex(x, y)];
}

// Has to pair with an earlier lock. The count is not clamped, so a spare unlock would leave -1 and
// cancel out the next lock.
void MK_PuzzleBoard::UnLockBlock(int x, int y) {
  if (IsCoordValid(x, y)) --_LockStatus[CoordToIndex(x, y)];
}

// Raises the counts instead of setting them, so that UnLockAll brings back the locks that single
// cells had before.
void MK_PuzzleBoard::LockAll() {
  for (int& locks : _LockStatus) ++locks;
}

void MK_PuzzleBoard::UnLockAll() {
  for (int& locks : _LockStatus) --locks;
}

// A new node enters both tallies. They part later: RemoveCurrentNodeType lowers only the current
// one, TryRemoveNodeType only the overall one.
void MK_PuzzleBoard::AddNodeType(NodeType type) {
  ++GeneratedType[type];
  ++CurrentGeneratedType[type];
}

void MK_PuzzleBoard::TryRemoveNodeType(NodeType type) { LowerIfListed(GeneratedType, type); }
void MK_PuzzleBoard::RemoveCurrentNodeType(NodeType type) { LowerIfListed(CurrentGeneratedType, type); }
int MK_PuzzleBoard::GetNodeTypeCount(NodeType type) const { return CountOf(GeneratedType, type); }
int MK_PuzzleBoard::GetCurrentNodeTypeCount(NodeType type) const {
  return CountOf(CurrentGeneratedType, type);
}

// Starts the caps afresh from the region in play. It has to run after the region's targets are set
// up and again after the region changes, or the generators would follow the old region's needs.
void MK_PuzzleBoard::PopulateTargetMax() {
  TargetMax.clear();
  for (const auto& [type, count] : SubTarget()) TargetMax[type] = count;
}

void MK_PuzzleBoard::GenerateTarget(MK_GameTargetType type) { LowerIfListed(TargetMax, type); }

// A type that the region does not ask for has no cap. With a target of 2, two calls of
// GenerateTarget bring the cap to 0, and the third request is refused.
bool MK_PuzzleBoard::CanGenerateTarget(MK_GameTargetType type) const {
  const auto cap = TargetMax.find(type);
  return cap == TargetMax.end() || cap->second > 0;
}

bool MK_PuzzleBoard::CanDropCollect(int dropSetId) const {
  return CurrentSubLevel()->DropGenerator->CanDropCollect(dropSetId, MovesLeft());
}
void MK_PuzzleBoard::UesDrop(int dropSetId) {
  CurrentSubLevel()->DropGenerator->UseDrop(dropSetId, MovesLeft());
}

// Only DropCollect concerns the drop generator; other target types pass without effect.
void MK_PuzzleBoard::DropOut(MK_GameTargetType type) {
  if (type == MK_GameTargetType::DropCollect)
    CurrentSubLevel()->DropGenerator->DropCollectDropOut(MovesLeft());
}

bool MK_PuzzleBoard::CanSubLevelAddDropOut(const MK_PuzzleNodeInstance* node) const {
  return CurrentSubLevel()->CanAddDropOut(node);
}
void MK_PuzzleBoard::SublevelAddDropOut(MK_PuzzleNodeInstance* node) { CurrentSubLevel()->AddDropOut(node); }

TargetList MK_PuzzleBoard::GetSubRegionTargets(int index) const {
  return _subLevelList.at(index)->GetTargets();
}
// Refers to the region's own rectangle, so a reference kept across ChangeActiveRect still
// describes the region that was left.
const FastRectInt& MK_PuzzleBoard::ActiveRect() const { return CurrentSubLevel()->Rect; }

Vec3 MK_PuzzleBoard::GetPosition(const MK_PuzzleBoardSubLevel* subLevel) const {
  // The offset from the middle of the board: on a 9 by 18 board, a region centre of (4.5, 4.5)
  // gives (0, -4.5). If only its top row is invalid, y becomes -4; if only its bottom row is,
  // -4.95.
  Vec2 centre = subLevel->GetCenterPosition() - Vec2(Width, Height) / 2.f;
  // A row of holes at one end alone would push the cells off the middle of the screen.
  if (subLevel->isTopRowInvalid != subLevel->isBottomRowInvalid)
    centre.y += subLevel->isTopRowInvalid ? 0.5f : -0.45f;
  return {BoardView->GetPosition(centre), 0};
}

std::vector<Vec3> MK_PuzzleBoard::GetPositions() const {
  std::vector<Vec3> positions;
  for (const MK_PuzzleBoardSubLevel* region : _subLevelList) positions.push_back(GetPosition(region));
  return positions;
}

// Asks the handler of the region, not the board's own TargetHandler, which joins the regions
// together.
bool MK_PuzzleBoard::IsBoardActiveRectChange() const {
  return CurrentSubLevel()->TargetHandler->IsTargetsWillComplete();
}

// Needs a further region to exist, as the index is not checked. The old region is switched off
// while the index still points to it, and the caps are refilled only after the index has moved,
// because SubTarget() reads it.
void MK_PuzzleBoard::ChangeActiveRect() {
  CurrentSubLevel()->SetEnabled(false);
  TargetHandler->ActiveSubHandler = ++_currentSubLevelIndex;
  PopulateTargetMax();
  CurrentSubLevel()->SetEnabled(true);
}

// The flag goes up once Pop() has returned and stays up until ResetFinalPop().
void MK_PuzzleBoard::FinalPop() {
  MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupFinal>(this)->Pop();
  _isDuringFinalPop = true;
}

void MK_PuzzleBoard::PopBoardNormal() {
  for (const MK_PuzzleBlockInstance* block : GetActiveBlockEnumerator()) {
    if (block->StayingNode) block->StayingNode->CheckPop();
  }
}

void MK_PuzzleBoard::UpdateBlocks(float deltaTime) {
  if (!ready_) {
    // Reported anew on each frame before setup is done, so that nobody takes the unfinished board
    // for one at rest.
    MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle = false;
    return;
  }
  // The marks cover the whole grid and come before the first cell's update, so that no cell works
  // with marks left from the last frame.
  MK_PuzzleBlockDropNodeFinder::MarkReachableCells(_blocks);
  for (MK_PuzzleBlockInstance* block : _blocks) block->UpdateBlock(deltaTime);
  NodeHolder->Update(deltaTime);
}

// Reaches nodes through their cells, so a node that stands in no cell does not get the call.
void MK_PuzzleBoard::ForEachNode(void (MK_PuzzleNodeInstance::*hook)()) const {
  for (const MK_PuzzleBlockInstance* block : _blocks) {
    if (block->StayingNode) (block->StayingNode->*hook)();
  }
}

void MK_PuzzleBoard::OnStartGame() {
  ForEachNode(&MK_PuzzleNodeInstance::OnStartGame);
  NodeHolder->Start();
}

void MK_PuzzleBoard::UpdateNewTurn() { ForEachNode(&MK_PuzzleNodeInstance::OnNewTurn); }
void MK_PuzzleBoard::OnEndTurn() { ForEachNode(&MK_PuzzleNodeInstance::OnEndTurn); }

void MK_PuzzleBoard::OnPuzzleEnd() {
  // The nodes get their last call before the holder's Destroy().
  ForEachNode(&MK_PuzzleNodeInstance::OnPuzzleEnd);
  NodeHolder->Destroy();
}

bool MK_PuzzleBoard::CheckExpanding() {
  // The ice is asked only when the holder has answered no.
  return NodeHolder->CheckExpand(this) || SpreadIceManager->UpdateInfo(GetAllBlockEnumerator());
}

void MK_PuzzleBoard::UpdateExpanding() {
  NodeHolder->UpdateExpanding(this);
  // Null means that the ice found no place to grow, and it then stays as it is.
  if (MK_PuzzleBlockInstance* block = SpreadIceManager->ChooseExpandPos(GetAllBlockEnumerator())) {
    SpreadIceManager->ExpandSpreadingIce(block);
  }
}

// The scene stays locked from the search to the end of the animation, and both ways out release it
// once: the failing one before it raises the event, the other in the view's callback. A further
// return would need its own unlock.
void MK_PuzzleBoard::MakeLegalBoard() {
  _parent->LockScene();
  if (!MK_RePlaceNode::GetLegalReplace(this)) {
    _parent->UnLockScene();
    Raise(GameEndEvent::FailEvent());
    MK_PuzzleGameMain::Instance()->EndOnStuckBoard();
    return;
  }
  _parent->ResetIndicates();
  BoardView->PlayReshuffle(_blocks, [this] {
    _parent->UnLockScene();
    // As a last resort, the reshuffle leaves a match ready.
    PopBoardNormal();
  });
}

bool MK_PuzzleBoard::CanTakeAMove() {
  // The reshuffle is tried only when no swap is at hand.
  return MK_PotentialPopGroup::GetPotentialSwitch(this) || MK_RePlaceNode::CanPlantAMove(this);
}

void MK_PuzzleBoard::ResetBoard() {
  // The view exists only from CreateView() on.
  if (BoardView) BoardView->Reset();
}

BlockList MK_PuzzleBoard::GetActiveNormalBlocks() const {
  return MK_BlockListHelper::GetActiveNormalBlocks(_blocks);
}
BlockList MK_PuzzleBoard::GetActiveItemBlocks(NodeType type) const {
  return MK_BlockListHelper::GetActiveItemBlocks(_blocks, type);
}

// Draws without putting back, so no cell is picked twice. Asking for 5 with 3 candidates gives
// those 3, in random order.
BlockList MK_PuzzleBoard::GetRandomBareBlock(int count) const {
  using namespace MK_BlockListHelper;
  BlockList candidates =
      GetBlocks(_blocks, {FilterNormalBlock, FilterBareBlock, FilterNoWaterDropBlock, FilterNoBoosterSkip});
  BlockList picked;
  while (std::ssize(picked) < count && !candidates.empty()) {
    const auto pick = candidates.begin() + TorvikRandom::Range(0, static_cast<int>(candidates.size()));
    picked.push_back(*pick);
    candidates.erase(pick);
  }
  return picked;
}

// Starts at a random cell of the active rectangle and wraps around, so each cell is visited once
// and a normal node is found if there is one. With a width of 9 and a first column of 7, the
// columns run 7, 8, then 0 to 6. The maxima are exclusive.
MK_PuzzleNodeInstance* MK_PuzzleBoard::GetRandNormalNode() const {
  const FastRectInt& rect = ActiveRect();
  const int width = rect.xMax - rect.xMin;
  const int height = rect.yMax - rect.yMin;
  const int first_column = TorvikRandom::Range(rect.xMin, rect.xMax) - rect.xMin;
  const int first_row = TorvikRandom::Range(rect.yMin, rect.yMax) - rect.yMin;
  for (int column = first_column; column < first_column + width; ++column) {
    for (int row = first_row; row < first_row + height; ++row) {
      // The cell is used without a null check, so the rectangle must lie inside the grid.
      MK_PuzzleNodeInstance* node =
          GetBlock(rect.xMin + column % width, rect.yMin + row % height)->StayingNode;
      if (node && node->IsNormalNode()) return node;
    }
  }
  return nullptr;
}

void MK_PuzzleBoard::GenerateBlockPuzzleState(const MK_PopableElementConfig& config,
                                              MK_GamePuzzleNode* launcher, const BlockList& blocks) {
  for (int i = 0; i < std::ssize(blocks); ++i) {
    MK_BlockPuzzleState* const layer = PopableStatusFactory::CreatePopable(config, blocks[i]);
    // A cell for which no layer was made is passed over, but its place in the list still counts
    // for the launcher's index.
    if (!layer) continue;
    blocks[i]->PuzzleStatuses.Add(layer);
    MK_GamePuzzleState* const view = CreateThrownView(layer, launcher);
    layer->SetLauncher(launcher, i);
    layer->InitGameState(view, blocks[i], false);
  }
}

// When `nodes` is given, `count` and `excluded` play no part.
void MK_PuzzleBoard::GenerateNodePuzzleState(PopableElementType type, int count, MK_GamePuzzleNode* launcher,
                                             const LayerTypes& excluded, const NodeList* nodes, float delay,
                                             float gap) {
  // Works on its own copy, so changes to the caller's list cannot disturb the loop.
  const NodeList targets = nodes ? *nodes : FindNewNodePuzzleStateTargets(type, count, launcher, excluded);
  for (int i = 0; i < std::ssize(targets); ++i) {
    MK_NodePuzzleState* const layer = PopableStatusFactory::CreatePopable(type, targets[i]);
    if (!layer) continue;
    targets[i]->PuzzleStatuses.Add(layer);
    MK_GamePuzzleState* const view = CreateThrownView(layer, launcher);
    layer->SetLauncher(launcher, i);
    // The starts are staggered: with a delay of 0.2 and a gap of 0.1, the third target starts at
    // 0.4. A skipped target leaves its slot unused.
    layer->InitGameState(view, targets[i], delay + static_cast<float>(i) * gap);
  }
}

NodeList MK_PuzzleBoard::FindNewNodePuzzleStateTargets(PopableElementType type, int count,
                                                       MK_GamePuzzleNode* launcher,
                                                       const LayerTypes& excluded) const {
  const NodeValue own_colour = launcher->NodeInstance->Value;
  NodeList candidates = NodeHolder->GetActiveNormalNode(_parent->CurrentBoard());
  // Drops nodes that already carry this layer or an excluded one, nodes in locked cells, and nodes
  // of the launcher's colour. A launcher without a colour rules out none.
  std::erase_if(candidates, [&](const MK_PuzzleNodeInstance* node) {
    const auto has_layer = [node](PopableElementType layer) { return node->HasLayer(layer); };
    return has_layer(type) || std::ranges::any_of(excluded, has_layer) || node->StayingBlock->IsLocked() ||
           (own_colour != NodeValue::None && node->Value == own_colour);
  });
  // When too few are left, they are returned in their own order without a draw, so the result can
  // be shorter than `count`.
  return count >= std::ssize(candidates) ? candidates : SortAlgorithm::GetRandomMembers(candidates, count);
}

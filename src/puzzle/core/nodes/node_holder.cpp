/*
 * Keeps the list of nodes that are updated with a board, and answers questions about them. New and
 * removed nodes wait in two queues, which are merged into the list at the start of an update,
 * before any node runs. Queries that read the list therefore miss nodes registered since the last
 * update. The spreading of foam is left to the foam manager, which is handed the board's cells
 * each time.
 */
#include "puzzle/core/nodes/node_holder.h"

#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/nodes/foam.h"
#include "puzzle/elements/nodes/popcorn.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/nodes/color_clear_view.h"

MK_PuzzleNodeHolder::MK_PuzzleNodeHolder() : FoamManager(LevelArena::New<MK_ActiveFoamNodeManager>()) {}

// Taking the node out of the add queue as well means that one made and destroyed between two
// updates does not join the list. Its entry in the remove queue then simply matches nothing.
void MK_PuzzleNodeHolder::UnRegisterNode(MK_PuzzleNodeInstance* node) {
  _pendingRemoveList.push_back(node);
  std::erase(_pendingAddList, node);
}

void MK_PuzzleNodeHolder::Update(float) {
  for (MK_PuzzleNodeInstance* node : std::exchange(_pendingAddList, {})) _nodes.push_back(node);
  for (MK_PuzzleNodeInstance* node : std::exchange(_pendingRemoveList, {})) std::erase(_nodes, node);
  // Nodes may register or unregister others here, since that touches the queues and not the list
  // being walked. A node unregistered during this loop can still get its update in this round.
  for (MK_PuzzleNodeInstance* node : _nodes) node->Update();
}

void MK_PuzzleNodeHolder::Start() {
  Listen<GeneralCollectCountIncreaseEvent>(this, [](const auto& e) {
    // The node may have lost its view by the time it is counted, and is then skipped.
    if (e.triggerNode->SceneNode) e.triggerNode->SceneNode->PlayCollectFX = e.currentCollectCount;
  });
}

void MK_PuzzleNodeHolder::InitNodeView(MK_PuzzleBoard* board) {
  // Both lists are walked, because start-up nodes are still in the add queue if no update has run
  // yet.
  for (const NodeList* list : {&_nodes, &_pendingAddList}) {
    for (const MK_PuzzleNodeInstance* node : *list) {
      if (node->SceneNode) board->BoardView->SetNodeToNodeLayer(node->SceneNode);
    }
  }
  FoamManager->Init(board->GetAllBlockEnumerator());
  MK_PuzzleSnowManGenerator::GenerateSnowMan(board->GetAllBlockEnumerator());
  board->PCornManager->GeneratePopCorn(board->GetAllBlockEnumerator());
}

bool MK_PuzzleNodeHolder::CheckExpand(MK_PuzzleBoard* board) {
  return FoamManager->UpdateInfo(board->GetAllBlockEnumerator());
}

void MK_PuzzleNodeHolder::UpdateExpanding(MK_PuzzleBoard* board) {
  // Null means that there is no cell to spread to, and the turn passes without growth.
  if (MK_PuzzleBlockInstance* block = FoamManager->ChooseExpandPos(board->GetAllBlockEnumerator()))
    FoamManager->ExpandFoam(block);
}

std::vector<NodeValue> MK_PuzzleNodeHolder::GetActiveNodeValues() const {
  std::vector<NodeValue> colours;
  for (const MK_PuzzleNodeInstance* node : _nodes) {
    // Each colour is listed once, in the order of first appearance: the values 3, 1, 3 give 3, 1.
    if (node->IsNormalNode() && std::ranges::count(colours, node->Value) == 0) colours.push_back(node->Value);
  }
  return colours;
}

std::vector<MK_GamePuzzleNodeItemAll*> MK_PuzzleNodeHolder::GetActiveNodeItemAll() const {
  std::vector<MK_GamePuzzleNodeItemAll*> views;
  for (const MK_PuzzleNodeInstance* node : _nodes) {
    if (node->Type != NodeType::All) continue;
    // The cast also gives null for a node without a view, so such nodes are left out.
    if (auto* view = dynamic_cast<MK_GamePuzzleNodeItemAll*>(node->SceneNode.Get())) views.push_back(view);
  }
  return views;
}

NodeList MK_PuzzleNodeHolder::GetActiveNormalNode(const MK_PuzzleBoard* board) const {
  using namespace MK_BlockListHelper;
  NodeList nodes;
  // Reads the cells and not `_nodes`, because the filters judge a cell together with what stands
  // on it.
  for (const auto* block :
       GetBlocks(board->Blocks(), {FilterNormalBlock, FilterIdleNodeBlock, FilterBareBlock})) {
    nodes.push_back(block->StayingNode);
  }
  return nodes;
}

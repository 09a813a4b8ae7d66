/*
 * Spreads foam by one cell at the end of a turn that cost it none. The manager keeps the foam
 * cells of its last count: UpdateInfo counts anew and compares, ChooseExpandPos picks a
 * neighbouring cell, and ExpandFoam turns that cell into foam and adds it to the list. They are
 * meant to run in that order, after Init or ResetCurrentFoam has made the first count.
 */
#include "puzzle/elements/nodes/foam.h"

#include "foundation/random.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/match/plane_targeting.h"
#include "puzzle/view/obstacles/foam_views.h"

using namespace MK_BlockListHelper;

namespace {

BlockList ActiveFoam(BlockEnumerator blocks) {
  return GetBlocks(blocks.GetAllBlocks(), {FilterActiveSceneBlock, FilterFoam});
}

/// Whether a plane in the air is about to take the cell's node.
bool IsDoomed(const MK_PuzzleBlockInstance* block) {
  // Wallpaper or a jigsaw board over the node shields it from the plane, so such foam still counts
  // as standing.
  return std::ranges::count(MK_PlaneUtility::GetAllTargetingBlock(), block) > 0 &&
         !block->IsWallPaperStayingBlock() && !block->IsJigsawBoardBlock();
}

MK_PuzzleBlockInstance* FoamBeside(const MK_PuzzleBlockInstance* block) {
  const BlockList foam = block->GetNeighbourSameTypeBlocks(
      [](const MK_PuzzleBlockInstance* other) { return other && other->CanSpreadFoam(); });
  return foam.empty() ? nullptr : foam.front();
}

}  // namespace

void MK_PuzzleNodeFoam::BindSceneNode(MK_GamePuzzleNode* view) {
  MK_PuzzleNodeInstance::BindSceneNode(view);
  _gameFoamNode = dynamic_cast<MK_GamePuzzleNodeFoam*>(view);
}

void MK_PuzzleNodeFoam::InitWithoutAnim() const { _gameFoamNode->InitWithoutAnim(); }
void MK_PuzzleNodeFoam::PlayInitAnim(PuzzleDir dir) const { _gameFoamNode->PlayInitAnim(dir); }

void MK_ActiveFoamNodeManager::Init(BlockEnumerator blocks) {
  for (const MK_PuzzleBlockInstance* block : blocks) {
    if (const auto* foam = dynamic_cast<MK_PuzzleNodeFoam*>(block->StayingNode)) foam->InitWithoutAnim();
  }
  ResetCurrentFoam(blocks);
}

void MK_ActiveFoamNodeManager::ResetCurrentFoam(BlockEnumerator blocks) {
  _currentFoamBlocks = ActiveFoam(blocks);
  // No list, unlike an empty one, switches spreading off until the next reset. A list that
  // UpdateInfo empties later stays in place.
  if (_currentFoamBlocks->empty()) _currentFoamBlocks.reset();
}

bool MK_ActiveFoamNodeManager::UpdateInfo(BlockEnumerator blocks) {
  if (!_currentFoamBlocks) return false;
  const size_t before = _currentFoamBlocks->size();
  _currentFoamBlocks = ActiveFoam(blocks);
  // Foam that a plane is about to take is counted as lost now, and so not again when it goes. With
  // 5 cells and one targeted, this turn compares 4 with 5 and gives false; the next compares 4
  // with 4 and gives true.
  std::erase_if(*_currentFoamBlocks, IsDoomed);
  return _currentFoamBlocks->size() == before;
}

MK_PuzzleBlockInstance* MK_ActiveFoamNodeManager::ChooseExpandPos(BlockEnumerator blocks) const {
  if (!_currentFoamBlocks) return nullptr;
  // Sources are taken afresh from the board, not from the stored list, and must be idle and able
  // to match. Foam can therefore count in UpdateInfo and still not spread.
  const BlockList sources = GetBlocks(ActiveFoam(blocks), {FilterIdleNodeBlock, FilterCanMatchBlock});
  const BlockList open =
      GetBlocks(blocks.GetAllBlocks(), {GetNeighbourBlockFilter(sources), FilterActiveSceneBlock,
                                        FilterIdleNodeBlock, FilterBareBlock, FilterNoFoodBagBlock});
  const auto holding = [&open](NodeType type) {
    return GetBlocks(open, {GetSpecificTypeNodeTypeBlock(type, NodeValue::None, true)});
  };

  const BlockList buttons = holding(NodeType::Normal);
  // The first choice that is not empty wins: buttons without a water drop, then any button, then a
  // discolor ball. Items are considered only after these.
  for (const BlockList& choice : {GetNoWaterDropBlocks(buttons), buttons, holding(NodeType::DiscolorBall)}) {
    if (!choice.empty()) return ChooseExpandPosForNormalBlock(choice);
  }
  const BlockList items = GetBlocks(open, {FilterItemBlock});
  return items.empty() ? nullptr : ChooseExpandPosForItemBlock(items);
}

MK_PuzzleBlockInstance* MK_ActiveFoamNodeManager::ChooseExpandPosForNormalBlock(const BlockList& blocks) {
  // The list must not be empty; the callers check that first.
  return blocks[OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(blocks.size()))];
}

// The player loses the weakest item.
MK_PuzzleBlockInstance* MK_ActiveFoamNodeManager::ChooseExpandPosForItemBlock(const BlockList& blocks) {
  for (const NodeType type : {NodeType::Cross, NodeType::HV1, NodeType::Area3, NodeType::All}) {
    const BlockList items = GetActiveItemBlocks(blocks, type);
    if (!items.empty()) return ChooseExpandPosForNormalBlock(items);
  }
  // Reached when the cells hold items of none of the types above.
  return ChooseExpandPosForNormalBlock(blocks);
}

void MK_ActiveFoamNodeManager::ExpandFoam(MK_PuzzleBlockInstance* block) {
  // Needs a list, since value() throws without one. Adding the cell keeps the next count fair: 4
  // cells become 5, and the next turn must find 5 again.
  _currentFoamBlocks.value().push_back(block);
  if (block->StayingNode) {
    // The fade is set before the key is executed, while the covered node is still the one staying
    // in the cell.
    MK_GamePuzzleNode* const covered = block->StayingNode->SceneNode;
    covered->SetDeadAnim(std::bind_front(&MK_GamePuzzleNode::DoFadeOut, covered));
  }
  const auto* const foam =
      static_cast<MK_PuzzleNodeFoam*>(block->ExecuteKey(LevelArena::New<MK_NodeKey>(FOAM_KEY), true));

  const MK_PuzzleBlockInstance* const source = FoamBeside(block);
  if (auto* hard =
          source ? dynamic_cast<MK_GamePuzzleNodeHardFoam*>(source->StayingNode->SceneNode.Get()) : nullptr) {
    hard->PlaySpreadAnim();
  }
  // The foam grows in from its source's side, or upward when no neighbour can spread.
  foam->PlayInitAnim(source ? MK_PuzzleDirUtility::GetDir(source, block) : PuzzleDir::Up);
  MK_PuzzleGameMain::MK_PuzzleScene()->NotifyTargetAdded(MK_GameTargetType::Foam, 1);
}

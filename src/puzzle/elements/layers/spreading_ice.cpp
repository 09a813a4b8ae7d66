/*
 * Melts spreading ice under pops and lets it grow onto neighbouring cells. The manager remembers
 * the iced cells: ResetCurrentSpreadingIce takes the first list, UpdateInfo replaces it and tells
 * whether the ice has held its number, ChooseExpandPos picks a cell beside the ice, and
 * ExpandSpreadingIce freezes it. A board that starts without this ice leaves no list, and then
 * nothing is updated or chosen.
 */
#include "puzzle/elements/layers/spreading_ice.h"

#include <algorithm>

#include "foundation/random.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/elements/layer_factory.h"
#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/match/plane_targeting.h"
#include "puzzle/view/layers/wide_layer_views.h"

using namespace puzzle_layers;
using namespace MK_BlockListHelper;

namespace {

BlockList IcedCells(const BlockEnumerator& blocks) {
  return GetBlocks(blocks.GetAllBlocks(), {FilterActiveSceneBlock, FilterSpreadingIce});
}

bool PlaneWillBreak(const Block* block) {
  // Ice that a plane is aimed at counts as lost already, unless one of these covers lies over it.
  const bool shielded =
      block->HasLayer(Kind::Chain) || block->IsWallPaperStayingBlock() || block->IsJigsawBoardBlock();
  return !shielded && std::ranges::count(MK_PlaneUtility::GetAllTargetingBlock(), block) > 0;
}

Block* ChooseExpandPosForBlock(const BlockList& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace

PopedResult MK_SpreadingIce::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, _Owner);
  const int melted = std::min(popMethod->Damage(), Life);
  Life -= popMethod->Damage();
  // Captures the number alone, so the callback does not need the layer. A life of 1 under a damage
  // of 3 reports -1.
  SceneState->Pop(Life, [melted] { SceneModel()->NotifyTargetAdded(Target::SpreadingIce, -melted); });
  return ResultFor(Life);
}

void MK_SpreadingIce::InitGameState(MK_GamePuzzleState* view, Block* block, bool grown) {
  MK_BlockPuzzleState::InitGameState(view, block, grown);
  MoveUnderNodes(view, block);
  auto* const ice = view->GetComponent<MK_GameStateSpreadingIce>();
  ice->Reset(Life);
  // The joined tiles wait for the growing effect to end.
  if (grown) return ice->ShowSpreadingEffect(block, [block] { RefreshPan(block); });
  ice->SetShowImage();
  RefreshPan(block);
}

void MK_SpreadingIce::RefreshPan(Block* block) { RefreshTiles(block, "SpreadingIcePan", Kind::SpreadingIce); }

void MK_SpreadingIceManager::ResetCurrentSpreadingIce(BlockEnumerator blocks) {
  _currentSpreadingIceBlocks = IcedCells(blocks);
  if (_currentSpreadingIceBlocks->empty()) _currentSpreadingIceBlocks.reset();
}

bool MK_SpreadingIceManager::UpdateInfo(BlockEnumerator blocks) {
  if (!_currentSpreadingIceBlocks) return false;
  BlockList fresh = IcedCells(blocks);
  std::erase_if(fresh, PlaneWillBreak);
  // Only numbers are compared: with 5 cells remembered and 5 present, one targeted by a plane
  // leaves 4, and the result is false.
  const bool unbroken = fresh.size() >= _currentSpreadingIceBlocks->size();
  // Leaves out the targeted ice too, so that its break is not counted again next time.
  _currentSpreadingIceBlocks = std::move(fresh);
  return unbroken;
}

Block* MK_SpreadingIceManager::ChooseExpandPos(BlockEnumerator blocks) const {
  if (!_currentSpreadingIceBlocks) return nullptr;
  const BlockList sources = GetBlocks(IcedCells(blocks), {FilterNoWallPaperBlock, FilterNoJigsawBoardBlock});
  return ChooseExpandPosForBlock(
      GetBlocks(blocks.GetAllBlocks(), {FilterActiveSceneBlock, FilterIdleNodeBlock, FilterMovableNodeBlock,
                                        FilterNoWallPaperBlock, FilterNoJigsawBoardBlock, FilterNoJellyBlock,
                                        FilterNoSpreadingIce, GetNeighbourBlockFilter(sources)}));
}

void MK_SpreadingIceManager::ExpandSpreadingIce(Block* block) {
  // Without this a loss would go unseen: 5 cells grow to 6, one melts, and 5 against 5 would pass
  // for unbroken.
  if (_currentSpreadingIceBlocks) _currentSpreadingIceBlocks->push_back(block);
  auto* const ice = LevelArena::New<MK_SpreadingIce>(NodeState::None, 1, block);
  block->PuzzleStatuses.Add(ice);
  ice->InitGameState(PopableStatusFactory::CreateGamePopable(Kind::SpreadingIce, NodeValue::None), block,
                     true);
  // Balanced by the -1 that this single life reports when it melts.
  SceneModel()->NotifyTargetAdded(Target::SpreadingIce, 1);
}

/*
 * Ties a rectangle of board cells to its own targets and drop generator. Init sets the rectangle,
 * InitBlocks then collects the cells and the parent board, and InitGenerator needs both, so they
 * run in that order.
 */
#include "puzzle/core/board/sub_level.h"

#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/elements/dropping/drop_collect_quota.h"

MK_PuzzleBoardSubLevel::MK_PuzzleBoardSubLevel()
    : TargetHandler(LevelArena::New<MK_PuzzleTargetHandler>()),
      DropGenerator(LevelArena::New<MK_PuzzleBlockDropGenerator>()) {}

void MK_PuzzleBoardSubLevel::Init(const MK_SubLevelData& data) {
  // Only the address is kept and InitTarget reads it later, so the data must outlive the region.
  _data = &data;
  Rect = FastRectInt(data.Rect);
}

void MK_PuzzleBoardSubLevel::InitBlocks(MK_PuzzleBoard* board) {
  _parent = board;
  for (int y = Rect.yMin; y < Rect.yMax; ++y) {
    for (int x = Rect.xMin; x < Rect.xMax; ++x) {
      MK_PuzzleBlockInstance* block = _blocks.emplace_back(board->GetBlock(x, y));
      // Holes stay in the list; they just cannot clear a row flag, which takes one valid cell.
      if (block->InvalidBlock) continue;
      if (y == Rect.yMin) isTopRowInvalid = false;
      if (y == Rect.yMax - 1) isBottomRowInvalid = false;
    }
  }
}

void MK_PuzzleBoardSubLevel::InitGenerator() {
  DropGenerator->Init(_blocks, *TargetHandler, _parent->DropProp->Drops);
}

void MK_PuzzleBoardSubLevel::SetEnabled(bool enabled) {
  for (MK_PuzzleBlockInstance* block : _blocks) block->MarkAsCurrentBlock(enabled);
}

bool MK_PuzzleBoardSubLevel::ResponseFor(const MK_PuzzleBlockInstance* block) const {
  return block && block->ParentBoard == _parent && ContainsBlock(block->Coord);
}

bool MK_PuzzleBoardSubLevel::CanAddDropOut(const MK_PuzzleNodeInstance* node) const {
  return TargetHandler->ContainsDropOut() && std::ranges::find(_dropOuts, node) == _dropOuts.end();
}

/*
 * Peels a row cell by cell on a timer and keeps a count for the level of the peels under way.
 * CreateAndPop starts the group, and StartPop tells the wall manager and waits one step. PopNext
 * and MoveOnFrom then call each other until the next cell has no wallpaper. The end of the row
 * lowers the count, which IsPoping reads, and dismisses the view.
 */
#include "puzzle/match/groups/wallpaper_group.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/layers/wallpaper.h"
#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/layers/wallpaper_view.h"

namespace {

/// The level's peels that have not ended.
struct Peels {
  // Counts rows, not cells: one up in CreateAndPop, one down where MoveOnFrom ends the row.
  int sPopingCount = 0;
};

float StepTime() { return MK_EliminateConfiguration::Instance()->WallPaperMoveOneBlockTime; }

}  // namespace

MK_PuzzlePopGroupWallPaper::MK_PuzzlePopGroupWallPaper(MK_GameStateWallPaperSkeletal* view,
                                                       MK_PuzzleBlockInstance* trigger,
                                                       MK_PuzzleBlockInstance* target, PuzzleDir dir)
    : MK_PuzzlePopGroup(trigger), popBlock(target), Ori(dir), sceneState(view), view_term_(view) {
  if (trigger) mInfo = MK_PopBlockListInfo::OneStep({trigger});
}

MK_PuzzlePopGroupWallPaper* MK_PuzzlePopGroupWallPaper::CreateAndPop(
    MK_GameStateWallPaperSkeletal* sceneState, MK_PuzzleBlockInstance* trigger,
    MK_PuzzleBlockInstance* target, PuzzleDir ori) {
  auto* group = Create<MK_PuzzlePopGroupWallPaper>(sceneState, trigger, target, ori);
  group->Pop();
  ++LevelArena::Shared<Peels>().sPopingCount;
  return group;
}

bool MK_PuzzlePopGroupWallPaper::IsPoping() { return LevelArena::Shared<Peels>().sPopingCount > 0; }

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupWallPaper::CreatePoppingMethod() {
  MK_PuzzlePoppingMethod* method = MakeMethod(EliminateType::None);
  method->TriggerBlock = mTriggerBlock;
  return method;
}

// With a step time t and three papered cells, the cells peel at t, 2t and 3t, and the peel ends at
// 4t.
void MK_PuzzlePopGroupWallPaper::StartPop() {
  popBlock->ParentBoard->WallManager->Pop(popBlock, Ori);
  AfterPuzzleTime(StepTime(), [this] { PopNext(popBlock); });
}

void MK_PuzzlePopGroupWallPaper::PopNext(MK_PuzzleBlockInstance* blockInstance) {
  PopOneBlock(blockInstance, {});
  AutoCheck(blockInstance);
  OrvaneFramework::StageTimer::Instance()->StartTimer(LevelOwner(), StepTime(),
                                                      [this, blockInstance] { MoveOnFrom(blockInstance); });
}

void MK_PuzzlePopGroupWallPaper::MoveOnFrom(MK_PuzzleBlockInstance* blockInstance) {
  MK_PuzzleBlockInstance* next = Ori == PuzzleDir::None ? nullptr : blockInstance->GetCoordNeighbour(Ori);
  // Wallpaper is looked for when the step is over, not at the start, so a cell that lost its own
  // meanwhile ends the row.
  if (next && next->IsWallPaperStayingBlock()) return PopNext(next);
  --LevelArena::Shared<Peels>().sPopingCount;
  // The view may have gone back to its pool during the row and must then be left alone. The count
  // has dropped either way.
  if (view_term_.IsAlive()) sceneState->Dead();
}

void MK_PuzzlePopGroupWallPaper::AutoCheck(MK_PuzzleBlockInstance* blockInstance) {
  MK_PuzzleNodeInstance* node = blockInstance->StayingNode;
  if (!node) return;
  if (node->IsInState(NodeStateId::PreSetInScene)) {
    node->DoIdle();
  } else {
    node->CheckPop();
  }
}

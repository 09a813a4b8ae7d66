#include "puzzle/elements/nodes/idle_retry.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/match/groups/small_groups.h"

void IdleRetry::StartWaitingCoroutine(MK_PuzzleNodeInstance* node) {
  StopWaitingCoroutine();
  _waitingCoroutine = MK_GameMain::Instance()->StartRoutine(crWaitForAllIdle(node));
}

bool IdleRetry::StopWaitingCoroutine() {
  auto waiting = std::exchange(_waitingCoroutine, std::nullopt);
  if (waiting) waiting->Stop();
  return waiting.has_value();
}

bool IdleRetry::IsRetry(const MK_PuzzlePoppingMethod* method, const MK_PuzzleNodeInstance* node) {
  const MK_PuzzlePopGroup* group = method->PoppingGroup;
  return group && group->GroupType() == MK_PuzzlePopGroupType::PopSelf && group->Trigger() == node;
}

Routine IdleRetry::crWaitForAllIdle(MK_PuzzleNodeInstance* node) {
  // The node and this wait live as long as their level, which may end before the board is idle.
  const Owner level = LevelOwner();
  // The board is looked at after the frame's update; the hit comes at the end of that frame.
  while (!MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle ||
         // It may have left its cell while it waited.
         (node->StayingBlock && !(node->CanPop(EliminateType::SelfPop) && HasRoom()))) {
    co_await NextFrame();
    if (!level.IsAlive()) co_return;
  }
  co_await EndOfFrame();
  if (!level.IsAlive()) co_return;
  _waitingCoroutine.reset();
  if (node->StayingBlock) MK_PuzzlePopGroupSelf::CreateAndPop(node, false, nullptr, 0);
}

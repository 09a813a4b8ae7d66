/*
 * Pops a node as the base view does, then posts the match sound if this node triggered the group
 * that a player's click pops.
 */
#include "puzzle/view/nodes/normal_view.h"

#include "puzzle/core/controller.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/view_support.h"

REGISTER_COMPONENT(MK_GamePuzzleNodeNormal);

void MK_GamePuzzleNodeNormal::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // Decided before the base pop, so it rests on the node as the pop finds it.
  const bool completes_match = method->PoppingType == EliminateType::PlayerClick && method->PoppingGroup &&
                               method->PoppingGroup->Trigger() == NodeInstance;
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
  if (!completes_match) return;
  MK_AudioManager::PostEvent(FWEvent::ElementMatch_Play,
                             MK_PuzzleGameMain::GameStatistics()->GetNormalNodePopCount());
}

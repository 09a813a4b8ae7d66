/*
 * Looks for a possible move while the board is still, and shows it after a wait: an animation that
 * repeats, and a glow that stays until the next reset. UpdateIndicates drives this from frame to
 * frame. It fetches a move, waits until `_showHintTime` has passed, and then plays the hint. While
 * the board is busy it calls ResetIndicates instead, which removes the glow and starts the wait
 * for a new fetch.
 */
#include "puzzle/view/idle_hint.h"

#include "foundation/time/puzzle_clock.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/view/view_support.h"
#include "tutorial/tutorial_manager.h"

using namespace puzzle_view;

void MK_PuzzleSceneIndicate::UpdateIndicates(MK_PuzzleSceneInstance*, MK_PuzzleBoard* board) {
  if (TutorialManager::IsTutorialRunning()) return;
  if (!MK_PuzzleGameMain::CanPlayerClick() || !MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle) {
    return ResetIndicates(board);
  }
  const float now = MK_PuzzleTimer::time();
  if (_potentialSwitchTimer.NeedFetch(now)) return SetPotentialSwitch(board);

  const auto& move = _potentialSwitchTimer.Item();
  // A move that starts and ends in the same cell has nothing to show.
  if (!move || move->MatchPositionFrom == move->MatchPositionTo || now <= _showHintTime) return;
  // The next showing is booked before this one plays. With an IndicatedTime of 3, a move fetched
  // at 10 shows just after 13, and again just after 16.
  _showHintTime = now + Switching().IndicatedTime;
  DoIndicateAnimation(board, *move);
  // The glow starts with the first showing only. Without the flag, each repeat would add another
  // set of glows.
  if (!std::exchange(_IndicateEffectPlaying, true)) DoIndicateEffect(board, *move);
}

void MK_PuzzleSceneIndicate::ResetIndicates(MK_PuzzleBoard*) {
  UnloadIndicateEffect();
  _potentialSwitchTimer.Reset(MK_PuzzleTimer::time());
  _IndicateEffectPlaying = false;
}

bool MK_PuzzleSceneIndicate::HasPotentialSwitch() const {
  return !_potentialSwitchTimer.HasFetched() || _potentialSwitchTimer.Item();
}

void MK_PuzzleSceneIndicate::SetPotentialSwitch(MK_PuzzleBoard* board) {
  _potentialSwitchTimer.Fetch(MK_PotentialPopGroup::GetPotentialSwitch(board));
  _showHintTime = MK_PuzzleTimer::time() + Switching().IndicatedTime;
}

void MK_PuzzleSceneIndicate::DoIndicateAnimation(MK_PuzzleBoard* board, const PotentialSwitch& move) {
  for (const FastVector2Int coord : move.MatchList) {
    const MK_PuzzleNodeInstance* const node = board->GetNodeIn(coord);
    if (node && node->SceneNode->PlayHintStaticNodeAnimation(move.ItemType))
      DoHinAnimation(node->StayingBlock);
  }
  if (const MK_PuzzleNodeInstance* mover = board->GetNodeIn(move.MatchPositionFrom)) {
    mover->SceneNode->PlayHintSwitchNodeAnimation(move.ItemType, move.MatchPositionTo);
  }
}

void MK_PuzzleSceneIndicate::DoIndicateEffect(MK_PuzzleBoard* board, const PotentialSwitch& move) {
  std::vector<FastVector2Int> cells = move.MatchList;
  cells.push_back(move.MatchPositionFrom);
  for (const FastVector2Int coord : cells) {
    const MK_PuzzleNodeInstance* const node = board->GetNodeIn(coord);
    SceneObject* const glow = node ? node->SceneNode->PlayIndicateNodeHighLightAnimation() : nullptr;
    if (glow) _nodeIndicateEffectObjects.emplace_back(glow);
  }
}

void MK_PuzzleSceneIndicate::DoHinAnimation(MK_PuzzleBlockInstance* block) {
  PoppableInfluenceManager::DoInfluence(block, {.InfluType = InfluenceType::Hint});
}

void MK_PuzzleSceneIndicate::UnloadIndicateEffect() {
  // The list is emptied before the unloading, so a second call finds nothing to unload twice.
  for (const Ref<SceneObject>& glow : std::exchange(_nodeIndicateEffectObjects, {})) {
    if (glow) MK_GameMain::UnloadObject(glow);
  }
}

#pragma once

#include <optional>
#include <vector>

#include "foundation/time/timed_fetch.h"
#include "puzzle/match/shapes/potential_switch.h"

/// Shows a move to a player who has not acted for a while. It runs on the puzzle clock.
class MK_PuzzleSceneIndicate {
 public:
  /// Each frame in which the scene waits for the player.
  void UpdateIndicates(MK_PuzzleSceneInstance* scene, MK_PuzzleBoard* board);
  /// Whenever something happens on the board.
  void ResetIndicates(MK_PuzzleBoard* board);
  /// True unless a search has found no move.
  bool HasPotentialSwitch() const;

 private:
  static constexpr float kFetchInterval = 1;

  void SetPotentialSwitch(MK_PuzzleBoard* board);
  void DoIndicateAnimation(MK_PuzzleBoard* board, const PotentialSwitch& move);
  void DoIndicateEffect(MK_PuzzleBoard* board, const PotentialSwitch& move);
  static void DoHinAnimation(MK_PuzzleBlockInstance* block);
  void UnloadIndicateEffect();

  std::vector<Ref<SceneObject>> _nodeIndicateEffectObjects;
  float _showHintTime = 0;
  TimedFetchItem<PotentialSwitch> _potentialSwitchTimer{kFetchInterval};
  bool _IndicateEffectPlaying = false;
};

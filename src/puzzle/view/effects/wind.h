#pragma once

class MK_PuzzleSceneInstance;

/// On a still board, gusts run along the ways that nodes fall, so that the player can see them. A wave blows
/// its groups of sources one after another.
class MK_WindAlongDropPathEffect {
 public:
  /// Call it in every idle frame. It starts a wave when one is due.
  static void PlayWindEffect(const MK_PuzzleSceneInstance* scene);
  /// The pause before the next wave counts from now.
  static void SetWindEndTime();
  static void ClearWindConfig();
};

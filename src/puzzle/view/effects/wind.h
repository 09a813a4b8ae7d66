#pragma once

// TODO(unbuilt)
class MK_WindAlongDropPathEffect {
 public:
  static void ClearWindConfig() {}
  static void SetWindEndTime() {}
  static void PlayWindEffect(class MK_PuzzleSceneInstance*) {}
};

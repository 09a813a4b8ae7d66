#pragma once

#include <functional>

// TODO(unbuilt)
class MK_PuzzleBoostManager {
 public:
  void PrepareBoost(std::function<void()> boostEntryEndAction) { boostEntryEndAction(); }

  static inline int FreeBoost = 0;
  bool IsDoublePlane = false;
};

#pragma once

#include "foundation/singleton.h"

// TODO(unbuilt)
class TutorialManager : public SimpleSingleton<TutorialManager> {
 public:
  static bool IsTutorialRunning() { return false; }
  void Reset() {}
};

#pragma once

#include "engine/base/time.h"
#include "foundation/prelude.h"
#include "foundation/singleton.h"

/// The puzzle clock. It starts at 0 with each level, and moves only while the level controller steps it.
class MK_PuzzleTimer final : public SimpleSingleton<MK_PuzzleTimer> {
 public:
  static float time() { return Instance()->_currentTime; }
  static float deltaTime() { return Instance()->_deltaTime; }

  void Update(float deltaTime) {
    _deltaTime = deltaTime;
    _currentTime += deltaTime;
  }
  void UpdateDeltaTime(float scale) { _deltaTime = Time::Delta() * scale; }

 private:
  float _currentTime = 0;
  float _deltaTime = 0;
};

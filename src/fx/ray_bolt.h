#pragma once

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// A bolt stretched from a start to a target, and timed by its length on the puzzle clock.
class RayBolt : public Component {
 public:
  /// The bolt's length in world units at a vertical scale of 1.
  static constexpr float UNITPIXEL = 4.148148f;

  void SetTarget(const SceneObject* target, const SceneObject* start);
  /// The ray strikes at 1, and is over at 2.
  float GetProgress() const;

  void OnUpdate() override;

 private:
  float _currentTime = 0;
  float _totalTime = 0;
};

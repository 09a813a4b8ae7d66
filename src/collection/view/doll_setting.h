#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "foundation/prelude.h"

namespace Quillo {

/// How decorations fall and swell, from "Setting/DollSetting".
struct DollSetting {
  /// Has the values below when the asset is missing or unusable.
  static const DollSetting* Instance();

  /// In world units a second.
  float fallSpeed = 14;
  Curve speedCurve;
  /// A decoration takes `scaleTime` seconds to reach `scaleRate` when grabbed.
  float scaleTime = 0.15f;
  float scaleRate = 1.1f;
  /// The tutorials that count as the first puzzle tutorial, for attribution.
  std::vector<int> puzzleTutorialID;

  REFLECT(DollSetting, (), fallSpeed, speedCurve, scaleTime, scaleRate, puzzleTutorialID)
};

}  // namespace Quillo

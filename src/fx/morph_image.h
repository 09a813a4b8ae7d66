#pragma once

#include <array>
#include <functional>

#include "engine/ui/image.h"
#include "foundation/time/step_routines.h"
#include "foundation/utility/grid.h"
#include "puzzle/view/switch_configuration.h"

/// An image whose corners are pulled out of place, on the puzzle clock, as its node leans to another cell.
class MK_MorphImage : public Image {
 public:
  using TwistDirection = MK_SwitchConfiguration::TwistDirection;

  static TwistDirection GetDirection(FastVector2Int node, FastVector2Int trigger);

  /// False, without a call of `completion`, while a twist runs or when none is tuned for the direction.
  bool StartTwist(FastVector2Int node, FastVector2Int trigger, std::function<void()> completion);
  /// Shows the plain image again.
  void StopTwist();

  void Draw(Painter& painter) override;
  void OnDespawned() override { StopTwist(); }

 private:
  Routine DoTwist(std::function<void()> completion);

  TorvikCoroutineIndex _twistCoroutine;
  bool twisting_ = false;
  /// Seconds since the twist began.
  float _morphProcess = 0;
  /// The factor of each corner, anticlockwise from the lower left.
  std::array<Vec2, 4> _targets{};
};

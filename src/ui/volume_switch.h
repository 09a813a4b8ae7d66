#pragma once

namespace Quillo::UI {

// One switch for both music and sound effects.

/// True when either is on.
bool IsAnyVolumeOn();
void SetAllVolumeOn(bool on);

}  // namespace Quillo::UI

#pragma once

namespace drive {

/// For the rest of this process. Whatever a tutorial has put up or locked goes away.
void TurnTutorialsOff();

}  // namespace drive

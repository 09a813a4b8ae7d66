#pragma once

namespace drive {

class Driver;

/// For the rest of this process. Whatever a tutorial has put up or locked goes away.
void TurnTutorialsOff();

/// Does what the tutorial points at, knowing no more than a player sees. False when it points at nothing.
bool FollowPointer(Driver& driver);

}  // namespace drive

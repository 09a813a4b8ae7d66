#pragma once

namespace drive {

class Driver;

/// For the rest of this process. Whatever a tutorial has put up or locked goes away.
void TurnTutorialsOff();

/// Whether a tutorial runs, or its words or its pointer are up.
bool LessonShows();

/// Does what the tutorial points at, knowing no more than a player sees. False when it points at nothing.
bool FollowPointer(Driver& driver);

}  // namespace drive

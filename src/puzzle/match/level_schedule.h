#pragma once

#include <functional>

#include "foundation/time/step_routines.h"
#include "foundation/time/timers.h"
#include "puzzle/core/arena.h"

// The model's work on the puzzle clock. It belongs to the level: it always runs, unless the level is left.

inline void AfterPuzzleTime(float seconds, std::function<void()> action) {
  StageLogicTimer::Instance()->StartTimer(LevelOwner(), seconds, std::move(action));
}

inline void StartPuzzleRoutine(Routine routine) {
  TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(), std::move(routine));
}

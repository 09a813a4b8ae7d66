#pragma once

#include "foundation/events.h"

// TODO(unbuilt)
enum class TutorialEventEnum { EnterPuzzleGame = 1 };

struct GameTutorialEvent : OrvaneGameEvent {
  explicit GameTutorialEvent(TutorialEventEnum type) : TutorialEventType(type) {}

  TutorialEventEnum TutorialEventType;
};

struct GameTutorialSwitchBoardEvent : OrvaneGameEvent {
  GameTutorialSwitchBoardEvent(int level, int board) : levelID(level), boardID(board) {}

  int levelID;
  int boardID;
};

struct GameTutorialIdleEvent : OrvaneGameEvent {};
struct GameTutorialSwapEvent : OrvaneGameEvent {};
struct GameTutorialPopEvent : OrvaneGameEvent {};

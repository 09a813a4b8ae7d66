#pragma once

#include "foundation/events.h"

class MK_PuzzleNodeInstance;

enum class GameEventType { GAME_START_OVER, GAME_END_OVER, GAME_COMPLETE_VIEW_SHOW_OVER, GAME_DESTORY };

/// From the level root to the controller: one of the level's pauses is over.
struct MK_PuzzleGameMainEvent : OrvaneGameEvent {
  explicit MK_PuzzleGameMainEvent(GameEventType eventType) : EventType(eventType) {}
  static MK_PuzzleGameMainEvent CreateEvent(GameEventType eventType) {
    return MK_PuzzleGameMainEvent(eventType);
  }

  GameEventType EventType;
};

/// The boards are built.
struct GameStartEvent : OrvaneGameEvent {};

/// The level is decided.
struct GameEndEvent : OrvaneGameEvent {
  explicit GameEndEvent(bool isWin) : IsWin(isWin) {}
  static GameEndEvent WinEvent() { return GameEndEvent(true); }
  static GameEndEvent FailEvent() { return GameEndEvent(false); }

  bool IsWin;
};

/// A touch on a cell that the lesson keeps out of play: the lesson shows again what it asks for.
struct CellRefusedByLessonEvent : OrvaneGameEvent {};

/// The level is torn down.
struct GameStopEvent : OrvaneGameEvent {};

/// Play goes on, with moves that were bought.
struct GameRestartEvent : OrvaneGameEvent {};

/// The player made a move, between these cell indices. They are equal for a double tap.
struct GameClickTorvikEvent : OrvaneGameEvent {
  GameClickTorvikEvent(int from, int to) : switchFrom(from), switchTo(to) {}

  int switchFrom;
  int switchTo;
};

struct GameSwitchFailEvent : OrvaneGameEvent {};
struct GameIdleEvent : OrvaneGameEvent {};
/// The view starts to slide to another board.
struct BoardMovingEvent : OrvaneGameEvent {};

/// One more pop group of this turn has hit a target.
struct GeneralCollectCountIncreaseEvent : OrvaneGameEvent {
  GeneralCollectCountIncreaseEvent(MK_PuzzleNodeInstance* node, int count)
      : triggerNode(node), currentCollectCount(count) {}

  MK_PuzzleNodeInstance* triggerNode;
  int currentCollectCount;
};

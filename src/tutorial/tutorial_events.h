/*
 * Defines the events that drive the tutorials. Each one carries a kind, which its constructor
 * fixes, and some add the ids or the number that a condition or an action may compare. Since
 * subclasses are raised as the base, a receiver reads `TutorialEventType` first to learn what it
 * holds. The public base constructor can also make an event of a kind that has no struct or alias
 * here.
 */
#pragma once

#include <string>

#include "foundation/events.h"
#include "foundation/prelude.h"

// clang-format off
enum class TutorialEventEnum {
  EnterConstructGame, EnterPuzzleGame, OnSwitchToBoard, TutorialStart, TutorialFinished, ActionFinished, PopHappend,
  PuzzleIdle, SwapHappend, OpenLevel, FinishItem, BoxOpreate, Decoration, Dress, FirstOpenBall,
  DollsAndFurnitureNumCheck, GameBallsHave, GetSkin, GetItem, DollExchange
};
// Repeats the enumerators above by name, so a kind that is added there belongs here too.
REFLECT_ENUM(TutorialEventEnum,
  EnterConstructGame, EnterPuzzleGame, OnSwitchToBoard, TutorialStart, TutorialFinished, ActionFinished, PopHappend,
  PuzzleIdle, SwapHappend, OpenLevel, FinishItem, BoxOpreate, Decoration, Dress, FirstOpenBall,
  DollsAndFurnitureNumCheck, GameBallsHave, GetSkin, GetItem, DollExchange)
// clang-format on

/// Something that a tutorial may wait for. All subclasses travel as this class, to one listener.
struct GameTutorialEvent : OrvaneGameEvent {
  using RaisedAs = GameTutorialEvent;

  explicit GameTutorialEvent(TutorialEventEnum type) : TutorialEventType(type) {}
  // Makes the class polymorphic, so that a handler that is given the base can cast to the
  // subclass.
  virtual ~GameTutorialEvent() = default;

  TutorialEventEnum TutorialEventType;
};

/// One that carries nothing but its kind.
template <TutorialEventEnum kKind>
struct TutorialSignal : GameTutorialEvent {
  TutorialSignal() : GameTutorialEvent(kKind) {}
  // Gives a fresh value at each call; no object is shared.
  static TutorialSignal Instance() { return {}; }
};

using GameTutorialPopEvent = TutorialSignal<TutorialEventEnum::PopHappend>;
using GameTutorialIdleEvent = TutorialSignal<TutorialEventEnum::PuzzleIdle>;
using GameTutorialSwapEvent = TutorialSignal<TutorialEventEnum::SwapHappend>;
using GameTutorialBoxOpreateEvent = TutorialSignal<TutorialEventEnum::BoxOpreate>;
using GameTutorialDecorationEvent = TutorialSignal<TutorialEventEnum::Decoration>;
using GameTutorialDressEvent = TutorialSignal<TutorialEventEnum::Dress>;
using GameTutorialGetItemEvent = TutorialSignal<TutorialEventEnum::GetItem>;
using GameTutorialDollExchangeEvent = TutorialSignal<TutorialEventEnum::DollExchange>;

struct GameTutorialSwitchBoardEvent : GameTutorialEvent {
  GameTutorialSwitchBoardEvent(int level, int board)
      : GameTutorialEvent(TutorialEventEnum::OnSwitchToBoard), LevelID(level), BoardID(board) {}

  int LevelID;
  int BoardID;
};

// `TutorialManager` raises it from a timer, after the tutorial's first action has started.
struct GameTutorialStartEvent : GameTutorialEvent {
  explicit GameTutorialStartEvent(int tutorial)
      : GameTutorialEvent(TutorialEventEnum::TutorialStart), TutorialID(tutorial) {}

  int TutorialID;
};

// By the time the manager raises it, `IsTutorialFinished` is already true for this id.
struct GameTutorialFinishEvent : GameTutorialEvent {
  explicit GameTutorialFinishEvent(int tutorial)
      : GameTutorialEvent(TutorialEventEnum::TutorialFinished), TutorialID(tutorial) {}

  int TutorialID;
};

// Both ids are needed to name an action: `ActionID` is only a position, so two tutorials can each
// have an action 0.
struct GameTutorialActionFinishEvent : GameTutorialEvent {
  GameTutorialActionFinishEvent(int tutorial, int action)
      : GameTutorialEvent(TutorialEventEnum::ActionFinished), TutorialID(tutorial), ActionID(action) {}

  int TutorialID;
  int ActionID;
};

struct GameTutorialFinishItemEvent : GameTutorialEvent {
  explicit GameTutorialFinishItemEvent(int item)
      : GameTutorialEvent(TutorialEventEnum::FinishItem), ItemID(item) {}

  int ItemID;
};

/// A box starts to open.
struct GameTutorialFirstOpenBallEvent : GameTutorialEvent {
  GameTutorialFirstOpenBallEvent(std::string boxType, int id)
      : GameTutorialEvent(TutorialEventEnum::FirstOpenBall), BoxType(std::move(boxType)), Id(id) {}

  /// "Default", "Doll" or "Item".
  std::string BoxType;
  int Id;
};

struct GameTutorialDollsAndFurnitureNumCheckEvent : GameTutorialEvent {
  explicit GameTutorialDollsAndFurnitureNumCheckEvent(int owned)
      : GameTutorialEvent(TutorialEventEnum::DollsAndFurnitureNumCheck), Number(owned) {}

  int Number;
};

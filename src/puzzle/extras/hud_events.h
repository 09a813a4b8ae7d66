#pragma once

#include "foundation/events.h"
#include "puzzle/extras/power_type.h"

namespace MK_LevelInspectorEventDefine {

struct ClickPowerEvent : OrvaneGameEvent {
  explicit ClickPowerEvent(PuzzlePowerType power) : PowerType(power) {}

  PuzzlePowerType PowerType;
};

/// The power was used, or put away.
struct UsePowerDoneEvent : OrvaneGameEvent {
  explicit UsePowerDoneEvent(PuzzlePowerType power) : PowerType(power) {}

  PuzzlePowerType PowerType;
};

/// A touch beside the board while a power is chosen.
struct ClickInvalidAreaEvent : OrvaneGameEvent {};
struct UseExchangeGloveDoneEvent : OrvaneGameEvent {};

}  // namespace MK_LevelInspectorEventDefine

namespace Quillo::UI {

struct StepChangedEvent : OrvaneGameEvent {
  StepChangedEvent(int count, int moveStep) : Count(count), MoveStep(moveStep) {}

  /// The moves left, and those that the level's file gives.
  int Count;
  int MoveStep;
};

/// The stock of a power has changed.
struct UseItemEvent : OrvaneGameEvent {
  UseItemEvent(int itemId, int count) : ItemId(itemId), Count(count) {}
  int ItemId;
  int Count;
};

/// A counter of the header, by its place, has that many left.
struct TargetNumChangedEvent : OrvaneGameEvent {
  TargetNumChangedEvent(int index, int count, bool changed) : Index(index), Count(count), Changed(changed) {}

  int Index;
  int Count;
  bool Changed;
};

/// A counter of the header, by its place, waits for a later region of the board (or a later board), or counts
/// now.
struct TargetWaitingChangedEvent : OrvaneGameEvent {
  TargetWaitingChangedEvent(int index, bool waiting) : Index(index), Waiting(waiting) {}

  int Index;
  bool Waiting;
};

/// The bonus coins so far.
struct LastBonusCoinUpdateEvent : OrvaneGameEvent {
  explicit LastBonusCoinUpdateEvent(int count) : Count(count) {}

  int Count;
};

/// A won level leaves the board.
struct PuzzleEndEvent : OrvaneGameEvent {};
struct InitLevelInspectorEvent : OrvaneGameEvent {};
struct LeavePuzzleEvent : OrvaneGameEvent {};

/// While a power's mask is up, the HUD's menu stays shut.
struct ShowPowerMaskEvent : OrvaneGameEvent {};
struct HidePowerMaskEvent : OrvaneGameEvent {};

}  // namespace Quillo::UI

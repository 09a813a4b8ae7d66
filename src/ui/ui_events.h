#pragma once

#include "foundation/events.h"
#include "ui/ui_types.h"

namespace Quillo::UI {

struct OpenUIFormCompleteEvent : OrvaneGameEvent {};
struct CloseUIFormCompleteEvent : OrvaneGameEvent {};

/// Blocks or frees all touches. Locks are not counted.
struct FullScreenLockEvent : OrvaneGameEvent {
  explicit FullScreenLockEvent(bool is_lock) : IsLock(is_lock) {}
  bool IsLock;
};

enum class StatusBarState { In, Out };
enum class StatusBarPart { All, TopLeft, TopRight, BottomLeft, BottomRight };

/// Slides the main scene's corner bars in or out.
struct ChangeStatusBarEvent : OrvaneGameEvent {
  explicit ChangeStatusBarEvent(StatusBarState state) : State(state) {}
  StatusBarState State;
  StatusBarPart Type = StatusBarPart::All;
};

/// Refreshes every coin counter. A negative count means the profile's coins.
struct UpdateCoinEvent : OrvaneGameEvent {
  explicit UpdateCoinEvent(int count = -1, bool show_collect_effect = false)
      : Count(count), IsShowCollectEffect(show_collect_effect) {}
  int Count;
  bool IsShowCollectEffect;
};

struct LifeBuySuccessEvent : OrvaneGameEvent {
  explicit LifeBuySuccessEvent(int count) : Count(count) {}
  int Count;
};

/// Sets the number on the play button.
struct ChangeLevelEvent : OrvaneGameEvent {
  static constexpr int kCurrentLevel = -1000;
  explicit ChangeLevelEvent(int level = kCurrentLevel) : Level(level) {}
  int Level;
};

struct CheckVideoButtonEvent : OrvaneGameEvent {};
struct RefreshSkipOpenBoxButtonEvent : OrvaneGameEvent {};

enum class TopLeftBarState { Normal, Back };

struct ChangeTopLeftStatusBarEvent : OrvaneGameEvent {
  explicit ChangeTopLeftStatusBarEvent(TopLeftBarState state) : State(state) {}
  TopLeftBarState State;
};

enum class TopLeftStatusBarType { All, Heart, Coin };

/// Chooses which of the two counters show.
struct ChangeTopLeftTypeBarEvent : OrvaneGameEvent {
  explicit ChangeTopLeftTypeBarEvent(TopLeftStatusBarType type, bool to_top = false)
      : Type(type), IsToTop(to_top) {}
  TopLeftStatusBarType Type;
  bool IsToTop;
};

}  // namespace Quillo::UI

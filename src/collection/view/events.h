#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "collection/model/collection_types.h"
#include "foundation/events.h"

// What the collection's screens and views tell each other.

// ---- The main view

struct ShowOpenBoxEvent : OrvaneGameEvent {};
struct ShowDollsHouseEvent : OrvaneGameEvent {};

// ---- The box on show

struct InitBoxEvent : OrvaneGameEvent {
  InitBoxEvent(BoxType type, int boxId) : Type(type), BoxId(boxId) {}
  BoxType Type;
  int BoxId;
};
struct ShowBoxEvent : OrvaneGameEvent {};
struct HideBoxEvent : OrvaneGameEvent {};

/// Lets the player open it, and calls back when that is done or skipped.
struct OpneBoxEvent : OrvaneGameEvent {
  explicit OpneBoxEvent(std::function<void()> callback) : Callback(std::move(callback)) {}
  std::function<void()> Callback;
};

// ---- The house

struct DragHosueEvent : OrvaneGameEvent {
  explicit DragHosueEvent(Vec2 distance) : DragDistence(distance) {}
  /// In world units.
  Vec2 DragDistence;
};

/// The current house is another, or was cleared.
struct ChangeHouseEvent : OrvaneGameEvent {};
/// Its dolls and items must be made anew.
struct RefreshCurHouseEvent : OrvaneGameEvent {};

/// An id of 0 selects none.
struct ShowSelectDollEvent : OrvaneGameEvent {
  explicit ShowSelectDollEvent(int id) : ID(id) {}
  int ID;
};
struct ShowSelectItemEvent : OrvaneGameEvent {
  explicit ShowSelectItemEvent(int id) : ID(id) {}
  int ID;
};

struct ShowFurnitureBoxClickHintEvent : OrvaneGameEvent {};
struct HideFurnitureBoxClickHintEvent : OrvaneGameEvent {};

// ---- The house chooser

struct CloseChooseHouseFormEvent : OrvaneGameEvent {};
struct ChooseHouseFormUIInEvent : OrvaneGameEvent {};
struct ChooseHouseFormUIOutEvent : OrvaneGameEvent {};

// ---- The decoration bag

struct RefreshDerocateFormEvent : OrvaneGameEvent {};
/// These slide it out of the way, and back.
struct HideDerocateFormEvent : OrvaneGameEvent {};
struct ShowDerocateFormEvent : OrvaneGameEvent {};
struct IsOnLikeBtnEvent : OrvaneGameEvent {};

struct SearchDerocateEvent : OrvaneGameEvent {
  explicit SearchDerocateEvent(std::optional<Torvik::Construct::DecorationSearch> tag)
      : SearchTag(std::move(tag)) {}
  std::optional<Torvik::Construct::DecorationSearch> SearchTag;
};

namespace Tov::Doll {

struct ChangeDollSkinEvent : OrvaneGameEvent {
  explicit ChangeDollSkinEvent(int id) : ID(id) {}
  int ID;
};

/// Puts on everything that is still waiting.
struct DressImmediatelyiFinishEvent : OrvaneGameEvent {};

}  // namespace Tov::Doll

namespace Quillo::UI {

struct ChangeDollSkinCloseEvent : OrvaneGameEvent {
  explicit ChangeDollSkinCloseEvent(int id) : ID(id) {}
  int ID;
};

struct DressUpEvent : OrvaneGameEvent {};
struct DressFinishEvent : OrvaneGameEvent {};

struct ChangeOpenBoxFormStateEvent : OrvaneGameEvent {
  explicit ChangeOpenBoxFormStateEvent(OpenBoxFormState state) : FormState(state) {}
  OpenBoxFormState FormState;
};

/// The wait for a weekly free box is over.
struct OpenBoxCountDownOverEvent : OrvaneGameEvent {};
/// The box screen makes way for the store, and comes back.
struct OpenBoxFormOutEvent : OrvaneGameEvent {};
struct OpenBoxFormInEvent : OrvaneGameEvent {};

}  // namespace Quillo::UI

#pragma once

#include "drive/driver.h"

namespace drive {

/// How long a level may take from its last move to its result: the last bonus of one with many moves left is
/// long.
constexpr float kLongestResult = 120;

/// Goes to the main scene, with tutorials off and no dialog left: from the first scene through the start
/// screens, or out of a level, whether it is under way or decided.
void GoHome(Driver& driver);

/// Until no form is leaving. One that is may be on its way somewhere already, as a Continue tapped just
/// before.
void AwaitLeaving(Driver& driver);

/// Until the save is read. Before that, in the first scene, what is given to the player is lost when it is.
void AwaitSave(Driver& driver);

/// How the `form` command and the gallery bring up a form that needs more than being shown.
/// It begins in the first scene of a fresh game.
struct FormRoute {
  FormRoute(std::string form, std::function<void(Driver&)> go);
  /// By script lines.
  FormRoute(std::string form, std::string script);

  /// The forms that have a route, by name.
  static std::vector<std::string> Forms();
};

}  // namespace drive

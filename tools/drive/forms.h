#pragma once

#include "drive/driver.h"

namespace drive {

/// Goes from the first scene through the start screens to the main scene, with tutorials off and no dialog
/// left.
void GoHome(Driver& driver);

/// How the `form` command and the gallery bring up a form that needs more than being shown.
/// It begins in the first scene of a fresh game.
struct FormRoute {
  FormRoute(std::string form, std::function<void(Driver&)> go);
  /// By script lines.
  FormRoute(std::string form, std::string script);
};

}  // namespace drive

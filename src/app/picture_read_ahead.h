#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// Reads the pictures of the screens that come next while this scene is shown, so that showing them
/// holds no frame up. Meant for the scene's data, which knows what follows it.
class PictureReadAhead : public Component {
 public:
  void OnUpdate() override;

  /// Atlas folders, in the order they are wanted: "Atlas/Dolls".
  std::vector<std::string> Folders;
  /// Then those of the house the player is in.
  bool CurrentHouse = false;

  REFLECT(PictureReadAhead, (), Folders, CurrentHouse)

 private:
  bool waited_ = false;
};

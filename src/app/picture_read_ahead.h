#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"
#include "foundation/events.h"
#include "foundation/prelude.h"

/// The player is about to leave this scene: what comes after it should be read now.
struct LeavingSceneEvent : OrvaneGameEvent {};

/// Reads the pictures of the screens that come next while this scene is shown, and builds the templates
/// they are made of, so that showing them holds no frame up; what is not read or built when the scene goes
/// is left to its first use. Meant for the scene's data, which knows what follows it.
class PictureReadAhead : public Component {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// Atlas folders, in the order they are wanted: "Atlas/Dolls".
  std::vector<std::string> Folders;
  /// Then those of the house the player is in.
  bool CurrentHouse = false;
  /// Built one a frame after the pictures are asked for, those that others are made of first:
  /// "Pool/Pieces", "scenes/PuzzleScene".
  std::vector<std::string> Templates;
  /// Waits for a `LeavingSceneEvent`: what comes after a scene that shows long, and draws none of it, would
  /// otherwise take its memory all the while.
  bool WhenLeaving = false;

  REFLECT(PictureReadAhead, (), Folders, CurrentHouse, Templates, WhenLeaving)

 private:
  void PreparePictures();
  void Prepare(std::string_view folder);

  bool leaving_ = false;
  bool waited_ = false;
  bool prepared_ = false;
  size_t built_ = 0;
  std::vector<std::shared_ptr<const engine::Texture>> asked_;
};

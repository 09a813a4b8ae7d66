#pragma once

#include "engine/ui/image.h"
#include "foundation/prelude.h"

/// Puts the level's own picture behind the board, if it has one.
class MK_ChangeBackgroundImage : public Component {
 public:
  void OnCreate() override;

  Ref<Image> _image;

  REFLECT(MK_ChangeBackgroundImage, (), _image)

 private:
  void ShowLevelPicture();
};

#pragma once

#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Shows a photo of the house, to be saved in the gallery or thrown away.
class UITakePictureForm : public UIFormBase {
 public:
  /// The folder of the player's photos, among their pictures.
  static constexpr std::string_view kAlbum = "Pellwick";

  void ShowImage(std::shared_ptr<const Texture> texture);
  /// From the present second, in UTC.
  void GenerateImageId();
  void OnSaveBtn();

  void PreInAnim() override;
  void Close() override;
  void PostOutAnim() override;

  Ref<SceneObject> BgImage;
  Ref<engine::Image> Image;
  /// The photo's greatest height, and how much larger its frame is.
  float ImageHeight = 709;
  float BgOffset = 13;
  /// The text id of the warning that saving was refused.
  std::string DeniedPermissionWarning;
  std::string ImageIdFormat = "Tov{0}";
  std::string ImageId;

  REFLECT(UITakePictureForm, (UIFormBase), BgImage, Image, ImageHeight, BgOffset, DeniedPermissionWarning,
          OnSaveBtn)

 private:
  Sprite photo_;
};

}  // namespace Quillo::UI

#pragma once

#include <string>
#include <vector>

#include "collection/model/collection_types.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Quillo::UI {

struct DollNameSetting {
  ::Rarity Rarity = ::Rarity::Popular;
  const Sprite* IconSprite = nullptr;
  Color TextColor;

  REFLECT(DollNameSetting, (), Rarity, IconSprite, TextColor)
};

/// A doll's name, in the colour and with the icon of a rarity. A rarity without a setting changes only the
/// name.
class UIDollName : public Component {
 public:
  void ShowName(Rarity rarity, const std::string& nameString);

  void OnStart() override { Rect = Object(); }

  std::vector<DollNameSetting> DollNameSettings;
  Ref<Image> IconImage;
  Ref<Text> NameText;
  /// Its own rectangle, laid out again a moment after a rarity is shown.
  Ref<SceneObject> Rect;

  REFLECT(UIDollName, (), DollNameSettings, IconImage, NameText, Rect)
};

struct DollNameMaterialSetting {
  struct Material {
    Color FaceColor;
    Color OutlineColor;
    float OutlineWidth = 0;

    REFLECT(Material, (), FaceColor, OutlineColor, OutlineWidth)
  };

  ::Rarity Rarity = ::Rarity::Popular;
  const Sprite* IconSprite = nullptr;
  Material TextMaterial;

  REFLECT(DollNameMaterialSetting, (), Rarity, IconSprite, TextMaterial)
};

/// The same, with an outline for each rarity too.
class UIDollNameMaterial : public Component {
 public:
  void ShowName(Rarity rarity, const std::string& nameString);

  std::vector<DollNameMaterialSetting> DollNameSettings;
  Ref<Image> IconImage;
  Ref<Text> NameText;
  /// Its own rectangle unless the template names another.
  Ref<SceneObject> Rect;

  REFLECT(UIDollNameMaterial, (), DollNameSettings, IconImage, NameText, Rect)
};

}  // namespace Quillo::UI

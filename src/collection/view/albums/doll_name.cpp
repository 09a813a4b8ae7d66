#include "collection/view/albums/doll_name.h"

#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIDollName);
REGISTER_COMPONENT(UIDollNameMaterial);

void UIDollName::ShowName(Rarity rarity, const std::string& nameString) {
  NameText->Value = nameString;
  const auto* setting = FindBy(DollNameSettings, &DollNameSetting::Rarity, rarity);
  if (!setting) return;
  IconImage->Picture = setting->IconSprite;
  NameText->FaceColor = setting->TextColor;
}

void UIDollNameMaterial::ShowName(Rarity rarity, const std::string& nameString) {
  NameText->Value = nameString;
  const auto* setting = FindBy(DollNameSettings, &DollNameMaterialSetting::Rarity, rarity);
  if (!setting) return;
  IconImage->Picture = setting->IconSprite;
  NameText->FaceColor = setting->TextMaterial.FaceColor;
  NameText->OutlineColor = setting->TextMaterial.OutlineColor;
  NameText->OutlineWidth = setting->TextMaterial.OutlineWidth;
}

}  // namespace Quillo::UI

/*
 * Writes a doll's name to a label, then looks up the rarity in a settings list to choose the icon
 * and text style. Both components follow the same path and end by queuing a delayed layout pass,
 * since the label's new size is not known at once.
 */
#include "collection/view/albums/doll_name.h"

#include "collection/view/view_helpers.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"

namespace Quillo::UI {
namespace {

/// Once the new name has been measured, so that the label fits it.
void RebuildSoon(Component* label, SceneObject* rect) {
  constexpr float kMeasuredAfter = 0.1f;
  // The reference is tested again when the delay ends, not only when it is queued.
  Tweens::Delay(label, kMeasuredAfter, [rect = Ref(rect)] {
    if (rect) Layout::Rebuild(rect);
  });
}

}  // namespace

REGISTER_COMPONENT(UIDollName);
REGISTER_COMPONENT(UIDollNameMaterial);

void UIDollName::ShowName(Rarity rarity, const std::string& nameString) {
  NameText->Value = nameString;
  const auto* setting = FindBy(DollNameSettings, &DollNameSetting::Rarity, rarity);
  // Leaving here also skips the layout pass, and the previous icon and colour stay.
  if (!setting) return;
  IconImage->Picture = setting->IconSprite;
  NameText->FaceColor = setting->TextColor;
  RebuildSoon(this, Rect);
}

void UIDollNameMaterial::ShowName(Rarity rarity, const std::string& nameString) {
  NameText->Value = nameString;
  const auto* setting = FindBy(DollNameSettings, &DollNameMaterialSetting::Rarity, rarity);
  if (!setting) return;
  IconImage->Picture = setting->IconSprite;
  NameText->FaceColor = setting->TextMaterial.FaceColor;
  NameText->OutlineColor = setting->TextMaterial.OutlineColor;
  NameText->OutlineWidth = setting->TextMaterial.OutlineWidth;
  if (!Rect) Rect = Object();
  RebuildSoon(this, Rect);
}

}  // namespace Quillo::UI

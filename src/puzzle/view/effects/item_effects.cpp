/*
 * Gives item effects their pictures, colours and sounds from the node types and colours passed in.
 * The two `Reset` methods share the helpers that choose a rocket's sprite by its direction and fit
 * the image to it, while the colour clear looks its particle colours up in a configured table. The
 * delayed trigger works apart from these and is driven by the animator's state events.
 */
#include "puzzle/view/effects/item_effects.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GameItemMergeEffect);
REGISTER_COMPONENT(MK_GameNormalToItemEffect);
REGISTER_COMPONENT(MK_FivePopItemPopEffect);
REGISTER_COMPONENT(MK_TriggerWithInterval);

namespace {

bool IsRocket(NodeType type) { return type == NodeType::H1 || type == NodeType::V1; }

// Whatever is neither H1 nor V1 gets `other`, so a merge shows the Area3 picture for each type
// that is not a rocket.
const Sprite* RocketOr(const Sprite* other, NodeType type, const Sprite* horizontal, const Sprite* vertical) {
  if (!IsRocket(type)) return other;
  return type == NodeType::H1 ? horizontal : vertical;
}

void Show(Image* image, const Sprite* picture) {
  image->Picture = picture;
  image->SetNativeSize();
}

}  // namespace

void MK_GameItemMergeEffect::Reset(NodeType type1, NodeType type2) {
  Show(SrcImage, RocketOr(Area3, type1, H1, V1));
  Show(DstImage, RocketOr(Area3, type2, H1, V1));
  Show(SrcGlowImage, RocketOr(Area3Glow, type1, H1Glow, V1Glow));
  Show(DstGlowImage, RocketOr(Area3Glow, type2, H1Glow, V1Glow));
  PostSound(IsRocket(type1) && IsRocket(type2) ? FWEvent::LineLineCombo_Play : FWEvent::LineBombCombo_Play);
}

void MK_GameNormalToItemEffect::Reset(NodeValue value, NodeType type) {
  // Without a colour the source keeps the picture it had. The colour's enum value is the index, so
  // the list must follow the enum's order; `at` throws if it is too short.
  if (value != NodeValue::None) Show(SrcImage, SrcSprites.at(static_cast<size_t>(value)));
  const bool bomb = type == NodeType::Area3;
  const Sprite* const round_item = type == NodeType::Cross ? Cross : All;
  Show(DstImage, bomb ? Area3 : RocketOr(round_item, type, H1, V1));
  DstImage->Object()->SetLocalPosition(bomb ? BombPos : Vec3(1));
}

void MK_FivePopItemPopEffect::SetPopType(NodeValue value) {
  const auto entry = std::ranges::find(configs, value, &NodeTypeColorConfig::value);
  // A colour missing from the table leaves the particles as they were last coloured.
  if (entry == configs.end()) return;
  for (ColorConfig& config : entry->configs) {
    // The system found is kept in the config, so later calls skip the search.
    if (!config.system && config.obj) config.system = config.obj->GetComponent<ParticleSystem>();
    if (!config.system) continue;
    config.system->main.startColor = config.color;
    config.system->colorOverLifetime = ColorModule{config.gradient};
  }
}

void MK_TriggerWithInterval::OnStateEnter(const std::string& entered) {
  if (entered != state) return;
  // The animator is checked when the wait ends, not when it starts, because it may have been
  // switched off in between.
  AfterFrameTime(this, Random::Shared().Range(intervalMin, intervalMax), [this] {
    Animator* const animator = GetComponent<Animator>();
    if (animator->IsActiveAndEnabled()) animator->SetTrigger(trigger);
  });
}

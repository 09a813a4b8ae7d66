/*
 * Draws the HUD's counters: ShowTarget sets a target cell up when the level begins, and ShowCount
 * then updates it on each report. The coin cell knows only counts.
 */
#include "puzzle/extras/hud/hud_cells.h"

#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIInspectorTargetNode);
REGISTER_COMPONENT(UIInspectorTargetCoin);
REGISTER_COMPONENT(UIInspectorItemNode);

void UIInspectorTargetNode::ShowTarget(const TargetInfo& target) {
  NumText->Value = std::to_string(target.Count);
  Icon->Picture = target.Icon;
  Icon->Object()->SetActive(false);
  Check->SetActive(false);
  ShowWaiting(target.Waiting);
}

void UIInspectorTargetNode::ShowWaiting(bool waiting) {
  constexpr float kWaitingAlpha = 0.4f;
  if (Group) Group->Alpha = waiting ? kWaitingAlpha : 1;
}

void UIInspectorTargetNode::ShowCount(int count) {
  const bool done = count == 0;
  // Check still holds the state from before this call, so the goal sound plays at the first zero
  // and not when zero is reported again.
  if (done && !Check->IsActiveSelf()) MK_AudioManager::PostEvent(FWEvent::ReachLevel_Goal_Play);
  NumText->Value = std::to_string(count);
  NumText->Object()->SetActive(!done);
  Check->SetActive(done);
  Anim->Play("collect1", 0);
}

void UIInspectorTargetCoin::ShowCount(int count) {
  NumText->Value = std::to_string(count);
  Anim->Play("collect1", 0);
  // Only a count of zero sets off the effect, which is hidden again after EffectTime seconds.
  if (count != 0) return;
  CollectEffect->SetActive(true);
  Tweens::Delay(this, EffectTime, [this] { CollectEffect->SetActive(false); });
}

}  // namespace Quillo::UI

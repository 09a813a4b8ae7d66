/*
 * Shows the running level's targets, then closes itself and sends them to the HUD. The first
 * finished entrance starts a one-second delay, whose callback closes the form and starts the
 * flights.
 */
#include "puzzle/extras/forms/level_target_form.h"

#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/puzzle_canvas.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UILevelTargetForm);

void UILevelTargetForm::Show() {
  UIFormBase::Show();
  targetData = RunningTargets();
  ShowTargets(UITarget, targetData);
  MK_AudioManager::PostEvent(FWEvent::UI_GoalAppear_Play);
}

void UILevelTargetForm::PreInAnim() { MK_AudioManager::PostEvent(FWEvent::UI_EnterLevel_Play); }

void UILevelTargetForm::PostInAnim() {
  constexpr float kTimeToRead = 1;
  UIFormBase::PostInAnim();
  // The exchange sets the flag and gives its old value, so a repeated entrance starts no second
  // delay.
  if (std::exchange(has_come_in_, true)) return;
  Raise(PanRootFadeInEvent());
  Raise(ShowInspectorBarEvent());
  Tweens::Delay(this, kTimeToRead, [this] {
    Close();
    SendTargetsToHud();
  });
}

void UILevelTargetForm::PostOutAnim() {
  // A covered form is kept, as only a real exit goes on to CloseUIForm.
  if (isCover) return UIFormBase::PostOutAnim();
  UIManager::Instance()->CloseUIForm(this, true);
}

void UILevelTargetForm::SendTargetsToHud() {
  const MK_LevelInspectorManager* hud = MK_LevelInspectorManager::Instance();
  if (!hud) return;
  // The shortest of the three lists sets the bound, so a target without a cell or HUD slot is
  // passed over.
  for (size_t slot = 0; slot < std::min({targetData.size(), UITarget.size(), hud->LevelTargetsPos.size()});
       ++slot) {
    UITarget[slot]->Bg->SetActive(false);
    UITarget[slot]->NumText->Object()->SetActive(false);
    const Ref<SceneObject> anchor = hud->LevelTargetsPos[slot];
    MK_GamePuzzleEffect::PlayLevelTargetAnimation(anchor->Position(), UITarget[slot]->Object(), [anchor] {
      // The flight ends later, when the HUD slot may be gone.
      if (!anchor) return;
      anchor->Child(0)->SetActive(true);
      anchor->Child(1)->SetActive(true);
    });
  }
}

}  // namespace Quillo::UI

/*
 * Plays the curtain animation, and switches its camera, mask and puppet on and off together.
 * `ShowAnimation` leaves the curtains on "idle2" until `RemoveAnimation` plays "out" and starts
 * the routine that hides them.
 */
#include "app/scene_switch_anim.h"

#include "engine/scene/registry.h"
#include "fx/audio.h"

REGISTER_COMPONENT(MK_SceneSwitchAnim);

void MK_SceneSwitchAnim::ShowAnimation() {
  if (!Anim) return;
  closing_ = true;
  // A hide still waiting from an earlier `RemoveAnimation` would switch the new curtains off.
  hiding_.Stop();
  SetVisible(true);
  Anim->SetAnimation("in", false);
  Anim->AddAnimation("idle2", true);
  MK_AudioManager::PostEvent(FWEvent::UI_LoadingIn_Play);
}

float MK_SceneSwitchAnim::RemoveAnimation() {
  closing_ = false;
  if (!Anim) return 0;
  // A repeated call lets "out" play on, but starts the wait before hiding again.
  if (Anim->AnimationName() != "out") Anim->SetAnimation("out", false);
  hiding_.Stop();
  hiding_ = StartRoutine(Hide());
  MK_AudioManager::PostEvent(FWEvent::UI_LoadingOut_Play);
  return MoveOutDuration;
}

void MK_SceneSwitchAnim::OnStart() {
  constexpr float kReferenceHeight = 1080;
  // Only ever shrinks: a canvas 720 high gives about 0.67, one 1440 high stays at 1.
  if (Anim) Anim->Object()->Parent()->SetLocalScale(std::min(CanvasRect->Size().y / kReferenceHeight, 1.f));
}

Routine MK_SceneSwitchAnim::Hide() {
  co_await Seconds(MoveOutDuration);
  Anim->SetAnimation("idle1", false);
  SetVisible(false);
}

void MK_SceneSwitchAnim::SetVisible(bool visible) {
  for (SceneObject* part : {Cam.Get(), Mask.Get(), Anim->Object()}) part->SetActive(visible);
}

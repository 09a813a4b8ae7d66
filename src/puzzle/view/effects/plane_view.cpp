/*
 * Runs a plane from its creation to its hit, together with the trail behind it. `Setup` has to
 * come before `StartFly`, which adds the plane's own angle to the tuned heading and then attaches
 * the trail. `PlayPopEffect` hands the plane back, while the trail stays on alone to fade out. The
 * trail component keeps its original tint, so that a faded trail can be restored for its next use.
 */
#include "puzzle/view/effects/plane_view.h"

#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "puzzle/view/effects/plane_flight.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePlane);
REGISTER_COMPONENT(MK_GamePlaneTrailEffect);

namespace {

// Should be no shorter than the trail's `FadeDuration`, or the trail is unloaded before it has
// faded out.
constexpr float kTrailLingerTime = 3;

}  // namespace

// Scale and rotation are set anew because a plane from the pool may still have those of its last
// flight. The world position comes after the change of parent, so it holds under the new one.
MK_GamePlane* MK_GamePlane::CreatePlane(Vec3 startPos) {
  SceneObject* const plane = MK_GameMain::Instance()->LoadObject(PLANE_NAME);
  if (!plane) return nullptr;
  plane->SetParent(MK_GameMain::Instance()->ShadowLayer, false);
  MK_PuzzleShadowHelper::SetPuzzleShadowLayer(plane);
  plane->SetLocalScale(1);
  plane->SetLocalRotation({});
  plane->SetPosition(startPos);
  return plane->GetComponent<MK_GamePlane>();
}

void MK_GamePlane::Setup(int index, int directionCount) {
  // With four directions, index 5 wraps to 1 and gives 90 degrees. `directionCount` must not be
  // zero.
  _startAngle = 90.f * static_cast<float>(index % directionCount);
  Spin("rotary_fly");
}

void MK_GamePlane::MarkTargetHint(MK_PuzzleBlockInstance* block) {
  // The block is held by a plain pointer and has to outlive the delay.
  AfterFrameTime(this, Eliminating().HitTargetHintDelay,
                 [block] { MK_GameCrossItemAnimationHelp::PlayPlaneTargetHint(block); });
}

void MK_GamePlane::StartFly(MK_PuzzleBlockInstance* targetBlock, std::function<void()> finish) {
  // Brings the sum into the range of a signed angle: 45 + 270 = 315 becomes -45.
  const float heading = DeltaAngle(0, Eliminating().OriginalAngle + _startAngle);
  MK_GameCrossItemAnimationHelp::DoPlaneFly(Object(), targetBlock->SceneBlock->Object(), heading,
                                            std::move(finish));
  _trailEffect = Effects::PlayFlightTrailEffect(Object(), Object()->Parent());
}

void MK_GamePlane::PlayPopEffect() {
  PostSound(FWEvent::DartHit_Play);
  Effects::PlayFlightHitTargetEffect(Object(), Object()->Parent());
  // The exchange clears the reference, so a plane that is used again does not hold on to a trail
  // it has given up.
  if (SceneObject* trail = std::exchange(_trailEffect, nullptr)) {
    trail->SetParent(Object()->Parent());
    trail->GetComponent<MK_GamePlaneTrailEffect>()->StartFading();
    AfterFrameTime(trail, kTrailLingerTime, [trail] { MK_GameMain::UnloadObject(trail); });
  }
  // This comes last, since the steps above still need the plane's position and parent.
  MK_GameMain::UnloadObject(Object());
}

void MK_GamePlane::ShowStill() {
  _planeImage->SetEnabled(true);
  _planeImage->Object()->SetLocalRotation({});
  SkeletalRender->Object()->SetActive(false);
}

void MK_GamePlane::Spin(std::string_view clip) {
  _planeImage->SetEnabled(false);
  SkeletalRender->Object()->SetActive(true);
  SkeletonAni->Play(clip, 0);
}

// Has to be read before any fade changes the alpha; both `Reset` and the fade start from it.
void MK_GamePlaneTrailEffect::OnCreate() { _defaultColor = TrailEffect->Tint; }

void MK_GamePlaneTrailEffect::Reset() {
  isFading = false;
  TrailEffect->Tint = _defaultColor;
  smoke->SetActive(true);
}

void MK_GamePlaneTrailEffect::StartFading() {
  isFading = true;
  timer = 0;
  smoke->SetActive(false);
}

void MK_GamePlaneTrailEffect::OnUpdate() {
  if (!isFading) return;
  timer += Time::Delta();
  // No fade time hides it at once.
  const float left = FadeDuration > 0 ? 1 - Clamp01(timer / FadeDuration) : 0;
  // Scales the original alpha, not the current one, so the fade is even: from 0.8 with a duration
  // of 1 s, it is 0.6 after 0.25 s.
  TrailEffect->Tint.a = _defaultColor.a * left;
}

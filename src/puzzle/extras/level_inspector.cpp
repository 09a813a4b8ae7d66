/*
 * Passes presses on the level header on as events and plays its two motions, the shake of the side
 * bars and the flight of the extra-moves token. The click mask gates one event: while it is up, a
 * press on the header is dropped. The flight is one tween sequence whose last step puts the token
 * back for the next play.
 */
#include "puzzle/extras/level_inspector.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "foundation/time/timers.h"
#include "puzzle/extras/hud_events.h"
#include "ui/time_configuration.h"

REGISTER_COMPONENT(MK_LevelInspectorManager);

void MK_LevelInspectorManager::OnPowerClick(PuzzlePowerType powerType) {
  Raise(MK_LevelInspectorEventDefine::ClickPowerEvent(powerType));
}

void MK_LevelInspectorManager::UpdateClickMask(bool on) { clickMask->SetActive(on); }

void MK_LevelInspectorManager::OnPointerDown(const PointerEvent&) {
  if (!clickMask->IsActiveInHierarchy()) Raise(MK_LevelInspectorEventDefine::ClickInvalidAreaEvent());
}

void MK_LevelInspectorManager::ShakePan() {
  LeftAnim->SetTrigger("Shake");
  RightAnim->SetTrigger("Shake");
}

void MK_LevelInspectorManager::PlayPlusStepEffect(std::function<void()> onFinish) {
  constexpr std::pair<float, float> kBounce[] = {
      {1.024f, 0.32f}, {0.99f, 0.08f}, {0.97f, 0.06f}, {1.f, 0.14f}};
  // The four bounces take 0.32 + 0.08 + 0.06 + 0.14 = 0.6 seconds and the rest 0.6 more, so a
  // flight at 1.2 starts just as the rest ends. If one of these times changes, kLeavesAt must
  // follow.
  constexpr float kRest = 0.6f, kLeavesAt = 1.2f, kFlight = 0.8f, kAfterglow = 1;
  SceneObject* token = ImgPlusStepItem->Object();
  // Home is read now, before the token moves. Landing restores the place but not the scale, which
  // stays 0 until the next play's first bounce.
  const auto land = [this, token, home = token->Position(), onFinish] {
    FX_MoveHit->SetActive(true);
    token->SetPosition(home);
    if (onFinish) onFinish();
    OrvaneFramework::StageTimer::Start(this, kAfterglow, [this] {
      FX_MoveHit->SetActive(false);
      FX_Move->SetActive(false);
    });
  };
  const Tween sequence = Tweens::Sequence(this);
  for (const auto& [scale, seconds] : kBounce) sequence.Append(Tweens::Scale(token, scale, seconds));
  sequence.AppendInterval(kRest)
      .Insert(kLeavesAt, Tweens::Scale(token, 0.f, kFlight))
      .Insert(kLeavesAt, Tweens::Move(token, StepLeftText->Position(), kFlight)
                             .SetEase(MK_TimeConfiguration::Instance()->DailyRewardCollectCurve)
                             .OnStart([this] { FX_Move->SetActive(true); })
                             .OnComplete(land));
}

/*
 * Runs one pooled effect from its spawn to its return. OnSpawned gathers and restarts the parts,
 * OnUpdate moves them on, and CheckDestroy answers the manager's question whether the effect is
 * over. It ends by itself when its parts have run out, or through BeginDisposal, which stops the
 * particles and lets the trails fade. OnComplete reports the end: on despawn, or from
 * CallManualDespawn when the user returns the effect.
 */
#include "fx/fx_object.h"

#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/registry.h"
#include "foundation/time/named_timers.h"
#include "fx/audio.h"
#include "fx/components/position_lerp.h"
#include "fx/components/puppet_components.h"
#include "fx/components/sprite_sheet.h"
#include "fx/fx_manager.h"

namespace Torvik::Construct {

REGISTER_COMPONENT(MK_AudioInFx);
REGISTER_COMPONENT(MK_FxObject);

namespace {

template <class T>
void Collect(const SceneObject& root, std::vector<Ref<T>>& parts) {
  const std::vector<T*> found = root.GetComponentsInChildren<T>();
  parts.assign(found.begin(), found.end());
}

/// A part may go before its effect does, as a sprite sheet that destroys itself at its end.
template <class T, class Test>
bool NoneLiving(const std::vector<Ref<T>>& parts, Test test) {
  return std::ranges::none_of(parts, [&](const Ref<T>& part) { return part && test(part); });
}

/// Walks a copy: an animation event may return the effect, and spawn it again.
template <class T, class Action>
void ForEachLiving(std::vector<Ref<T>> parts, Action action) {
  for (T* part : parts) {
    if (part) action(*part);
  }
}

bool IsRunning(const Animator& animator, bool isDebug) {
  if (isDebug) {
    Log::Warning("stateInfo.loop = {}", animator.IsLooping());
    Log::Warning("stateInfo.normalizedTime = {}", animator.NormalizedTime());
  }
  return animator.IsLooping() || animator.NormalizedTime() < 1;
}

bool MayShow(const MainModule& main, float seconds) {
  return main.loop ||
         seconds <= main.duration + main.startDelay.Multiplier() + main.startLifetime.Multiplier();
}

}  // namespace

void MK_AudioInFx::Restart() {
  // The address in the name keeps the timers of two sounds apart.
  MK_TimerUtility::AddDelay(this, fmt::format("AudioFxDalay_{}", static_cast<void*>(this)), Delay, [this] {
    if (const FWEvent* event = FWEvent::S2E(AudioEvent)) MK_AudioManager::PostEvent(*event);
  });
}

void MK_FxObject::CollectParts() {
  const SceneObject& root = *Object();
  Collect(root, SpriteSheetArray);
  Collect(root, AnimatorArray);
  Collect(root, ParticleSystemArray);
  Collect(root, TrailRendererArray);
  Collect(root, SkeletonAnimationArray);
  Collect(root, AudioInFxArray);
  Collect(root, AnimationPositionLerpArray);
  _nameToAnimationLerp.clear();
  // Keyed by object name for SetAnimationPositionLerp. Of two lerps with one name, the last
  // counts.
  for (const auto& lerp : AnimationPositionLerpArray) _nameToAnimationLerp[lerp->Object()->Name()] = lerp;
}

void MK_FxObject::OnCreate() {
  CollectParts();
  // Stays off until OnSpawned, so that an effect that hasn't been spawned isn't updated.
  SetEnabled(false);
}

void MK_FxObject::OnSpawned() {
  // Compact particle systems are only built after the root is created.
  CollectParts();
  _isDestroying = _isDestroyImmediate = false;
  for (const auto& system : ParticleSystemArray) system->Play(false);
  for (const auto& sheet : SpriteSheetArray) sheet->Restart();
  for (const auto& animator : AnimatorArray) {
    if (!animator->CurrentState().empty()) animator->Play(animator->CurrentState(), 0);
    // OnUpdate steps the animators itself, so that the lerps can map the new positions straight
    // after.
    animator->SteppedByHand = true;
  }
  for (const auto& puppet : SkeletonAnimationArray) {
    if (auto* queue = puppet->GetComponent<MK_SkeletalAnimationQueue>()) queue->DoRestart();
  }
  for (const auto& audio : AudioInFxArray) audio->Restart();
  // Their own updates are turned off, because this effect calls DoPositionLerp for them.
  for (const auto& lerp : AnimationPositionLerpArray) lerp->SetEnabled(false);
  _lifeTime = 0;
  // Spawning clears the manual flag, so a user has to set it after ShowFx has returned.
  IsManualDespawn = _isManualDestroyed = false;
  SetEnabled(true);
}

void MK_FxObject::OnUpdate() {
  const float seconds = Time::Delta();
  _lifeTime += seconds;
  if (_isDestroying && _destroyDownCount > 0) _destroyDownCount -= seconds;
  // The animators go before the lerps, which rewrite the positions just animated. The followers
  // come last and place the whole effect.
  ForEachLiving(AnimatorArray, [&](Animator& animator) { animator.Step(seconds); });
  ForEachLiving(AnimationPositionLerpArray, std::mem_fn(&MK_AnimationPositionLerp::DoPositionLerp));
  if (TransAngleFollower) Object()->SetRotation(TransAngleFollower->Rotation());
  if (TransPositionFollower) Object()->SetPosition(TransPositionFollower->Position() + _followPositionOffset);
}

void MK_FxObject::Simulate(float deltaTime) {
  _lifeTime += deltaTime;
  ForEachLiving(AnimatorArray, [&](Animator& animator) { animator.Step(deltaTime); });
  // OnUpdate leaves particles and puppets alone, but a preview outside the frame loop has to move
  // them here.
  ForEachLiving(ParticleSystemArray, [&](ParticleSystem& system) { system.Simulate(deltaTime); });
  ForEachLiving(SkeletonAnimationArray, [&](Puppet& puppet) { puppet.Advance(deltaTime); });
  if (CheckDestroy()) OnDespawned();
}

void MK_FxObject::OnDespawned() {
  _isDestroying = false;
  // A pooled effect must not go on following the targets of its last use.
  TransAngleFollower = TransPositionFollower = nullptr;
  if (!IsManualDespawn) Complete();
}

void MK_FxObject::Complete() {
  // The callback is cleared before it runs, so it runs once at most and may itself set a new one.
  if (const auto callback = std::exchange(OnComplete, nullptr)) callback();
}

void MK_FxObject::CallManualDespawn() {
  // The flag also makes CheckDestroy answer false, so later collections pass this effect over.
  if (std::exchange(_isManualDestroyed, true)) return;
  if (IsManualDespawn) Complete();
}

void MK_FxObject::Dispose() { MK_FxManager::Instance()->DisposeFx(this); }

void MK_FxObject::DisposeImmediate() {
  Dispose();
  // Set after Dispose, because BeginDisposal clears it. The effect still waits for the next
  // collection, but no longer for trails or particles.
  _isDestroyImmediate = true;
}

void MK_FxObject::BeginDisposal() {
  // A second disposal changes nothing, so it can't start the countdown afresh.
  if (std::exchange(_isDestroying, true)) return;
  _isDestroyImmediate = false;
  ForEachLiving(ParticleSystemArray, [](ParticleSystem& system) { system.Stop(false); });
  _destroyDownCount = 0;
  ForEachLiving(TrailRendererArray, [this](const TrailRenderer& trail) {
    // The longest trail decides: with trails of 0.5 and 1.2 seconds the effect waits 1.2.
    _destroyDownCount = std::max(_destroyDownCount, trail.time);
  });
}

void MK_FxObject::SetFollowTarget(SceneObject* target) {
  TransPositionFollower = target;
  // Keeps the present distance. An effect at x = 5 with its target at 3 has an offset of 2, and
  // goes to 12 when the target moves to 10. A null target ends the following.
  if (target) _followPositionOffset = Object()->Position() - target->Position();
}

void MK_FxObject::SetAnimationPositionLerp(const std::string& name, int index, Vec3 worldPos) {
  if (_nameToAnimationLerp.contains(name)) _nameToAnimationLerp.at(name)->SetRealPosition(index, worldPos);
}

bool MK_FxObject::CheckDestroy(bool isDebug) const {
  if (_isManualDestroyed) return false;
  // During disposal just the trail countdown and the living particles matter; animators and sprite
  // sheets are no longer asked.
  if (_isDestroying) {
    return _isDestroyImmediate ||
           (_destroyDownCount <= 0 &&
            NoneLiving(ParticleSystemArray, [](const auto& system) { return system->IsAlive(); }));
  }
  // An effect with a trail doesn't end by itself and has to be disposed of. Looping animators,
  // looping particles and sheets that aren't one-shot also keep it alive. Puppets and sounds have
  // no say here.
  return TrailRendererArray.empty() &&
         NoneLiving(AnimatorArray, [&](const auto& animator) { return IsRunning(*animator, isDebug); }) &&
         NoneLiving(ParticleSystemArray,
                    [&](const auto& system) { return MayShow(system->main, _lifeTime); }) &&
         NoneLiving(SpriteSheetArray,
                    [](const auto& sheet) { return !sheet->isOneShot || sheet->IsEffecting(); });
}

}  // namespace Torvik::Construct

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace engine {
class ParticleSystem;
class Puppet;
class TrailRenderer;
}  // namespace engine

class MK_AnimationPositionLerp;
class MK_SpriteSheet;

namespace Torvik::Construct {

/// A sound that belongs to an effect.
class MK_AudioInFx : public Component {
 public:
  /// Posts the event after the delay.
  void Restart();

  std::string AudioEvent;
  float Delay = 0;

  REFLECT(MK_AudioInFx, (), AudioEvent, Delay)
};

/// The root of an effect template. It restarts the effect's parts at each spawn, steps its animators, follows
/// a target when asked, and knows when the effect has finished.
class MK_FxObject : public Component {
 public:
  /// Stops the emission, and lets particles and trails run out.
  void Dispose();
  void DisposeImmediate();
  /// The effect's user returns it to the pool, after `OnComplete`.
  void SetAsManualDespawn() { IsManualDespawn = true; }
  void CallManualDespawn();

  /// Keeps its present offset from the target.
  void SetFollowTarget(SceneObject* target);
  /// Moves a key position of the lerp on the object of that name.
  void SetAnimationPositionLerp(const std::string& name, int index, Vec3 worldPos);

  /// Whether the effect has finished.
  bool CheckDestroy(bool isDebug = false) const;
  void CheckDestroyMenu() { CheckDestroy(true); }
  /// Steps the whole effect outside the frame loop, for a preview.
  void Simulate(float deltaTime);

  void OnCreate() override;
  void OnSpawned() override;
  void OnUpdate() override;
  void OnDespawned() override;

  /// Called once, when the effect goes back to its pool.
  std::function<void()> OnComplete;
  bool IsManualDespawn = false;
  Ref<SceneObject> TransAngleFollower;
  Ref<SceneObject> TransPositionFollower;

  REFLECT(MK_FxObject, (), Dispose, DisposeImmediate)

 private:
  friend class MK_FxManager;

  void CollectParts();
  void BeginDisposal();
  void Complete();

  std::vector<Ref<MK_SpriteSheet>> SpriteSheetArray;
  std::vector<Ref<Animator>> AnimatorArray;
  std::vector<Ref<ParticleSystem>> ParticleSystemArray;
  std::vector<Ref<TrailRenderer>> TrailRendererArray;
  std::vector<Ref<Puppet>> SkeletonAnimationArray;
  std::vector<Ref<MK_AudioInFx>> AudioInFxArray;
  std::vector<Ref<MK_AnimationPositionLerp>> AnimationPositionLerpArray;
  std::map<std::string, Ref<MK_AnimationPositionLerp>> _nameToAnimationLerp;

  bool _isDestroying = false;
  bool _isDestroyImmediate = false;
  bool _isManualDestroyed = false;
  /// Seconds that the trails still need.
  float _destroyDownCount = 0;
  float _lifeTime = 0;
  Vec3 _followPositionOffset{0};
};

}  // namespace Torvik::Construct

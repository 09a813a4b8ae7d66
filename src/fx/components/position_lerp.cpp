/*
 * Steps an animator by hand while it is in the named state, and after each step moves the object
 * from the recorded path to the real one. OnAnimatorPlay or PlayAnimator takes the animator over,
 * and OnUpdate gives it back when the state is left. Lerps on the same animator share one record,
 * which counts the requests to stop it and notes the frame of its last step.
 */
#include "fx/components/position_lerp.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "foundation/time/named_timers.h"

REGISTER_COMPONENT(MK_AnimationPositionLerp);

namespace {

/// What the lerps that share an animator know of it.
struct Sharing {
  Ref<Animator> animator;
  int disable_count = 0;
  int64_t stepped_in_frame = -1;
};

// The reference holds only until the next call, which may erase or add records and so move them.
Sharing& SharingOf(Animator* animator) {
  auto& all = Immortal<std::vector<Sharing>>();
  std::erase_if(all, [](const Sharing& each) { return !each.animator; });
  const auto found =
      std::ranges::find(all, animator, [](const Sharing& each) { return each.animator.Get(); });
  return found != all.end() ? *found : all.emplace_back(Sharing{animator});
}

}  // namespace

void MK_AnimationPositionLerp::DisableAnimator(Animator* animator) {
  ++SharingOf(animator).disable_count;
  animator->SteppedByHand = true;
}

void MK_AnimationPositionLerp::EnableAnimator(Animator* animator) {
  int& count = SharingOf(animator).disable_count;
  // Stops at zero, so that a surplus call can't cancel a later DisableAnimator.
  count = std::max(count - 1, 0);
  if (count == 0) animator->SteppedByHand = false;
}

Animator* MK_AnimationPositionLerp::FindAnimator() {
  if (!LerpAnimator) LerpAnimator = GetComponent<Animator>();
  return LerpAnimator;
}

void MK_AnimationPositionLerp::SetRealPosition(int index, Vec3 worldPos) {
  if (index < 0 || index >= std::ssize(RealPosition))
    return Log::Error("{} has no key position {}", Object()->Path(), index);
  const SceneObject* parent = Object()->Parent();
  // Stored in the parent's space, because DoPositionLerp writes a local position.
  RealPosition[index] = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
}

void MK_AnimationPositionLerp::OnAnimatorPlay(bool isDebug) {
  Animator* animator = FindAnimator();
  if (!animator) {
    if (isDebug) Log::Warning("OnAnimatorPlay LerpAnimator == null");
    return;
  }
  animator->Step(0);
  _isPlaying = animator->IsIn(AnimationName);
  if (_isPlaying) return DisableAnimator(animator);
  // No state yet means asking again in the next frame. Being in another state ends the attempt.
  if (animator->CurrentState().empty())
    MK_TimerUtility::AddNextFrame(this, [this] { OnAnimatorPlay(false); });
  if (isDebug) Log::Warning("OnAnimatorPlay Failed");
}

void MK_AnimationPositionLerp::PlayAnimatorTest() {
  if (Animator* animator = FindAnimator()) animator->Play(AnimationName, 0);
}

void MK_AnimationPositionLerp::PlayAnimator() {
  PlayAnimatorTest();
  // A repeated call while playing adds no second request, as OnUpdate takes back just one.
  if (LerpAnimator && !_isPlaying) DisableAnimator(LerpAnimator);
  _isPlaying = true;
  DoPositionLerp();
}

std::optional<size_t> MK_AnimationPositionLerp::SegmentAt(float progress) const {
  // The shortest list sets the number of keys, so that k and k + 1 exist in all three.
  const size_t keys = std::min({RecordNormalFrame.size(), RecordPosition.size(), RealPosition.size()});
  if (keys == 0 || RecordNormalFrame.back() <= 0) return std::nullopt;
  const float length = RecordNormalFrame.back();
  for (size_t k = 0; k + 1 < keys; ++k) {
    // With frames {0, 15, 60}, progress 0.5 lies between 0.25 and 1 and gives segment 1. At
    // exactly 0.25 the earlier segment wins.
    if (RecordNormalFrame[k] / length <= progress && progress <= RecordNormalFrame[k + 1] / length) return k;
  }
  return std::nullopt;
}

void MK_AnimationPositionLerp::DoPositionLerp() {
  const Animator* animator = FindAnimator();
  if (!animator) return;
  const float time = animator->NormalizedTime();
  const std::optional<size_t> k = SegmentAt(Clamp01(animator->IsLooping() ? std::fmod(time, 1.f) : time));
  Vec3 position = Object()->LocalPosition();
  if (!k || (time > 1 && position == mapped_)) return;
  for (const int axis : {0, 1}) {
    // The share is taken on each axis by itself, and z stays as animated. If x was recorded from 0
    // to 10 and is now 4, the share is 0.4, and a real path from 100 to 200 gives 140.
    const float share = InverseLerp(RecordPosition[*k][axis], RecordPosition[*k + 1][axis], position[axis]);
    position[axis] = Lerp(RealPosition[*k][axis], RealPosition[*k + 1][axis], share);
  }
  Object()->SetLocalPosition(position);
  mapped_ = Object()->LocalPosition();
}

void MK_AnimationPositionLerp::OnStart() {
  if (!FindAnimator()) SetEnabled(false);
}

void MK_AnimationPositionLerp::OnUpdate() {
  if (!_isPlaying || !LerpAnimator) return;
  // The exchange notes this frame and returns the one before, so the first lerp to update steps
  // the shared animator and the others don't. Otherwise two lerps would run it at double speed.
  if (std::exchange(SharingOf(LerpAnimator).stepped_in_frame, Time::Frame()) != Time::Frame())
    LerpAnimator->Step(Time::Delta());
  if (LerpAnimator->IsIn(AnimationName)) return DoPositionLerp();
  _isPlaying = false;
  EnableAnimator(LerpAnimator);
}

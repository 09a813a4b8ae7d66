/*
 * Replays, tints or queues clips on the puppet beside the component, and sets a drawable's order.
 * The puppet drives the queue: a completed clip calls back, which moves the index on and starts
 * the next clip.
 */
#include "fx/components/puppet_components.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(SkeletonRefresh);
REGISTER_COMPONENT(Quillo::Skeletal::SkeletonColorControl);
REGISTER_COMPONENT(MK_SkeletalAnimationQueue);
REGISTER_COMPONENT(MK_SkeletalBoundFix);
REGISTER_COMPONENT(SkeletalSetAnimation);
REGISTER_COMPONENT(SkinMeshOrder);

void SkeletonRefresh::OnEnable() {
  auto* puppet = GetComponent<Puppet>();
  if (!puppet) return;
  // On a canvas the configured first clip is played, elsewhere the current one.
  const std::string clip(GetComponent<CanvasPuppet>() ? puppet->StartingAnimation : puppet->AnimationName());
  if (!clip.empty()) puppet->SetAnimation(clip, false);
}

void Quillo::Skeletal::SkeletonColorControl::OnEnable() {
  const auto* puppet = GetComponent<Puppet>();
  // Starts from the puppet's own tint, so that enabling this doesn't change the colour by itself.
  // From then on `_color` overwrites the tint in each late update.
  _color = puppet ? puppet->Tint : Color::White();
}

void Quillo::Skeletal::SkeletonColorControl::OnLateUpdate() {
  if (auto* puppet = GetComponent<Puppet>()) puppet->Tint = _color;
}

void MK_SkeletalAnimationQueue::DoRestart() {
  if (!_skeletonAnimation) {
    _skeletonAnimation = GetComponent<Puppet>();
    if (!_skeletonAnimation) return;
    // Subscribes just once, when the puppet is first found. A second subscription would move the
    // index by two at each completion and skip clips.
    _skeletonAnimation->OnComplete.Add(Owner::UntilDestroyed(this),
                                       [this](const std::string&) { OnSkeletalComplete(); });
  }
  _animationIndex = 0;
  PlayCurrent();
}

void MK_SkeletalAnimationQueue::OnSkeletalComplete() {
  ++_animationIndex;
  PlayCurrent();
}

void MK_SkeletalAnimationQueue::PlayCurrent() {
  // Past the last clip nothing more is set, so the last one stays. An empty queue plays nothing.
  if (_animationIndex >= AnimationQueue.size()) return;
  _skeletonAnimation->SetAnimation(AnimationQueue[_animationIndex],
                                   LastLoop && _animationIndex + 1 == AnimationQueue.size());
}

void SkinMeshOrder::OnCreate() {
  auto* drawable = GetComponent<Drawable>();
  if (!drawable) return;
  drawable->SortingLayer = 0;
  drawable->SortingOrder = SortingOrder;
}

#pragma once

#include <string>
#include <vector>

#include "engine/anim/puppet.h"
#include "foundation/prelude.h"

// Small helpers that sit beside a puppet.

/// Plays the puppet's clip once more whenever it is enabled.
class SkeletonRefresh : public Component {
 public:
  void OnEnable() override;
};

namespace Quillo::Skeletal {

/// Tints the puppet with a colour that an animator can key.
class SkeletonColorControl : public Component {
 public:
  void OnEnable() override;
  void OnLateUpdate() override;

  Color _color;

  REFLECT(SkeletonColorControl, (), _color)
};

}  // namespace Quillo::Skeletal

/// Plays clips one after another. An effect restarts it at each spawn.
class MK_SkeletalAnimationQueue : public Component {
 public:
  void DoRestart();
  void OnSkeletalComplete();

  std::vector<std::string> AnimationQueue;
  bool LastLoop = false;

  REFLECT(MK_SkeletalAnimationQueue, (), AnimationQueue, LastLoop, DoRestart)

 private:
  void PlayCurrent();

  Ref<Puppet> _skeletonAnimation;
  size_t _animationIndex = 0;
};

/// Only holds a reference.
class MK_SkeletalBoundFix : public Component {
 public:
  Ref<Drawable> TargetRenderer;

  REFLECT(MK_SkeletalBoundFix, (), TargetRenderer)
};

/// Lets animation events steer a puppet.
class SkeletalSetAnimation : public Component {
 public:
  void SetAnimation(const std::string& name) { target->Play(name); }
  void SetAnimationLoop() { target->Loop = true; }
  void SetAnimationNotLoop() { target->Loop = false; }

  Ref<Puppet> target;

  REFLECT(SkeletalSetAnimation, (), target, SetAnimation, SetAnimationLoop, SetAnimationNotLoop)
};

/// Gives the drawable beside it a place in the draw order. "Default" is the only layer with a name.
class SkinMeshOrder : public Component {
 public:
  void OnCreate() override;

  std::string SortingLayer = "Default";
  int SortingOrder = 0;

  REFLECT(SkinMeshOrder, (), SortingLayer, SortingOrder)
};

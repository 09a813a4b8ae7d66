#pragma once

#include <string>

#include "engine/anim/puppet.h"
#include "engine/ui/canvas.h"
#include "foundation/prelude.h"

/// Fades a puppet with a canvas group. A puppet under the group does that by itself.
class MK_FadingSkeleton : public Component {
 public:
  void OnUpdate() override;

  Ref<Puppet> Anim;
  Ref<CanvasGroup> CG;

  REFLECT(MK_FadingSkeleton, (), Anim, CG)
};

/// A target for animation events that need no answer.
class UIAnimationEvent : public Component {
 public:
  void FireScriptEvent(const std::string& /*name*/) {}

  REFLECT(UIAnimationEvent, (), FireScriptEvent)
};

/// Sets how far a press moves before it is a drag, from the screen's density.
class DragUpdater : public Component {
 public:
  void OnStart() override;

  /// `baseTH` pixels at `basePPI` dots an inch.
  int baseTH = 5;
  int basePPI = 210;
  int dragTH = 0;

  REFLECT(DragUpdater, (), baseTH, basePPI)
};

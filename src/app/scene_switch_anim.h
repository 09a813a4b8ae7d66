#pragma once

#include "engine/anim/puppet.h"
#include "foundation/singleton.h"

/// The curtains that close over the screen while a level is entered or left, or the house changes.
class MK_SceneSwitchAnim : public OrvaneFramework::Singleton<MK_SceneSwitchAnim> {
 public:
  static constexpr float MoveOutDuration = 1.3f;

  void ShowAnimation();
  /// Gives the seconds until it is hidden.
  float RemoveAnimation();
  /// From `ShowAnimation` until `RemoveAnimation`: the curtains close, or are closed, on a scene that goes.
  bool IsClosing() const { return closing_; }

  void OnStart() override;

  Ref<SceneObject> Cam;
  /// Blocks input.
  Ref<SceneObject> Mask;
  Ref<SceneObject> CanvasRect;
  Ref<Puppet> Anim;

  REFLECT(MK_SceneSwitchAnim, (), Cam, Mask, CanvasRect, Anim)

 private:
  Routine Hide();
  void SetVisible(bool visible);

  RoutineHandle hiding_;
  bool closing_ = false;
};

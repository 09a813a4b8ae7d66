#pragma once

#include <vector>

#include "foundation/prelude.h"
#include "foundation/singleton.h"

// TODO(unbuilt)
class MK_LevelInspectorManager : public RuntimeSingleton<MK_LevelInspectorManager> {
 public:
  void UpdateClickMask(bool) {}
  void ShakePan() {}
  void ChangeTargetNumberLabel(int /*index*/, int /*count*/) {}

  std::vector<Ref<SceneObject>> LevelTargetsPos;
  std::vector<Ref<SceneObject>> LevelTargetCountPos;
  Ref<Animator> RootAnim;
};

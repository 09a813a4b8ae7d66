#pragma once

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// Now and then points a finger at some furniture that is still packed.
class FurnitureBoxClickHint : public Component {
 public:
  /// For `ShowDuration`, after which the waiting starts again.
  void Show(Vec3 pos);
  void Hide();
  void ShowFinger() { Anchor->SetActive(true); }
  void HideFinger() { Anchor->SetActive(false); }

  void StartCheckCondition();
  static bool HasPackageFurniture();
  static Vec3 GetRadomPackageFurniture();

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  Ref<SceneObject> Anchor;
  /// In seconds.
  float ShowDuration = 0;
  float ShowInterval = 0;

  REFLECT(FurnitureBoxClickHint, (), Anchor, ShowDuration, ShowInterval)

 private:
  void StartCount();
  Routine CountFinish();

  bool bars_out_ = false;
};

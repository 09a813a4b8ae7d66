#pragma once

#include <functional>
#include <vector>

#include "engine/input/pointer.h"
#include "foundation/prelude.h"
#include "foundation/singleton.h"
#include "puzzle/extras/power_type.h"

/// The level's header as the puzzle sees it: the places that things fly to and from, the mask that holds off
/// touches, and the presses that arm or cancel a power.
class MK_LevelInspectorManager : public RuntimeSingleton<MK_LevelInspectorManager>, public PointerHandler {
 public:
  void OnPowerClick(PuzzlePowerType powerType);
  void UpdateClickMask(bool on);
  /// Flies the token of extra moves into the moves counter. `onFinish` may be empty.
  void PlayPlusStepEffect(std::function<void()> onFinish);
  void ShakePan();

  void OnPointerDown(const PointerEvent& event) override;

  /// The target icons, and their counters.
  std::vector<Ref<SceneObject>> LevelTargetsPos;
  std::vector<Ref<SceneObject>> LevelTargetCountPos;
  Ref<SceneObject> StepLeftText;
  Ref<SceneObject> LastBonusCoinEndPos;
  std::vector<Ref<SceneObject>> ItemButtonAnchors;
  std::vector<Ref<SceneObject>> ItemButtonList;
  std::vector<Ref<Animator>> ItemAnimatorList;
  std::vector<Ref<SceneObject>> ItemCountList;
  std::vector<Ref<SceneObject>> ItemIdleImageList;
  Ref<SceneObject> leftBar;
  Ref<SceneObject> HighlightNode;
  Ref<SceneObject> clickMask;
  Ref<Image> ImgPlusStepItem;
  /// Shown while the token flies, and when it lands.
  Ref<SceneObject> FX_Move;
  Ref<SceneObject> FX_MoveHit;
  Ref<Animator> LeftAnim;
  Ref<Animator> RightAnim;
  Ref<Animator> RootAnim;
  Ref<engine::Camera> Camera;

  REFLECT(MK_LevelInspectorManager, (), LevelTargetsPos, LevelTargetCountPos, StepLeftText,
          LastBonusCoinEndPos, ItemButtonAnchors, ItemButtonList, ItemAnimatorList, ItemCountList,
          ItemIdleImageList, leftBar, HighlightNode, clickMask, ImgPlusStepItem, FX_Move, FX_MoveHit,
          LeftAnim, RightAnim, RootAnim, Camera)
};

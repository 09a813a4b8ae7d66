#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/view/scene_view.h"

namespace Quillo::UI {

/// A target in the HUD, with how many are left.
class UIInspectorTargetNode : public Component {
 public:
  /// The icon stays hidden until the target screen's picture lands on it.
  void ShowTarget(const TargetInfo& target);
  void ShowCount(int count);
  /// A goal of a region further on is shown faded until the board moves there.
  void ShowWaiting(bool waiting);

  Ref<SceneObject> BG;
  Ref<SceneObject> FlyPos;
  Ref<Animator> Anim;
  Ref<Image> Icon;
  Ref<Text> NumText;
  Ref<SceneObject> Check;
  Ref<CanvasGroup> Group;

  REFLECT(UIInspectorTargetNode, (), BG, FlyPos, Anim, Icon, NumText, Check, Group)
};

/// The coins of the last bonus. It takes the targets' place.
class UIInspectorTargetCoin : public Component {
 public:
  void ShowCount(int count);

  Ref<SceneObject> FlyPos;
  Ref<Animator> Anim;
  Ref<Image> Icon;
  Ref<Text> NumText;
  Ref<SceneObject> CollectEffect;
  float EffectTime = 1.3f;

  REFLECT(UIInspectorTargetCoin, (), FlyPos, Anim, Icon, NumText, CollectEffect, EffectTime)
};

/// A power's button, with its stock or a plus.
class UIInspectorItemNode : public Component {
 public:
  /// The name of its `ItemId`.
  std::string PurchaseID;
  Ref<Button> Btn;
  Ref<SceneObject> BG;
  Ref<Image> Icon;
  Ref<SceneObject> NumGroup;
  Ref<Text> NumText;
  Ref<SceneObject> PurchaseGroup, NormalGroup, LockGroup;

  REFLECT(UIInspectorItemNode, (), PurchaseID, Btn, BG, Icon, NumGroup, NumText, PurchaseGroup, NormalGroup,
          LockGroup)
};

}  // namespace Quillo::UI

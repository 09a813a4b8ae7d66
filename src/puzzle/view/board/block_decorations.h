#pragma once

#include <vector>

#include "foundation/component_ex.h"
#include "puzzle/core/types.h"

namespace engine {
class ParticleSystem;
}

/// The mark on a teleport's entrance or exit. Its template is drawn for nodes that fall downwards.
class MK_GamePuzzleTelepotBlock : public ComponentEx {
 public:
  void Setup(bool isIn, PuzzleDir dir);
  /// A node goes in, or comes out.
  void PlayTeleportingFX(bool isIn);

  Ref<SceneObject> FXIn;
  Ref<SceneObject> FXOut;
  Ref<ParticleSystem> FXComing;
  Ref<ParticleSystem> FXOuting;

  REFLECT(MK_GamePuzzleTelepotBlock, (), FXIn, FXOut, FXComing, FXOuting)

 private:
  static void Rotate(SceneObject* look, PuzzleDir dir);
};

/// The box over a generator cell, which shows what it drops.
class MK_GameBlockGenerator : public Component {
 public:
  void Init(MK_PuzzleBlockInstance* block);
  void OnNodeDropping();

  Ref<SceneObject> RotateGroup;
  Ref<Animator> BoxAnim;
  Ref<SceneObject> OneItemGroup;
  Ref<SceneObject> TwoItemGroup;
  Ref<Image> OneItem;
  std::vector<Ref<Image>> TwoItems;

  REFLECT(MK_GameBlockGenerator, (), RotateGroup, BoxAnim, OneItemGroup, TwoItemGroup, OneItem, TwoItems)

 private:
  static void SetImage(const MK_NodeInitProp& prop, Image* picture);
};

/// The arrow where collectables leave the board. Each look is named for the side that they come from.
class MK_GameBlockDropCollect : public Component {
 public:
  void Init(MK_PuzzleBlockInstance* block);

  Ref<SceneObject> _effectForUp;
  Ref<SceneObject> _effectForDown;
  Ref<SceneObject> _effectForLeft;
  Ref<SceneObject> _effectForRight;

  REFLECT(MK_GameBlockDropCollect, (), _effectForUp, _effectForDown, _effectForLeft, _effectForRight)
};

#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "puzzle/view/nodes/normal_view.h"

// The obstacles' views that have no hit points to show. Lists of pictures go by `NodeValue`.

/// Shows the picture of its node's colour.
class MK_GamePuzzleNodeJigsawPiece : public MK_GamePuzzleNode {
 public:
  void Reset() override;

  std::vector<const Sprite*> ShowImages;

  REFLECT(MK_GamePuzzleNodeJigsawPiece, (MK_GamePuzzleNode), ShowImages)
};

class MK_GamePuzzleNodeDiscolorBall : public MK_GamePuzzleNode {
 public:
  void Reset() override;
  /// It flies to its counter as the counter's icon.
  void OnDropOutStart(Done finishCallBack) override;
  /// The node has changed its colour. The picture follows after `ChangeColorDelay`.
  void OnColorChange(NodeValue newColor, NodeValue oldColor);

  std::vector<const Sprite*> ShowImages;
  /// Under the main picture.
  Ref<Image> oldImage;
  float EffectTime = 1;
  float ChangeColorDelay = 1;
  float ChangeColorDuration = 0.3f;

  REFLECT(MK_GamePuzzleNodeDiscolorBall, (MK_GamePuzzleNode), ShowImages, oldImage, EffectTime,
          ChangeColorDelay, ChangeColorDuration)

 private:
  void ReSetColor();
  /// Cross-fades, and then has the node look for a match.
  void ChangeColor();
};

/// Shows the colours that its node still wants.
class MK_GamePuzzleNodeColorRocket : public MK_GamePuzzleNode {
 public:
  void RefreshColors();
  void DoHurt(MK_PuzzlePoppingMethod*) override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<Animator> Anim;
  std::vector<const Sprite*> ColorSprites;
  std::vector<Ref<Image>> ColorSlots;

  REFLECT(MK_GamePuzzleNodeColorRocket, (MK_GamePuzzleNode), Anim, ColorSprites, ColorSlots)
};

class MK_GamePuzzleNodePaint : public MK_GamePuzzleNode {
 public:
  static std::string ColorToSkin(NodeValue color);

  void Reset() override;
  void DoHurt(MK_PuzzlePoppingMethod* method) override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<Animator> Anim;
  /// A skin's name completes it to that of a picture.
  std::string SkinPrefix;

  REFLECT(MK_GamePuzzleNodePaint, (MK_GamePuzzleNode), Anim, SkinPrefix)

 private:
  void Wear(NodeValue color);
  void Splash() const;

  NodeValue _currentValue = NodeValue::None;
};

class MK_GamePuzzleNodeCherry : public MK_GamePuzzleNodeNormal {
 public:
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
};

/// Where a cherry might have been. Its bare saucer stays for a moment.
class MK_GamePuzzleNodeEmpty : public MK_GamePuzzleNode {
 public:
  void DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) override { finishCallBack(); }
  void Unload() override;

  Ref<SceneObject> cherryPan;

  REFLECT(MK_GamePuzzleNodeEmpty, (MK_GamePuzzleNode), cherryPan)
};

/// The collectable.
class MK_GamePuzzleNodeSpice : public MK_GamePuzzleNode {
 public:
  void OnDropOutStart(Done finishCallBack) override;
};

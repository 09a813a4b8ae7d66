#pragma once

#include <string>

#include "engine/anim/puppet.h"
#include "puzzle/view/layer_view.h"

/// One cell of wallpaper. The cell where a peel starts also shows the roll that runs along the strip.
/// Unturned, a peel runs upwards.
class MK_GameStateWallPaperSkeletal : public MK_GamePuzzleState {
 public:
  /// For `Pop`: the paper goes with a peel that started elsewhere.
  static constexpr int kCarried = -1;

  void Reset(int) override;
  /// Wipes the picture away as a roll passes over it in that direction.
  void RollUp(PuzzleDir dir);
  /// `param` is `kCarried`, or the `PuzzleDir` of the peel that starts here.
  void Pop(int param, Done) override;
  /// The peel has come to the end of its strip.
  void Dead() { isDead = true; }

  /// The roll, and its clip.
  Ref<Puppet> _skeletonAni;
  std::string AnimationName;
  Ref<Image> spriteRenderer;
  /// The track behind the roll. Its scale along y is in cells.
  Ref<SceneObject> maskTransform;
  /// Marks the cell while a power is being aimed.
  Ref<SceneObject> imageToShowInMask;

  REFLECT(MK_GameStateWallPaperSkeletal, (MK_GamePuzzleState), _skeletonAni, AnimationName, spriteRenderer,
          maskTransform, imageToShowInMask)

 private:
  void UsePower() { imageToShowInMask->SetActive(true); }
  void UsePowerDone() { imageToShowInMask->SetActive(false); }
  void PlayAni();
  Routine Peel();
  /// How many cells the roll has run.
  void SetTravelled(float cells);
  void SetPeelAlpha(float alpha);

  bool isDead = false;
};

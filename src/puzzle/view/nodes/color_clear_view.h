#pragma once

#include <vector>

#include "puzzle/match/items/color_clear_item.h"
#include "puzzle/view/nodes/item_views.h"

/// The ball of yarn. Set off, it winds up and throws a thread to each of its targets.
class MK_GamePuzzleNodeItemAll : public MK_GamePuzzleNodeItem {
 public:
  using RayTracing = MK_PuzzleItemNodeAll::RayTracing;

  std::string ItemName() const override { return "ItemFive"; }

  // Firing, in the order of the calls.
  void StartWaitAnim(NodeValue colour);
  bool IsPlayWaitAnim() const;
  /// `index` staggers the rays.
  RayTracing AddRayTarget(MK_PuzzleNodeInstance* target, int index) const;
  /// True when the ray has finished.
  bool UpdateRay(RayTracing& ray);
  void OnStartRealPop(const std::vector<RayTracing>& rays, Done animCompleteCB);

  void PlayNormalEffect() { ShowVariant(false); }
  void PlayComplexEffect() { ShowVariant(true); }
  void PlayRandomEffect();

  void Reset() override;
  void UnloadEffs() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void PlayCannotSwitchBounceAnimation(PuzzleDir dir) override;
  void PauseNodeIdleEffect(bool) override {}
  void PlayNodeIdleEffect(bool) override {}

  // Two looks. Only one ball on a board has the complex one.
  Ref<SceneObject> EffectComplex;
  Ref<SceneObject> EffectNormal;
  /// The chance of the complex look, in percent.
  int Probability = 0;
  /// Holds both looks, and is what a refused swap squashes.
  Ref<SceneObject> EffectObject;
  Vec2 ParticleEffectRectSize;
  bool IsPlayingComplexEffect = false;

  REFLECT(MK_GamePuzzleNodeItemAll, (MK_GamePuzzleNodeItem), EffectComplex, EffectNormal, Probability,
          EffectObject, ParticleEffectRectSize)

 private:
  MK_PuzzleItemNodeAll* ClearItem() const;
  void ShowVariant(bool complex);
  void SetItemAllPivot(PuzzleDir dir);
  void HitTarget(RayTracing& ray);
  void EndRays(const std::vector<RayTracing>& rays);
  void ResetEffectObject();

  HeldEffect _rotateEffectObj;
  /// On the puzzle clock.
  float _startPopTime = 0;
};

#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/puppet.h"
#include "puzzle/view/layer_view.h"

/// The walls on a cell's edges. In place of a life it gets a mask: 1 for the lower wall, 2 for the left.
class MK_GameStateBrick : public MK_GamePuzzleState {
 public:
  void Reset(int bits) override;
  void Pop(int bits, Done popFinish) override;
  void OnDead() override;

  /// In the order of the bits.
  std::vector<Ref<Puppet>> ShowImages;

  REFLECT(MK_GameStateBrick, (MK_GamePuzzleState), ShowImages)

 private:
  std::array<bool, 2> _visibleBricks{};
};

class MK_GameStateChain : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  void Pop(int left, Done) override;
  void DoInfluenceAni(const InfluenceParam& influPara) override;
  void SetSortLayer(int order) override { _skeletonAni->SortingOrder = order; }
  void OnDead() override;

  /// From one life up.
  std::vector<std::string> _idleAniName;
  std::vector<std::string> _clickAniName;
  /// By the life that a hit leaves.
  std::vector<std::string> _popAniName;
  Ref<Puppet> _skeletonAni;

  REFLECT(MK_GameStateChain, (MK_GamePuzzleState), _idleAniName, _clickAniName, _popAniName, _skeletonAni)

 private:
  int _hp = -1;
};

class MK_GameStateIce : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  void Pop(int left, Done popFinish) override;

  /// From one life up.
  std::vector<const Sprite*> ShowImage;

  REFLECT(MK_GameStateIce, (MK_GamePuzzleState), ShowImage)

 private:
  /// By the life that a hit leaves.
  static constexpr std::array EFFECT_NAMES{"Fendl_FX_Ice_Animation_02", "Fendl_FX_Ice_Animation_01"};
};

/// Over a cherry it has a look of its own.
class MK_GameStateJelly : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  void Pop(int left, Done popFinish) override;

  Ref<Puppet> SkeletonAni;
  // From one life up.
  std::vector<std::string> IdleAniName;
  std::vector<std::string> PopAniName;
  std::vector<std::string> IdleAniNameForCherry;
  std::vector<std::string> PopAniNameForCherry;
  /// From a hit to its wobble.
  float SkeletalDelayTime = 1;

  REFLECT(MK_GameStateJelly, (MK_GamePuzzleState), SkeletonAni, IdleAniName, PopAniName, IdleAniNameForCherry,
          PopAniNameForCherry, SkeletalDelayTime)

 private:
  // By the life that a hit leaves.
  static constexpr std::array EFFECT_NAMES{"FX_Jelly_01", "FX_Jelly_02"};
  static constexpr std::array EFFECT_NAMES_CHERRY{"FX_Jelly_05", "FX_Jelly_06"};

  bool CoversCherry() const;
  void ShowLife(int life);
};

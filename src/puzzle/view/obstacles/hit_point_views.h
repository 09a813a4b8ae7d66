#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "puzzle/view/nodes/node_view.h"

// The views of nodes that take several hits. The model deals the damage first, so `hp` is what the hit has
// left. A list of names may be short: an index beyond it plays nothing.

/// Shows its hit points by a picture for each.
class MK_GamePuzzleHPNode : public MK_GamePuzzleNode {
 public:
  void Reset() override;
  void DoInfluenceAni(const InfluenceParam& influence) override;
  void DoHurt(MK_PuzzlePoppingMethod*) override { OnHPDown(); }
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  /// By hp - 1. The last also serves for more.
  std::vector<const Sprite*> HPTextures;
  /// By hp.
  std::vector<std::string> PopEffectName;
  /// By hp - 1.
  std::vector<std::string> ClickEffectName;
  /// Its state "click" answers a touch. May be absent.
  Ref<Animator> ClickAni;

  REFLECT(MK_GamePuzzleHPNode, (MK_GamePuzzleNode), HPTextures, PopEffectName, ClickEffectName, ClickAni)

 protected:
  int Hp() const;
  /// Takes on the look of its hit points.
  virtual void SetHPScene() { ShowHPTexture(); }
  virtual const Sprite* GetCurrentHPTexture() const;
  virtual std::string GetPoppingEffName() const;
  /// The hit shows at once, and the node goes `delay` seconds of puzzle time later.
  virtual void DoPopWithDelay(MK_PuzzlePoppingMethod* method, Done finishCallBack, float delay);
  virtual void OnHPDown();

  void ShowHPTexture();
  void PlayHPDownEffect() const;
};

/// Its picture hangs in a rig, which has clips for each number of hit points.
class MK_GamePuzzleNodeHPSkeletal : public MK_GamePuzzleHPNode {
 public:
  void Reset() override;
  void DoInfluenceAni(const InfluenceParam& influence) override;
  /// The higher its cell's index, the nearer the rig.
  void SetPositionZ() override;

  /// What carries the rig.
  Ref<SceneObject> ShowObj;
  Ref<Animator> _skeletonAni;
  /// By hp - 1, by hp, and by hp - 1.
  std::vector<std::string> IdleAniName;
  std::vector<std::string> PopAniName;
  std::vector<std::string> ClickAniName;

  REFLECT(MK_GamePuzzleNodeHPSkeletal, (MK_GamePuzzleHPNode), ShowObj, _skeletonAni, IdleAniName, PopAniName,
          ClickAniName)

 protected:
  void SetHPScene() override;
  void OnHPDown() override;
  /// Of its cell, below every cell of the board; none without a cell.
  std::optional<float> CellDepth() const;
  /// Whether the hit points differ from those at the last call. A view keeps them from one node to the next.
  bool HasHpChanged() { return std::exchange(mLastHP, Hp()) != Hp(); }

 private:
  int mLastHP = -1;
};

class MK_GamePuzzleNodeCake : public MK_GamePuzzleNodeHPSkeletal {
 public:
  /// Above the nodes beside it.
  static constexpr int _defaultSorting = 10;

  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

 private:
  void OnHPDown() override;
};

class MK_GamePuzzleNodeCookie : public MK_GamePuzzleNodeHPSkeletal {
 public:
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

 private:
  void OnHPDown() override;
};

class MK_GamePuzzleNodeDogRock : public MK_GamePuzzleNodeHPSkeletal {
 public:
  static constexpr int _defaultSorting = 10;

  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  float PopDelay = 0.5f;

  REFLECT(MK_GamePuzzleNodeDogRock, (MK_GamePuzzleNodeHPSkeletal), PopDelay)
};

/// Only its `HitCounter` shows a hit.
class MK_GamePuzzleNodeJupiter : public MK_GamePuzzleNodeHPSkeletal {
  void OnHPDown() override {}
};

class MK_GamePuzzleNodeRazidazeBox : public MK_GamePuzzleNodeHPSkeletal {
 public:
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  float PopDelay = 0.4f;

  REFLECT(MK_GamePuzzleNodeRazidazeBox, (MK_GamePuzzleNodeHPSkeletal), PopDelay)
};

/// Lets a hit's clip play out before it takes up its new idle clip, and holds still under a layer.
class SlowToSettleView : public MK_GamePuzzleNodeHPSkeletal {
 public:
  void Reset() override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void PauseNodeIdleEffect(bool) override { _pauseIdle = true; }
  void PlayNodeIdleEffect(bool) override;

  float PopAnimationTimer = 0.666f;

  REFLECT(SlowToSettleView, (MK_GamePuzzleNodeHPSkeletal), PopAnimationTimer)

 protected:
  void SetHPScene() override;
  virtual void OnSettled() { PlayIdle(); }

 private:
  void PlayIdle();

  bool _pauseIdle = false;
};

/// Its `PopAniName` goes by hp - 1.
class MK_GamePuzzleNodeNut : public SlowToSettleView {
 public:
  void Reset() override;
  /// It comes into sight evenly over the drop's own fade time, whatever `duration` says.
  void DoFadeIn(float duration) override;
  void OnUpdate() override;

 private:
  void OnHPDown() override;

  bool _beginNutFadeIn = false;
};

class MK_GamePuzzleNodeLauncher : public SlowToSettleView {
 public:
  static constexpr const char* POP_NAME = "FX_Bubble";

  void Reset() override;
  /// Keeps the rig's height.
  void SetPositionZ() override;
  void UnloadEffs() override;

  /// What it shows while it stands, by hp - 1.
  std::vector<std::string> idleEffect;

  REFLECT(MK_GamePuzzleNodeLauncher, (SlowToSettleView), idleEffect)

 private:
  void OnHPDown() override;
  void OnSettled() override;

  HeldEffect _eff;
};

/// Locked at three hit points, shut at two, ajar at one.
class MK_GamePuzzleNodeMusicBox : public MK_GamePuzzleHPNode {
 public:
  static constexpr int _defaultSorting = 9;

  void Reset() override;
  void DoInfluenceAni(const InfluenceParam& influence) override {
    MK_GamePuzzleNode::DoInfluenceAni(influence);
  }
  void DoHurt(MK_PuzzlePoppingMethod* method) override;
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;

  Ref<Animator> Anim;
  /// The first is its last tune.
  std::vector<std::string> PopAniName;
  float PopDelay = 0.5f;

  REFLECT(MK_GamePuzzleNodeMusicBox, (MK_GamePuzzleHPNode), Anim, PopAniName, PopDelay)
};

/// A badge with the hit points of the node whose view it is in, for a node whose picture does not tell them.
class HitCounter : public Component {
 public:
  void OnLateUpdate() override;
  void OnDisable() override { shown_ = 0; }

  Ref<MK_GamePuzzleNode> View;
  Ref<SceneObject> Badge;
  Ref<Text> Label;
  /// It hides below this.
  int Least = 1;

  REFLECT(HitCounter, (), View, Badge, Label, Least)

 private:
  int shown_ = 0;
};

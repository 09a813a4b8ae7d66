#pragma once

#include <array>
#include <vector>

#include "engine/anim/puppet.h"
#include "foundation/time/timers.h"
#include "puzzle/core/level/level_data.h"
#include "puzzle/view/layer_view.h"

class MK_GamePuzzleNode;
class MK_PaintDropManager;

/// `NONE` is both before the launch and after the arrival.
enum class PaintDropFlyState { NONE, FLY_NODE_BEZIER, FLY_NODE_LINE, FLY_DONE, POP };
using WaterDropFlyState = PaintDropFlyState;

/// A drop that waits at its launcher, flies a curve, and then homes in on its owner, which may have moved.
class ThrownDropView : public MK_GamePuzzleState {
 public:
  void Reset(int life) override;
  /// Goes at once when no life is left.
  void Pop(int life, Done popFinish) override;
  void OnUpdate() override;

 protected:
  static constexpr float MIN_THREADHOLD = 0.0001f;
  static constexpr float kLaunchDelay = 0.2f;

  /// Makes the node's view the owner. Without one, the drop removes itself and gives false.
  bool Attach(const MK_PuzzleNodeInstance* node);
  /// Without a launcher it is there at once.
  void Throw(const SceneObject* launcher, float start_scale, float delay);
  void StopFlight();

  virtual void FlyCurve(Done onComplete) = 0;
  virtual void OnCurveFrame() {}
  /// World units a second.
  virtual float HomingSpeed() const { return flyLineSpeed; }
  /// One frame's move, which is shorter than the `way` that is left.
  virtual void MoveTowards(Vec2 way, float step);
  virtual void Arrive() = 0;

  Ref<SceneObject> OwnerTransform;

 private:
  static constexpr float flyLineSpeed = 5;

  void Launch();
  void Home();

  PaintDropFlyState _currentFlyStatus = PaintDropFlyState::NONE;
  int _popTimer = kNoTimer;
  /// Ends when the owner's view goes back to its pool.
  Owner owner_term_;
};

class MK_GameStatePaintDrop : public ThrownDropView {
 public:
  void Init(const MK_PuzzleNodeInstance* node, const SceneObject* launcherTransform, NodeValue color);
  void Reset(int life) override;
  void OnDead() override;

  /// Shown on the way.
  Ref<SceneObject> EffectPart;

  REFLECT(MK_GameStatePaintDrop, (MK_GamePuzzleState), EffectPart)

 private:
  void FlyCurve(Done onComplete) override;
  void Arrive() override;
  Routine PaintOnceIdle();

  NodeValue _color = NodeValue::None;
  MK_PaintDropManager* manager_ = nullptr;
};

class MK_GameStateRazidazeBoxDrop : public ThrownDropView {
 public:
  void Init(const MK_PuzzleNodeInstance* node, const SceneObject* launcherTransform,
            const MK_LevelData::DropProp& dropProp, float delay);

  Ref<SceneObject> WholeGroup;
  // One is shown, by what it carries: an obstacle, an item, or a discolour ball of each colour.
  Ref<SceneObject> NormalEffect;
  Ref<SceneObject> ItemEffect;
  std::vector<Ref<SceneObject>> JupiterEffect;
  Vec3 JupiterTargetOffset;

  REFLECT(MK_GameStateRazidazeBoxDrop, (MK_GamePuzzleState), WholeGroup, NormalEffect, ItemEffect,
          JupiterEffect, JupiterTargetOffset)

 private:
  void FlyCurve(Done onComplete) override;
  void Arrive() override;

  bool bItem = false;
  bool bJupiter = false;
};

/// A drop that rests where it lands, and flies to its counter when it is collected.
class CollectedDropView : public ThrownDropView {
 public:
  void Reset(int life) override;
  void Pop(int life, Done popFinish) override;
  bool IsFlying() const { return !_bStay; }

  /// From one life up.
  std::vector<const Sprite*> ShowImage;
  // The homing: its first speed, its gain in each frame, and how much the last frame's motion bends it.
  float FlyLineSpeed = 0.5f;
  float SpeedAcc = 0.2f;
  float FactorDamping = 0.01f;

  REFLECT(CollectedDropView, (MK_GamePuzzleState), ShowImage, FlyLineSpeed, SpeedAcc, FactorDamping)

 protected:
  static constexpr float kStartScale = 0.1f;

  CollectedDropView(MK_GameTargetType target, float leaving_scale)
      : target_(target), leaving_scale_(leaving_scale) {}

  /// Leaves the layer of flying things, and rests on its owner as a child of `parent`.
  void Settle(SceneObject* parent);

 private:
  static constexpr const char* POP_NAME = "FX_Bubble01_pp";

  void FlyCurve(Done onComplete) override;
  void OnCurveFrame() override;
  float HomingSpeed() const override { return speed_; }
  void MoveTowards(Vec2 way, float step) override;

  const MK_GameTargetType target_;
  const float leaving_scale_;
  float speed_ = 0;
  Vec2 _lastPosition;
  Vec2 _velocity;
  bool _bStay = false;
};

class MK_GameStateWaterDrop : public CollectedDropView {
 public:
  MK_GameStateWaterDrop() : CollectedDropView(MK_GameTargetType::WaterDrop, 1) {}
  void Init(const MK_PuzzleNodeInstance* node, const SceneObject* launcherTransform);

 private:
  void Arrive() override { Settle(OwnerTransform); }
};

class MK_GameStateWaterDrop2 : public CollectedDropView {
 public:
  MK_GameStateWaterDrop2() : CollectedDropView(MK_GameTargetType::WaterDrop2, 0.7f) {}
  void Init(const MK_PuzzleBlockInstance* block, const SceneObject* launcherTransform);

 private:
  void Arrive() override { Settle(board_layer_); }

  Ref<SceneObject> board_layer_;
};

/// A child of its node's view, which it shrinks to fit inside.
class MK_GameStateFoodBag : public MK_GamePuzzleState {
 public:
  void Init(const MK_PuzzleNodeInstance* node);
  void Reset(int life) override;
  void Pop(int left, Done popFinish) override;
  void OnDead() override;
  void OnUpdate() override;

  Ref<Puppet> Anim;

  REFLECT(MK_GameStateFoodBag, (MK_GamePuzzleState), Anim)

 private:
  /// By the life that a hit leaves.
  static constexpr std::array POP_NAME{"FX_FoodBag01", "FX_FoodBag02"};

  Ref<MK_GamePuzzleNode> _ownerNode;
  Ref<Image> _ownerImage;
};

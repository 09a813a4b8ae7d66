#pragma once

#include <functional>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "foundation/component_ex.h"
#include "foundation/utility/grid.h"
#include "fx/audio/audio_events.h"
#include "puzzle/core/types.h"
#include "puzzle/match/poppable.h"

class MK_GamePuzzleBlock;

/// The pooled view of a node, and the base of every kind's. It plays each animation of the node's life.
///
/// The model waits on the callbacks that it passes. Each is called exactly once while the level lives, even
/// if the view has gone back to its pool by then.
class MK_GamePuzzleNode : public ComponentEx {
 public:
  using Done = std::function<void()>;
  using AnimWithCallBack = std::function<void(Done)>;

  void OnCreate() override;
  void OnDestroy() override { ClearNode(true); }

  virtual SceneObject* PresentationObj() const { return _presentationObj; }
  /// The view of the model's cell, or null.
  MK_GamePuzzleBlock* StayingBlock() const;
  virtual Vec3 GetStayingOffset() const { return {}; }
  virtual float GetDefaultRotation() const { return 0; }

  // Coming onto the board.
  void BindNodeInstance(MK_PuzzleNodeInstance* node) { NodeInstance = node; }
  /// Undoes all that an earlier use of the view has changed.
  virtual void Reset();
  virtual void ResetSize();
  virtual void DoInit(Done cb);
  virtual void OnLoadToScene() { SetRow(); }
  /// The growth of a new item. Gives its length in seconds.
  virtual float ShowAsMerge();

  // Where it is drawn.
  void SetRow();
  virtual bool NeedSetRow() const { return true; }
  virtual void SetPositionZ() {}
  void MoveToHighestLayer();

  // Falling.
  virtual void BeginDrop(float velocity);
  virtual void DoFadeIn(float duration);
  /// The landing bounce. `cb` may be empty, and is dropped when the bounce is cut short.
  void DoDither(PuzzleDir dir, Done cb);

  // Standing.
  virtual void DoInfluenceAni(const InfluenceParam& influence);
  /// The sound of a touch, or null.
  virtual const Fendl::Audio::FWEvent* GetClickEvent() const;
  void PlayAnimationInWind(const InfluenceParam& influence);
  void PlayHintSwitchNodeAnimation(NodeType item, FastVector2Int dst);
  /// False while the last hint still plays.
  bool PlayHintStaticNodeAnimation(NodeType item);
  SceneObject* PlayIndicateNodeHighLightAnimation();
  virtual void PlayCannotSwitchBounceAnimation(PuzzleDir dir);
  virtual void RemoveAnimation();

  // Under a layer that wraps it.
  virtual void PauseNodeIdleEffect(bool bWithScale) { SetWrappedSize(bWithScale); }
  virtual void PlayNodeIdleEffect(bool bWithScale) { SetIdleSize(bWithScale); }
  virtual void SetWrappedSize(bool bWithScale);
  virtual void SetIdleSize(bool bWithScale);

  // Merging into an item.
  void DoTwist(FastVector2Int target, Done cb);
  void AddMergingEff(MK_PuzzleNodeInstance* trigger);
  virtual void PlayMergingHint();
  virtual void MergeToTarget(Vec3 /*targetPos*/, Done /*finishCallback*/) {}

  // Effects that it carries until `UnloadEffs`.
  void AddHightlightEffect(SceneObject* effect);
  void AttachItemAllreadyEffect(SceneObject* eff);
  void DestroyItemAllReadyEff();
  virtual void UnloadEffs();

  // Being hit, and leaving.
  virtual void DoHurt(MK_PuzzlePoppingMethod*) {}
  virtual void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack);
  void PlayPopAnimation(Done finishCallBack);
  virtual void OnDropOutStart(Done finishCallBack);
  /// Flies to a counter of the level header, then tells the model.
  virtual void PlayNodeDropOutAnimation(Vec3 target);
  virtual void OnDropOutDone(Done finishCallBack);
  virtual void DoFadeOut(Done finishCallback);
  /// Played just before the view returns to its pool.
  virtual void SetDeadAnim(AnimWithCallBack action) { mDeadAnim = std::move(action); }
  virtual void Kill() { ClearNode(false); }
  /// Parts from the model and, unless the scene is going, unloads the view.
  void ClearNode(bool bLeaveScene);
  virtual void Unload();
  void DeadInternal();

  // Moments that only some kinds mark.
  void OnLeavingIdle() {}
  void RemoveIndicates() {}
  virtual void PostUpdate() {}
  virtual void OnMoveStart() {}
  virtual void OnMoveDone() {}
  virtual void OnDeadAnimatorStateEnter() {}
  virtual void DoSwitchAnimationStart() {}
  virtual void DoDoubleClick(Done finishAction);

  // The template's parts. Each may be absent.
  Ref<SceneObject> _presentationObj;
  /// The picture that fades and twists.
  Ref<Image> ImageForAni;
  /// Takes the size, offset and angle below while the node is wrapped.
  Ref<SceneObject> ScalingNode;
  Vec3 ScalingSize{0.95f};
  Vec3 ScalingOffset;
  Vec3 ScalingAngle;
  /// Its look is a rig of several parts, which a refused swap squashes about its middle.
  bool IsSkeletalNode = false;

  MK_PuzzleNodeInstance* NodeInstance = nullptr;
  /// Canvas units a second.
  float DroppingVelocity = 0;
  /// How many of its kind were collected with it; -1 for none.
  int PlayCollectFX = -1;

  REFLECT(MK_GamePuzzleNode, (), _presentationObj, ImageForAni, ScalingNode, ScalingSize, ScalingOffset,
          ScalingAngle, IsSkeletalNode)

 protected:
  /// An effect, for as long as it is out of its pool on this node's behalf.
  struct HeldEffect {
    HeldEffect() = default;
    explicit HeldEffect(SceneObject* effect) : object(effect), term(effect) {}
    void Release();

    SceneObject* object = nullptr;
    Owner term;
  };

  /// After `seconds` of puzzle time, does `show` if the view is still in this use, then calls `done` anyway.
  void FinishAfter(float seconds, Done done, Done show = nullptr);
  /// Takes the view out of the board's layers, into the effect layer of that name.
  void LiftInto(const char* effectLayer);
  /// The squash of a refused swap.
  Tween Squash(SceneObject* look, PuzzleDir dir);

  Vec3 ImageForAniInitScale{1};
  /// From the end of the pop to the model's leaving its cell.
  float _startDropOutDelay = 0;
  /// From the end of the drop-out to the model's death.
  float _dieDelay = 0;
  Tween squash_;

 private:
  void ShrinkAway(Done finishCallBack);
  void LockCellFor(float seconds);

  std::vector<HeldEffect> mEffList;
  HeldEffect mMergingHintEff;
  HeldEffect mItemAllReadyEff;
  AnimWithCallBack mDeadAnim;
};

/*
 * Animates a board node from its entry to its return to the pool, on behalf of a model that drives
 * it through `NodeInstance`. Reset clears the traces of an earlier use, drops and hints then move
 * the root while the look inside it tilts or squashes, and DoPop picks the way the node leaves.
 * The pop may set two waits, which OnDropOutStart and OnDropOutDone serve later. Timers that carry
 * a model's callback hang on the level instead of the view, because the view may be pooled and
 * reused before they fire. Unload kills the tweens, releases the held effects and gives the object
 * back.
 */
#include "puzzle/view/nodes/node_view.h"

#include "fx/morph_image.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/elements/layer.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"
#include "ui/widgets/rect_helpers.h"

using namespace puzzle_view;
using SeqAniType = MK_GameNodeAniSeqManager::SeqAniType;
using Pivots = MK_RectTransformPivotUtility;

REGISTER_COMPONENT(MK_GamePuzzleNode);

namespace {

const Vec2 kCentre{0.5f};
constexpr float kFadeOutTime = 0.3f;
constexpr float kUnwrapTime = 0.5f;
constexpr float kBurstTime = 1;
/// Degrees. A node that lands with more tilt than this rights itself instead of bouncing.
constexpr float kUprightTolerance = 1;
/// A twist that cannot play still has to end later than it starts.
constexpr float kNoTwistTime = 0.01f;

const MK_DroppingConfiguration& Dropping() { return *MK_DroppingConfiguration::Instance(); }
// Dereferenced unchecked, as is the configuration above, so the animations that use them need a
// running game scene.
MK_GameNodeAniSeqManager& Sequences() { return *MK_GameMain::GameScene()->AniSeqManager(); }

std::vector<MK_GamePuzzleState*> LayerViewsOf(const MK_PuzzleNodeInstance* node) {
  std::vector<MK_GamePuzzleState*> views;
  // Elements that are not layers, and layers without a view, are skipped. The node itself must not
  // be null.
  for (IPoppable* element : node->PuzzleStatuses) {
    const auto* const layer = dynamic_cast<MK_PuzzleState*>(element);
    if (layer && layer->SceneState) views.push_back(layer->SceneState);
  }
  return views;
}

/// A vertical landing goes on with the fall; a horizontal one rebounds. Zero for a diagonal.
Vec2 BounceDirection(PuzzleDir landing) {
  // A way of (1, 0) bounces back as (-1, 0), (0, -1) stays (0, -1), and (1, -1) gives no bounce.
  const Vec2 way = MK_PuzzleDirUtility::ToVector2(landing);
  return way.x != 0 && way.y != 0 ? Vec2(0) : Vec2(-way.x, way.y);
}

Tween HintSwell(SceneObject* object) {
  return Tweens::Scale(object, Switching().HintSwitchMaxScale, Switching().HintTime)
      .SetEase(Switching().HintSwitchScaleCurve);
}

void Straighten(SceneObject* look) {
  Pivots::ResetPivotInTween(look);
  look->SetLocalScale(1);
  look->SetLocalPosition(Vec3(0));
}

}  // namespace

void MK_GamePuzzleNode::HeldEffect::Release() {
  // The effect comes from a pool, so it is unloaded only if it still serves the use it was held
  // for. Clearing the handle afterwards makes a second release do nothing.
  if (term.IsAlive()) MK_GameMain::UnloadObject(object);
  *this = {};
}

void MK_GamePuzzleNode::OnCreate() {
  // The template's own scale is kept here before any animation touches it, and Reset puts it back.
  if (ImageForAni) ImageForAniInitScale = ImageForAni->Object()->LocalScale();
}

MK_GamePuzzleBlock* MK_GamePuzzleNode::StayingBlock() const {
  return NodeInstance && NodeInstance->StayingBlock ? NodeInstance->StayingBlock->SceneBlock.Get() : nullptr;
}

void MK_GamePuzzleNode::Reset() {
  // Waits left by an earlier pop would hold up the next node's drop-out, and some kinds add to
  // them instead of assigning.
  _startDropOutDelay = _dieDelay = 0;
  PlayCollectFX = -1;
  StopAllRoutines();
  ResetSize();
  UnloadEffs();
  if (SceneObject* look = PresentationObj()) {
    look->SetActive(true);
    look->SetRotation({});
    Straighten(look);
  }
  if (ScalingNode) {
    ScalingNode->SetLocalScale(1);
    ScalingNode->SetRotation({});
    ScalingNode->SetLocalPosition(Vec3(0));
  }
  if (ImageForAni) {
    ImageForAni->SetEnabled(true);
    ImageForAni->Tint = Color::White();
    ImageForAni->Object()->SetRotation({});
    ImageForAni->Object()->SetLocalScale(ImageForAniInitScale);
  }
  // Layer views still attached would otherwise show up on the next node that uses this view. The
  // search takes in inactive objects too.
  for (const MK_GamePuzzleState* leftover : Object()->GetComponentsInChildren<MK_GamePuzzleState>(true)) {
    MK_GameMain::UnloadObject(leftover->Object());
  }
}

void MK_GamePuzzleNode::ResetSize() {
  Object()->SetPivot(kCentre);
  Object()->SetSizeDelta(MK_GamePuzzleBoard::BLOCK_SIZE);
  Object()->SetLocalScale(1);
  Object()->SetLocalPosition(Vec3(0));
  Object()->SetRotation({});
}

// The base kind has nothing to wait for, so `cb` runs before this returns.
void MK_GamePuzzleNode::DoInit(Done cb) {
  OnLoadToScene();
  CallIfSet(cb);
}

float MK_GamePuzzleNode::ShowAsMerge() {
  const NodeTuning& tuning = Switching();
  if (SceneObject* look = PresentationObj()) {
    // Read before the look shrinks, so that the last step grows back to the size it had.
    const Vec3 rest = look->LocalScale();
    look->SetLocalScale(tuning.MergeStartScale);
    Tweens::Sequence(look)
        .Append(Tweens::Scale(look, tuning.MergeMaxScale, tuning.MergeTimeFromStartToMax))
        .Append(Tweens::Scale(look, rest, tuning.MergeTimeFromMaxToOne));
  }
  // The length is the same when there is no look to animate, so a caller can wait on it either
  // way. Steps of 0.1 and 0.2 seconds give 0.3.
  return tuning.MergeTimeFromStartToMax + tuning.MergeTimeFromMaxToOne;
}

void MK_GamePuzzleNode::SetRow() {
  // Kinds that answer false to NeedSetRow, such as merged items, stay out of the node layer.
  if (NodeInstance && NeedSetRow()) NodeInstance->ParentBoard->BoardView->SetNodeToNodeLayer(this);
}

void MK_GamePuzzleNode::MoveToHighestLayer() { LiftInto("AllEff"); }

void MK_GamePuzzleNode::LiftInto(const char* effectLayer) {
  Object()->SetParent(MK_GameMain::Instance()->GetPopEffLayer(effectLayer));
}

// The speed is kept for DoDither, which scales the landing bounce by it. The picture turns
// transparent until DoFadeIn shows it. A model must be bound, since its layers are walked.
void MK_GamePuzzleNode::BeginDrop(float velocity) {
  DroppingVelocity = velocity;
  if (ImageForAni) ImageForAni->Tint.a = 0;
  for (MK_GamePuzzleState* layer : LayerViewsOf(NodeInstance)) layer->BeginDrop();
}

void MK_GamePuzzleNode::DoFadeIn(float duration) {
  if (ImageForAni) {
    ImageForAni->Tint.a = 0;
    Tweens::Fade(ImageForAni, 1, duration).SetEase(Dropping().AlphaFadeIn);
  }
  for (MK_GamePuzzleState* layer : LayerViewsOf(NodeInstance)) layer->DoFadeIn(duration);
}

void MK_GamePuzzleNode::DoDither(PuzzleDir dir, Done cb) {
  // Without a model nothing plays and `cb` is not called.
  if (!NodeInstance) return;
  const MK_DroppingConfiguration& config = Dropping();
  const Tween sequence =
      Sequences().GetAnimationSequence(Object(), SeqAniType::Dither).OnComplete(std::move(cb));

  SceneObject* const look = PresentationObj();
  // The tilt is the signed short way round: a rotation of 350 degrees counts as -10, and the look
  // then turns by 10 to stand upright.
  const float tilt = look ? DeltaAngle(0, look->Rotation().z) : 0;
  if (std::abs(tilt) > kUprightTolerance && NodeInstance->Type != NodeType::All) {
    Pivots::ResetPivotInTween(look);
    sequence.Append(Tweens::RotateBy(look, Turn(-tilt), config.DitherTime).SetEase(config.DroppingCurve));
    return;
  }
  Object()->SetRotation({});
  // Clamped at zero because its square root is taken below. Distance grows with the weight but
  // time with its root, so a weight of 4 bounces four times as far as a weight of 1, in twice the
  // time.
  const float weight = std::max(DroppingVelocity * config.WeakenKey, 0.f);
  const Vec3 offset(BounceDirection(dir) * weight * config.DitherDistance, 0);
  sequence.Append(Tweens::LocalMoveBy(Object(), offset, std::sqrt(weight) * config.DitherTime)
                      .SetEase(config.DitherCurve));
}

// Influences other than wind and click are ignored here.
void MK_GamePuzzleNode::DoInfluenceAni(const InfluenceParam& influence) {
  if (influence.InfluType == InfluenceType::Wind) return PlayAnimationInWind(influence);
  if (influence.InfluType != InfluenceType::Click) return;
  if (const FWEvent* sound = GetClickEvent()) PostSound(*sound);
}

const FWEvent* MK_GamePuzzleNode::GetClickEvent() const {
  const MK_PuzzlePowerManager* const powers = MK_PuzzleGameMain::MK_PuzzleScene()->PuzzleItemMag;
  // A touch is silent unless the exchange glove is in use.
  if (powers->exchangeGloveStatus == ExchangeGloveStatus::Idle) return nullptr;
  return &FWEvent::ExchangeHandClick_Play;
}

void MK_GamePuzzleNode::PlayAnimationInWind(const InfluenceParam& influence) {
  SceneObject* const look = PresentationObj();
  // Only an idle node sways, so wind does not disturb a fall, a swap or a pop.
  if (!look || !NodeInstance || !NodeInstance->IsInState(NodeStateId::Idle)) return;
  const MK_DroppingConfiguration& config = Dropping();
  const auto sway = config.GetNodeInWindProperty(EnumName(NodeInstance->Type));
  const PuzzleDir dir = MK_PuzzleDirUtility::GetDir(influence.InfluSourceBlock, NodeInstance->StayingBlock);
  const Vec3 offset(MK_PuzzleDirUtility::ToVector2(dir) * sway.Distance, 0);
  // The lean follows the way from the source to this node. With a Rotate of 10, a node to the
  // right of or above the source turns by -10, and one to the left or below by 10.
  const float lean = dir == PuzzleDir::Up || dir == PuzzleDir::Right ? -sway.Rotate : sway.Rotate;

  Pivots::ResetPivotInTween(look);
  // The root takes the shift and the look takes the lean, played together in one sequence that
  // belongs to the root.
  Sequences()
      .GetAnimationSequence(Object(), SeqAniType::Wind)
      .Append(Tweens::LocalMoveBy(Object(), offset, config.NodeAniTime).SetEase(config.NodeMoveCurve))
      .Join(Tweens::RotateBy(look, Turn(lean), config.NodeAniTime).SetEase(config.NodeRotateCurve));
}

void MK_GamePuzzleNode::PlayHintSwitchNodeAnimation(NodeType, FastVector2Int dst) {
  // The move is relative to the current place, so a second hint on top of a running one would push
  // the node further off. A model must be bound, as its coordinate is read.
  if (Sequences().IsPlayingTween(Object(), SeqAniType::Hint)) return;
  const NodeTuning& tuning = Switching();
  const Vec2 way = MK_PuzzleDirUtility::ToVector2(MK_PuzzleDirUtility::GetDir(NodeInstance->Coord(), dst));
  Sequences()
      .GetAnimationSequence(Object(), SeqAniType::Hint)
      .Append(Tweens::LocalMoveBy(Object(), Vec3(way * tuning.HintSwitchMoveDistance, 0), tuning.HintTime)
                  .SetEase(tuning.HintSwitchMoveCurve))
      .Join(HintSwell(Object()));
}

bool MK_GamePuzzleNode::PlayHintStaticNodeAnimation(NodeType) {
  if (Sequences().IsPlayingTween(Object(), SeqAniType::Hint)) return false;
  const NodeTuning& tuning = Switching();
  Sequences()
      .GetAnimationSequence(Object(), SeqAniType::Hint)
      .Append(Tweens::LocalRotate(Object(), Turn(tuning.HintStaticMaxRotateAngle), tuning.HintTime)
                  .SetEase(tuning.HintStaticRotateCurve))
      .Join(HintSwell(Object()));
  return true;
}

SceneObject* MK_GamePuzzleNode::PlayIndicateNodeHighLightAnimation() {
  return Effects::PlayIndicateNodeEffect(NodeInstance);
}

void MK_GamePuzzleNode::PlayCannotSwitchBounceAnimation(PuzzleDir dir) {
  SceneObject* const look = PresentationObj();
  if (!look) return;
  // An earlier squash is finished first, because the new one scales relative to the current size
  // and would otherwise start from a half-squashed look.
  squash_.Complete();
  // The side that faces the obstacle stays put.
  if (!IsSkeletalNode) Pivots::SetPivotInTween(look, (MK_PuzzleDirUtility::ToVector2(dir) + 1.f) / 2.f);
  // The pivot above maps a way of (1, 0) to (1, 0.5), the middle of the right edge. Straighten
  // then undoes both the pivot and the squash.
  Squash(look, dir).OnComplete([look] { Straighten(look); });
}

Tween MK_GamePuzzleNode::Squash(SceneObject* look, PuzzleDir dir) {
  const SwapTuning& tuning = Switching();
  Vec3 amount = tuning.CannotSwitchBounceScale;
  // The configured amount is meant for a vertical push. For a sideways one its axes trade places,
  // so (1.1, 0.8) becomes (0.8, 1.1).
  if (dir == PuzzleDir::Left || dir == PuzzleDir::Right) std::swap(amount.x, amount.y);
  squash_ =
      Tweens::ScaleBy(look, amount, tuning.CannotSwitchBounceTime).SetEase(tuning.CannotSwitchBounceCurve);
  return squash_;
}

// A hint cut short can leave the root turned or swollen, so both are put back. Its position is
// left as it stands.
void MK_GamePuzzleNode::RemoveAnimation() {
  Tweens::KillTarget(Object());
  Tweens::KillTarget(ImageForAni);
  Object()->SetRotation({});
  Object()->SetLocalScale(1);
}

// Takes effect at once, while SetIdleSize eases back over half a second. Both do nothing without a
// scaling node or when `bWithScale` is false.
void MK_GamePuzzleNode::SetWrappedSize(bool bWithScale) {
  if (!ScalingNode || !bWithScale) return;
  ScalingNode->SetLocalScale(ScalingSize);
  ScalingNode->SetRotation(ScalingAngle);
  ScalingNode->SetLocalPosition(ScalingOffset);
}

void MK_GamePuzzleNode::SetIdleSize(bool bWithScale) {
  if (!ScalingNode || !bWithScale) return;
  Tweens::Scale(ScalingNode, 1.f, kUnwrapTime);
  Tweens::Rotate(ScalingNode, {}, kUnwrapTime);
  Tweens::LocalMove(ScalingNode, {}, kUnwrapTime);
}

void MK_GamePuzzleNode::DoTwist(FastVector2Int target, Done cb) {
  auto* const morph = dynamic_cast<MK_MorphImage*>(ImageForAni.Get());
  // `cb` is passed as a copy, so when the twist is refused it is still there for the timer below.
  if (morph && morph->StartTwist(target, NodeInstance->Coord(), cb)) return;
  if (cb) AfterPuzzleTime(LevelOwner(), kNoTwistTime, std::move(cb));
}

// `trigger` must not be null. It gets no line to itself, and a trigger without a view gets none
// either. The effects stay until UnloadEffs.
void MK_GamePuzzleNode::AddMergingEff(MK_PuzzleNodeInstance* trigger) {
  if (!ImageForAni || !NodeInstance) return;
  SceneObject* const picture = ImageForAni->Object();
  if (NodeInstance->Value != NodeValue::None) {
    AddHightlightEffect(Effects::PlayEffect("Fendl_FX_nodeCombine_" + LowerWord(NodeInstance->Value), picture,
                                            picture->Position(), 0));
  }
  if (trigger != NodeInstance && trigger->SceneNode) {
    AddHightlightEffect(Effects::PlayMergeLineEffect(picture, trigger->SceneNode->Object()));
  }
}

void MK_GamePuzzleNode::PlayMergingHint() {
  if (mMergingHintEff.term.IsAlive()) return;
  // Half a cell up from the centred pivot is the cell's upper edge: a block 100 high puts the hint
  // 50 above the middle.
  const Vec3 above = Object()->TransformPoint({0, MK_GameMain::Instance()->GetBlockSize().y / 2, 0});
  mMergingHintEff = HeldEffect(Effects::PlayEffect("FX_PromptExchange", Object(), above, 0));
}

void MK_GamePuzzleNode::AddHightlightEffect(SceneObject* effect) { mEffList.emplace_back(effect); }

void MK_GamePuzzleNode::AttachItemAllreadyEffect(SceneObject* eff) {
  // There is one slot for this effect, so the old one is released before its handle is
  // overwritten.
  DestroyItemAllReadyEff();
  mItemAllReadyEff = HeldEffect(eff);
}

void MK_GamePuzzleNode::DestroyItemAllReadyEff() { mItemAllReadyEff.Release(); }

void MK_GamePuzzleNode::UnloadEffs() {
  mMergingHintEff.Release();
  DestroyItemAllReadyEff();
  // The list is emptied before its effects are released, so running this again, as Unload and a
  // later Reset do, finds nothing left over.
  for (HeldEffect& effect : std::exchange(mEffList, {})) effect.Release();
  if (auto* morph = dynamic_cast<MK_MorphImage*>(ImageForAni.Get())) morph->StopTwist();
}

void MK_GamePuzzleNode::DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) {
  if (SceneObject* look = PresentationObj()) look->SetActive(true);
  DestroyItemAllReadyEff();
  if (MK_PuzzleGameMain::Instance()->State() == GameState::LastBonus && NodeInstance->IsItemNode()) {
    MK_LastBonusHelper::PlayLastBonusCoinAnimation(NodeInstance->StayingBlock);
  }
  // PlayPopAnimation reads the model's own PopMethod and not the argument, so the model must have
  // it set before the pop starts.
  PlayPopAnimation(std::move(finishCallBack));
}

void MK_GamePuzzleNode::PlayPopAnimation(Done finishCallBack) {
  const MK_PuzzlePoppingMethod* const method = NodeInstance->PopMethod;
  const MK_PuzzlePopGroup* const group = method ? method->PoppingGroup : nullptr;
  // With no group there is nothing to choose an animation by, and the pop ends at once.
  if (!group) return CallIfSet(finishCallBack);

  Vec3 counter;
  const bool collected = MK_GameMain::Instance()->GetTargetPosition(NodeInstance, counter);
  const bool merges = group->IsMergeToItem();
  // The node that triggered the group is not counted as hit by its own ray.
  const bool hit_by_ray =
      group->GroupType() == MK_PuzzlePopGroupType::ItemAllColor && group->Trigger() != NodeInstance;
  const bool flashes = !merges && !hit_by_ray && !method->HasPlayedHighlightEffect;
  const bool bursts = NodeInstance->IsNormalNode() && !collected && !merges && group->NeedPlayPopAnim();

  if (flashes) Effects::PlayHighlightEffect(NodeInstance);
  if (bursts)
    Effects::PlayEffect("Fendl_FX_nodeblast_" + LowerWord(NodeInstance->Value), PlaceOf(this), kBurstTime);
  // A plain match takes this path, and it is the one path here where the callback waits for the
  // animation. The others call it before returning.
  if (flashes && bursts) return ShrinkAway(std::move(finishCallBack));

  if (merges) {
    // The callback comes at once, so the locked cell is what lasts for the length of the merge.
    LockCellFor(Switching().EliminateTimeForMergeItem);
  } else if (collected) {
    LockCellFor(Switching().EliminateTimeForTargetNode);
  } else if (!flashes) {
    // Both waits are set, and they run one after the other: at 0.2 seconds the node starts its
    // drop-out 0.2 after the pop and dies 0.2 after the drop-out ends.
    _startDropOutDelay = _dieDelay = Eliminating().ItemAllEffectProperty.NodePopDelay;
  }
  CallIfSet(finishCallBack);
}

void MK_GamePuzzleNode::ShrinkAway(Done finishCallBack) {
  const NodeTuning& tuning = Switching();
  Tweens::Scale(Object(), tuning.EliminateEndScale, tuning.EliminateTime).SetEase(tuning.EliminateScaleCurve);
  if (ImageForAni) {
    // The fade is shortened by its own delay so that it ends with the shrink: 0.3 seconds in all
    // with a delay of 0.1 leaves a fade of 0.2.
    Tweens::Fade(ImageForAni, 0, tuning.EliminateTime - tuning.EliminateDelayBeforeFade)
        .SetDelay(tuning.EliminateDelayBeforeFade);
  }
  // Tied to the level, so killing the view's tweens does not lose the callback.
  if (finishCallBack) Tweens::Delay(LevelOwner(), tuning.EliminateTime, std::move(finishCallBack));
}

void MK_GamePuzzleNode::LockCellFor(float seconds) {
  MK_PuzzleBlockInstance* const block = NodeInstance->StayingBlock;
  if (!block || seconds == 0) return;
  block->Lock(true);
  // The block is captured instead of the node, which may have left the cell by then. Every lock
  // taken here is paired with this unlock, whatever becomes of the view.
  AfterPuzzleTime(LevelOwner(), seconds, [block] { block->Lock(false); });
}

void MK_GamePuzzleNode::FinishAfter(float seconds, Done done, Done show) {
  // `use` marks the view's present use, so `show` is skipped once the view is pooled or reused.
  // `show` goes first because `done` may end the view.
  AfterPuzzleTime(LevelOwner(), seconds, [use = Owner(this), done = std::move(done), show = std::move(show)] {
    if (use.IsAlive()) CallIfSet(show);
    CallIfSet(done);
  });
}

void MK_GamePuzzleNode::OnDropOutStart(Done finishCallBack) {
  // Without a wait the callback runs synchronously, inside this call.
  _startDropOutDelay > 0 ? FinishAfter(_startDropOutDelay, std::move(finishCallBack))
                         : CallIfSet(finishCallBack);
}

void MK_GamePuzzleNode::OnDropOutDone(Done finishCallBack) {
  _dieDelay > 0 ? FinishAfter(_dieDelay, std::move(finishCallBack)) : CallIfSet(finishCallBack);
}

void MK_GamePuzzleNode::PlayNodeDropOutAnimation(Vec3 target) {
  // The model is captured now, because the view drops its own pointer to it in ClearNode.
  const Done arrive = [node = NodeInstance] {
    if (node->Type == NodeType::DropCollect) PostSound(FWEvent::Collection_Background_02_Play);
    node->DoDropOutDone(false);
  };
  const Done take_off = [this, use = Owner(this), target, arrive] {
    // If the view is gone before take-off there is nothing to fly, but the model is still told
    // that the node has arrived.
    if (!use.IsAlive()) return arrive();
    Effects::PlayNodeDropOutAnimation(target, Object(), arrive);
  };
  const float delay = Dropping().GetNodeDropDelay(NodeInstance->Type);
  delay > 0 ? AfterFrameTime(LevelOwner(), delay, take_off) : take_off();
}

void MK_GamePuzzleNode::DoFadeOut(Done finishCallback) {
  if (!ImageForAni) return CallIfSet(finishCallback);
  Tweens::Fade(ImageForAni, 0, kFadeOutTime).OnComplete(std::move(finishCallback));
}

void MK_GamePuzzleNode::DoDoubleClick(Done finishAction) { CallIfSet(finishAction); }

void MK_GamePuzzleNode::ClearNode(bool bLeaveScene) {
  if (!NodeInstance) return;
  // The pointer is cleared before Destroy runs, so a call back into ClearNode from there stops at
  // the check above.
  std::exchange(NodeInstance, nullptr)->Destroy(bLeaveScene);
  if (!bLeaveScene) Unload();
}

void MK_GamePuzzleNode::Unload() {
  // Tweens have to stop before the object is pooled, or they would go on moving it in its next
  // use.
  Tweens::KillTarget(Object());
  Tweens::KillTarget(PresentationObj());
  Tweens::KillTarget(ImageForAni);
  UnloadEffs();
  if (!mDeadAnim) return DeadInternal();
  // Taken out before it runs, so the farewell plays once. It must call the function it is given,
  // since that is what returns the view to its pool.
  std::exchange(mDeadAnim, nullptr)([this] { DeadInternal(); });
}

void MK_GamePuzzleNode::DeadInternal() {
  mDeadAnim = nullptr;
  // The layer is put right while the view still owns the object; after the unload it may belong to
  // another use.
  MK_PuzzleShadowHelper::ResetPuzzleLayer(Object());
  MK_GameMain::UnloadObject(Object());
}

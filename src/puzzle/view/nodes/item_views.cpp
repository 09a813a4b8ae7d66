/*
 * Gives the board's items their shared timing and idle control, and the rocket, bomb and pinwheel
 * their own drop, merge and pop looks. `Reset` must run before a view is used again: it restores
 * the delays, visibility and poses that a pop or a drop changed. In their `DoPop` the three pass
 * no callback to the base and report the finish on a timer of their own, so that it is not
 * reported twice.
 */
#include "puzzle/view/nodes/item_views.h"

#include "foundation/time/puzzle_clock.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/match/items/item_node.h"
#include "puzzle/view/effects/plane_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodeItemLine1);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemArea);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemCross);

namespace {

constexpr float kRestAfterGrowth = 0.1f;
constexpr float kSpinUpTime = 0.4f;

}  // namespace

MK_PuzzleItemNodeInstance* MK_GamePuzzleNodeItem::ItemNode() const {
  return dynamic_cast<MK_PuzzleItemNodeInstance*>(NodeInstance);
}

void MK_GamePuzzleNodeItem::Reset() {
  MK_GamePuzzleNode::Reset();
  SetIdleSpeed(1);
  // Both delays start from the same setting, but a subclass may change one for a single pop, as
  // the pinwheel does with `_dieDelay`; this puts it back.
  _startDropOutDelay = _dieDelay = Eliminating().GetEliminateProperty(ItemName()).unlockDelay;
}

void MK_GamePuzzleNodeItem::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  if (const MK_GamePuzzleBlock* cell = StayingBlock(); cell && cell->PanBlock) cell->PanBlock->DoHighlight();
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleNodeItem::PauseNodeIdleEffect(bool bWithScale) {
  SetWrappedSize(bWithScale);
  SetIdleSpeed(0);
}

void MK_GamePuzzleNodeItem::PlayNodeIdleEffect(bool bWithScale) {
  SetIdleSpeed(1);
  SetIdleSize(bWithScale);
}

void MK_GamePuzzleNodeItem::SetIdleSpeed(float speed) {
  if (Animator* idle = Object()->GetComponentInChildren<Animator>()) idle->Speed = speed;
}

float MK_GamePuzzleNodeItem::GrowWithout(Animator* idle) {
  // The qualified call matters: the bomb and the pinwheel override `ShowAsMerge` to come here, so
  // a virtual call would recurse without end. A growth of 0.3 seconds returns 0.4, the moment at
  // which `idle` is switched on again.
  const float seconds = MK_GamePuzzleNode::ShowAsMerge() + kRestAfterGrowth;
  if (idle) {
    idle->SetEnabled(false);
    AfterPuzzleTime(this, seconds, [idle] { idle->SetEnabled(true); });
  }
  return seconds;
}

void MK_GamePuzzleNodeItemLine1::UpdateImage() {
  H->SetActive(NodeInstance->Type == NodeType::H1);
  V->SetActive(NodeInstance->Type != NodeType::H1);
}

// Fades in by a share of the frame time once `DoFadeIn` has cleared the generator flag. With a
// fade time of 0.5 seconds, a frame of 0.02 adds 0.04, so it takes 25 frames. At full alpha there
// is nothing to do, which is how `Reset` leaves it.
void MK_GamePuzzleNodeItemLine1::OnUpdate() {
  if (_isInGenerator || _CanvasGroup->Alpha >= 1) return;
  const float step = MK_PuzzleTimer::deltaTime() / MK_PowerConfiguration::Instance()->BoostEntryFadeInTime;
  _CanvasGroup->Alpha = Clamp01(_CanvasGroup->Alpha + step);
}

void MK_GamePuzzleNodeItemLine1::Reset() {
  MK_GamePuzzleNodeItem::Reset();
  UpdateImage();
  _CanvasGroup->Alpha = 1;
  _isInGenerator = false;
}

void MK_GamePuzzleNodeItemLine1::BeginDrop(float velocity) {
  DroppingVelocity = velocity;
  _CanvasGroup->Alpha = 0;
  _isInGenerator = true;
}

// The duration is ignored; `OnUpdate` takes the fade time from the power configuration.
void MK_GamePuzzleNodeItemLine1::DoFadeIn(float) {
  _CanvasGroup->Alpha = 0;
  _isInGenerator = false;
}

void MK_GamePuzzleNodeItemLine1::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  Effects::PlayLineLightEffect(this);
  LiftInto("LineEff");
  // Both arrows stay hidden until `Reset` calls `UpdateImage`, which shows the one that fits the
  // node's type.
  H->SetActive(false);
  V->SetActive(false);
  MK_GamePuzzleNodeItem::DoPop(method, nullptr);
  FinishAfter(_startDropOutDelay, std::move(finishCallBack), [] { PostSound(FWEvent::RowCube_Clear_Play); });
}

void MK_GamePuzzleNodeItemArea::ShowPopEffect(const MK_PuzzleBlockInstance* block) {
  Effects::PlayAreaEffect(block->SceneBlock->Object());
}

void MK_GamePuzzleNodeItemArea::PlayPrepareBoom() {
  if (IsSkeletalNode) _skeletalAni->Play("bomb");
}

void MK_GamePuzzleNodeItemArea::OnCreate() {
  MK_GamePuzzleNodeItem::OnCreate();
  _cachedAnimator = GetComponent<Animator>();
}

void MK_GamePuzzleNodeItemArea::Reset() {
  MK_GamePuzzleNodeItem::Reset();
  // A merge may have left the animator off, a drop leaves the alpha at 0, and a pop leaves the rig
  // in its "bomb" clip, so the three are put back here.
  if (_cachedAnimator) _cachedAnimator->SetEnabled(true);
  SkeletalAniObj->Alpha = 1;
  _skeletalAni->Play("bomb_idle", 0);
}

void MK_GamePuzzleNodeItemArea::BeginDrop(float velocity) {
  MK_GamePuzzleNodeItem::BeginDrop(velocity);
  SkeletalAniObj->Alpha = 0;
}

void MK_GamePuzzleNodeItemArea::DoFadeIn(float duration) {
  MK_GamePuzzleNodeItem::DoFadeIn(duration);
  SkeletalAniObj->Alpha = 0;
  Tweens::Fade(SkeletalAniObj, 1, duration).SetEase(MK_DroppingConfiguration::Instance()->AlphaFadeIn);
}

void MK_GamePuzzleNodeItemArea::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  PlayPrepareBoom();
  MK_GamePuzzleNodeItem::DoPop(method, nullptr);
  FinishAfter(_startDropOutDelay, std::move(finishCallBack));
  // The timer belongs to the level, so the sound is heard even if the view has gone by then.
  AfterPuzzleTime(LevelOwner(), Eliminating().AreaPopEffectDelay, [this, use = Owner(this)] {
    PostSound(FWEvent::RangeCube_Clear_Play);
    // A bomb that has left the board by then goes off unseen.
    if (use.IsAlive() && NodeInstance && NodeInstance->StayingBlock)
      ShowPopEffect(NodeInstance->StayingBlock);
  });
}

void MK_GamePuzzleNodeItemArea::DoDoubleClick(Done finishAction) {
  PlayPrepareBoom();
  // Finishes after the same delay that a pop has before its blast, so the caller can go on at the
  // moment of the explosion.
  FinishAfter(Eliminating().AreaPopEffectDelay, std::move(finishAction));
}

void MK_GamePuzzleNodeItemCross::PlayFlyPrepareSound() { PostSound(FWEvent::DartFly_Play); }

void MK_GamePuzzleNodeItemCross::DoFlyPrepareEffect() {
  if (_cachedAnimator) _cachedAnimator->SetEnabled(false);
  for (const Berth& berth : _planes) berth.plane->Spin("rotary");
  Effects::PlayFlightStartEffect(_planes.front().plane->Object(), Object()->Parent(), NodeInstance);
}

void MK_GamePuzzleNodeItemCross::OnCreate() {
  MK_GamePuzzleNodeItem::OnCreate();
  // `PlaneCount` is virtual, so a subclass can fly more planes, but `items` must hold at least
  // that many. Poses are stored before a flight can change them, for `Reset` to restore.
  // `DoFlyPrepareEffect` needs at least one plane.
  for (int i = 0; i < PlaneCount(); ++i) {
    const SceneObject* const item = items.at(i);
    _planes.push_back({item->GetComponent<MK_GamePlane>(), item->LocalPosition(), item->LocalRotation()});
  }
  _cachedAnimator = ComponentOf<Animator>(PresentationObj());
}

void MK_GamePuzzleNodeItemCross::Reset() {
  MK_GamePuzzleNodeItem::Reset();
  for (const Berth& berth : _planes) {
    berth.plane->Object()->SetLocalPosition(berth.position);
    berth.plane->Object()->SetLocalRotation(berth.rotation);
    berth.plane->ShowStill();
  }
  if (_cachedAnimator) _cachedAnimator->SetEnabled(true);
}

void MK_GamePuzzleNodeItemCross::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  PlayFlyPrepareSound();
  DoFlyPrepareEffect();
  // Overrides the configured delay for this pop. The finish likewise comes after the fixed spin-up
  // time, not after `_startDropOutDelay`.
  _dieDelay = 0;
  MK_GamePuzzleNodeItem::DoPop(method, nullptr);
  LiftInto("MergedEff");
  FinishAfter(kSpinUpTime, std::move(finishCallBack));
}

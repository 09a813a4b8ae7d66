/*
 * Plays the firing of a colour-clearing item on the puzzle clock. The caller owns the rays: after
 * the wind-up it gets one for each target, steps them with `UpdateRay` until they report their
 * end, and hands them back to `OnStartRealPop` for cleaning up. The view itself keeps the winding
 * effect and the time it began. A hit either marks the target for popping or swaps it for an item,
 * and the ray then follows the replacement.
 */
#include "puzzle/view/nodes/color_clear_view.h"

#include "engine/base/random.h"
#include "foundation/time/puzzle_clock.h"
#include "fx/ray_bolt.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;
using RayState = MK_PuzzleItemNodeAll::RayTracing::RayState;

REGISTER_COMPONENT(MK_GamePuzzleNodeItemAll);

namespace {

// A bolt's progress when it touches its target, and when it has faded.
constexpr float kBoltArrived = 1;
constexpr float kBoltFaded = 2;
/// Degrees by which the ball gives way off the straight when a swap is refused.
constexpr float kBounceSkew = -10;

const MK_EliminateConfiguration::ItemAllEffectPropery& Timing() {
  return Eliminating().ItemAllEffectProperty;
}

MK_GamePuzzleNode* ViewOfTarget(const MK_PuzzleItemNodeAll::RayTracing& ray) {
  return ray.Target ? ray.Target->SceneNode.Get() : nullptr;
}

}  // namespace

// Null when the node is of another type. `HitTarget` and `EndRays` use the result unchecked, so
// they may run only while this view shows such a node.
MK_PuzzleItemNodeAll* MK_GamePuzzleNodeItemAll::ClearItem() const {
  return dynamic_cast<MK_PuzzleItemNodeAll*>(NodeInstance);
}

void MK_GamePuzzleNodeItemAll::Reset() {
  const bool taken = std::ranges::any_of(NodeInstance->ParentBoard->NodeHolder->GetActiveNodeItemAll(),
                                         &MK_GamePuzzleNodeItemAll::IsPlayingComplexEffect);
  taken ? PlayNormalEffect() : PlayRandomEffect();
  MK_GamePuzzleNodeItem::Reset();
  _startPopTime = 0;
}

void MK_GamePuzzleNodeItemAll::PlayRandomEffect() {
  // With a `Probability` of 30 the draws 0 to 29 give the complex look; with 0 none does.
  ShowVariant(Random::Shared().Range(0, 100) < Probability);
}

void MK_GamePuzzleNodeItemAll::ShowVariant(bool complex) {
  IsPlayingComplexEffect = complex;
  EffectComplex->SetActive(complex);
  EffectNormal->SetActive(!complex);
  ResetEffectObject();
}

void MK_GamePuzzleNodeItemAll::ResetEffectObject() {
  if (!EffectObject) return;
  EffectObject->SetLocalScale(1);
  EffectObject->SetLocalPosition(Vec3(0));
}

void MK_GamePuzzleNodeItemAll::StartWaitAnim(NodeValue colour) {
  MoveToHighestLayer();
  // Held until `EndRays` or `UnloadEffs` releases it, since it stands in for the hidden
  // presentation while the rays fly.
  _rotateEffectObj = HeldEffect(Effects::PlayItemAllRotateEffect(Object(), colour));
  PresentationObj()->SetActive(false);
  _startPopTime = MK_PuzzleTimer::time();
}

bool MK_GamePuzzleNodeItemAll::IsPlayWaitAnim() const {
  return MK_PuzzleTimer::time() <= _startPopTime + Timing().WaitDelay;
}

MK_GamePuzzleNodeItemAll::RayTracing MK_GamePuzzleNodeItemAll::AddRayTarget(MK_PuzzleNodeInstance* target,
                                                                            int index) const {
  RayTracing ray;
  ray.Target = target;
  // The first ray starts now and the one with index 3 three delays later. Until then its age in
  // `UpdateRay` is negative, which keeps it waiting.
  ray.StartTime = MK_PuzzleTimer::time() + Timing().RayDelay * static_cast<float>(index);
  return ray;
}

bool MK_GamePuzzleNodeItemAll::UpdateRay(RayTracing& ray) {
  const MK_GamePuzzleNode* const target = ViewOfTarget(ray);
  // A target whose node or view has gone ends the ray in whatever state it was, without a hit. The
  // cases that use `target` can therefore count on it.
  if (!target) ray.State = RayState::FINISH;
  const float age = MK_PuzzleTimer::time() - ray.StartTime;

  switch (ray.State) {
    case RayState::WAIT_TO_START:
      if (age < 0) break;
      Effects::PlayItemAllLineBoltStartEffect(Object(), PlaceOf(target) - PlaceOf(this));
      ray.State = RayState::RAYING;
      break;
    case RayState::RAYING:
      // The age runs from the planned start, not from the change of state. A call moves a ray on
      // by one state at most.
      if (age < Timing().WaitRay) break;
      if (!ray.ThunderHead) ray.ThunderHead = Effects::PlayItemAllLineBoltEffect(this, target, false);
      // A ray waits for its bolt to reach the target; one whose bolt could not be shown hits at once, or its
      // target would wait for it for ever.
      if (ray.ThunderHead && ray.ThunderHead->GetProgress() < kBoltArrived) break;
      HitTarget(ray);
      ray.State = RayState::FADING_TO_TARGET;
      break;
    case RayState::FADING_TO_TARGET:
      if (!ray.ThunderHead || ray.ThunderHead->GetProgress() >= kBoltFaded) ray.State = RayState::FINISH;
      break;
    case RayState::FINISH:
      break;
  }
  return ray.State == RayState::FINISH;
}

void MK_GamePuzzleNodeItemAll::HitTarget(RayTracing& ray) {
  const MK_PuzzleBlockInstance* const block = ray.Target->StayingBlock;
  const bool changes = ClearItem()->NeedChange() && block && block->CanAllStatusChangeKey() &&
                       ray.Target->CanAllStatusChangeKey();
  if (!changes) return Effects::PlayItemAllNodeReadyToPopEffect(ViewOfTarget(ray));

  // Read before the replacement, after which `ray.Target` is the new item and the old colour can
  // no longer be reached through it.
  const NodeValue colour = ray.Target->Value;
  Effects::PlayItemAllItemReadyToPopEffect(ViewOfTarget(ray));
  ray.Target = ClearItem()->ReplaceTargetWithChangeToItem(ray.Target);
  if (MK_GamePuzzleNode* item = ViewOfTarget(ray)) Effects::PlayItemAllItemPopEffect(item, colour);
}

void MK_GamePuzzleNodeItemAll::OnStartRealPop(const std::vector<RayTracing>& rays, Done animCompleteCB) {
  // The rays are copied, so the caller may drop its own list before the delay ends.
  FinishAfter(Timing().RayDoneDelay, std::move(animCompleteCB), [this, rays] { EndRays(rays); });
}

void MK_GamePuzzleNodeItemAll::EndRays(const std::vector<RayTracing>& rays) {
  Effects::PlayItemAllRotateEndEffect(Object(), NodeInstance->Value);
  AfterPuzzleTime(this, Timing().RayDoneEffectDelay, [this] { _rotateEffectObj.Release(); });

  const bool pops_targets = !ClearItem()->NeedChange();
  for (const RayTracing& ray : rays) {
    // Comes before the check of the target, so that the bolt of a ray that lost its target is
    // unloaded too.
    if (ray.ThunderHead) MK_GameMain::UnloadObject(ray.ThunderHead->Object());
    MK_GamePuzzleNode* const target = ViewOfTarget(ray);
    if (!target) continue;
    if (pops_targets) Effects::PlayItemAllNodePopEffect(target);
    target->RemoveAnimation();
    if (pops_targets && ray.Target->IsNormalNode()) target->DestroyItemAllReadyEff();
  }
}

void MK_GamePuzzleNodeItemAll::UnloadEffs() {
  MK_GamePuzzleNodeItem::UnloadEffs();
  _rotateEffectObj.Release();
}

void MK_GamePuzzleNodeItemAll::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // The base gets no callback, because the finish is reported by this view's own timer; passing it
  // to both could report it twice.
  MK_GamePuzzleNodeItem::DoPop(method, nullptr);
  FinishAfter(_startDropOutDelay, std::move(finishCallBack));
  PresentationObj()->SetActive(false);
}

void MK_GamePuzzleNodeItemAll::PlayCannotSwitchBounceAnimation(PuzzleDir dir) {
  if (!EffectObject) return;
  // `SetItemAllPivot` adds to the current position, so an earlier squash is brought to its end
  // first, or the shifts of quick repeated swaps could add up.
  squash_.Complete();
  SetItemAllPivot(dir);
  Squash(EffectObject, dir).OnComplete([this] { ResetEffectObject(); });
}

void MK_GamePuzzleNodeItemAll::SetItemAllPivot(PuzzleDir dir) {
  const Vec2 size = ParticleEffectRectSize * Vec2(EffectObject->LocalScale());
  // Half the size towards the swap, then skewed. For a size of 100 by 100 and a sideways swap, the
  // 50 becomes about 49 along the swap and 9 across it.
  const Vec2 shift = Rotated(MK_PuzzleDirUtility::ToVector2(dir) * size / 2.f, kBounceSkew);
  EffectObject->SetLocalPosition(EffectObject->LocalPosition() + Vec3(shift, 0));
}

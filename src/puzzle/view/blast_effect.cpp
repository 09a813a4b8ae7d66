#include "puzzle/view/blast_effect.h"

#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

float RatioOrZero(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

void MK_BlastEffect::Init(std::string_view name, Pattern pattern, EliminateType eliminateType) {
  const auto property = Eliminating().GetBlastProperty(name);
  _externalForceDis = property.forceDistance;
  _externalForceReduceRate = property.forceReduceRate;
  _pattern = pattern;
  _eliminateType = eliminateType;
}

bool MK_BlastEffect::HaveBlast() const { return std::ranges::count(HaveBlastSet, _pattern) > 0; }

BlastType MK_BlastEffect::GetBlastType(MK_PuzzleBlockInstance* block, BlastType pullBlastType) const {
  if (_eliminateType == EliminateType::Power) return BlastType::None;
  if (!block->CanAllStatuesSwitch()) return BlastType::Slight;
  return IsPullBlast() ? pullBlastType : BlastType::Normal;
}

MK_BlastEffect::Push MK_BlastEffect::PushOf(Vec2 away, bool shouldPop, BlastType blastType) const {
  const BlastTuning& tuning = Eliminating();
  if (blastType == BlastType::None) return {0, {}, tuning.BlastMaxRotation, tuning.BlastPostionCurve};

  const float cells = std::abs(away.x) + std::abs(away.y);
  const float outward = IsPullBlast() ? -1 : 1;
  float force = _externalForceDis * std::pow(_externalForceReduceRate, cells - 1);
  if (blastType == BlastType::Slight) force *= RatioOrZero(tuning.BlastUnpopPullDis, _externalForceDis);
  const float tilt = -outward * glm::sign(away.x) * RatioOrZero(force, tuning.TotalSwingDistance);

  Push push{tuning.BlastUnpopTime, Vec3(away * outward * force / cells, 0), tuning.BlastMaxRotation * tilt,
            tuning.BlastUnpopPosCurve};
  if (blastType == BlastType::Slight || !shouldPop) return push;

  push.time = tuning.TotalBlastTime;
  push.ease = tuning.BlastPostionCurve;
  if (!push.ease.IsEmpty())
    push.ease.Keys.back().value = 1 - RatioOrZero(tuning.TotalSwingDistance - force, force);
  return push;
}

void MK_BlastEffect::DoBlast(MK_PuzzleBlockInstance* block, MK_PuzzleBlockInstance* triggerBlock,
                             bool shouldPop, BlastType blastType, std::function<void()> finish) const {
  const MK_PuzzleNodeInstance* const node = block->StayingNode;
  if (block == triggerBlock || !node || !node->SceneNode) return CallIfSet(finish);

  const Vec2 away(block->Coord.x - triggerBlock->Coord.x, block->Coord.y - triggerBlock->Coord.y);
  Push push = PushOf(away, shouldPop, blastType);
  SceneObject* const object = node->SceneNode->Object();
  push.offset.z = object->LocalPosition().z;
  const Tween sequence = MK_GameMain::GameScene()->AniSeqManager()->GetAnimationSequence(
      object, MK_GameNodeAniSeqManager::SeqAniType::Blast);
  sequence.Append(Tweens::LocalMoveBy(object, push.offset, push.time).SetEase(push.ease));
  sequence.Insert(0, Tweens::RotateBy(object, push.rotation, push.time).SetEase(push.ease));

  if (shouldPop) {
    Effects::PlayHighlightEffect(node);
    sequence.Insert(0, Tweens::Scale(object, 0.f, push.time).SetEase(Eliminating().BlastScaleCurve));
    const float fade_at = std::min(Eliminating().DelayBeforeBlastFade, push.time);
    if (Image* picture = node->SceneNode->ImageForAni) {
      sequence.Insert(fade_at, Tweens::Fade(picture, 0, push.time - fade_at));
    }
  }
  // Apart from the sequence, which a fall or a swap may kill. A destroyed node that could not be locked in
  // its pop is only pushed, and leaves the board through this report alone.
  if (finish) Tweens::Delay(LevelOwner(), push.time, std::move(finish));
}

/*
 * Draws an image whose corners are pulled towards tuned factors while a twist runs. StartTwist
 * chooses the factors from the direction between two cells and starts DoTwist, which advances
 * _morphProcess; Draw turns that time into a shape. The shape outlasts the routine, until
 * StopTwist or a new twist sets the time back to 0.
 */
#include "fx/morph_image.h"

#include "engine/render/painter.h"
#include "engine/scene/registry.h"
#include "foundation/time/puzzle_clock.h"

REGISTER_COMPONENT(MK_MorphImage);

// Says on which side of the trigger the node lies: node (2, 3) with trigger (3, 2) has the smaller
// x and the larger y, which gives LeftUp.
MK_MorphImage::TwistDirection MK_MorphImage::GetDirection(FastVector2Int node, FastVector2Int trigger) {
  using enum TwistDirection;
  if (node.x == trigger.x) return node.y == trigger.y ? Center : UpDown;
  if (node.y == trigger.y) return LeftRight;
  if (node.x < trigger.x) return node.y > trigger.y ? LeftUp : LeftDown;
  return node.y > trigger.y ? RightUp : RightDown;
}

bool MK_MorphImage::StartTwist(FastVector2Int node, FastVector2Int trigger,
                               std::function<void()> completion) {
  const auto* twist = MK_SwitchConfiguration::Instance()->GetTwistProperty(GetDirection(node, trigger));
  if (twisting_ || !twist) {
    Log::Warning("start twist fail");
    return false;
  }
  _targets = {twist->leftDown, twist->rightDown, twist->rightTop, twist->leftTop};
  _morphProcess = 0;
  twisting_ = true;
  _twistCoroutine = TorvikCoroutine::Instance()->StartCoroutine(this, DoTwist(std::move(completion)));
  return true;
}

Routine MK_MorphImage::DoTwist(std::function<void()> completion) {
  const MK_SwitchConfiguration& tuning = *MK_SwitchConfiguration::Instance();
  // Both loops advance the same clock. With times of 0.1 and 0.3, the completion runs just past
  // 0.1 and the twist ends just past 0.3.
  while (_morphProcess <= tuning.TwistUnMoveTime) {
    _morphProcess += MK_PuzzleTimer::deltaTime();
    co_await NextFrame();
  }
  if (completion) completion();
  // The completion may have stopped the twist.
  while (twisting_ && _morphProcess <= tuning.TwistTotalTime) {
    _morphProcess += MK_PuzzleTimer::deltaTime();
    co_await NextFrame();
  }
  twisting_ = false;
}

void MK_MorphImage::StopTwist() {
  _morphProcess = 0;
  // Clearing the flag also ends DoTwist's second loop when the completion itself calls this.
  if (std::exchange(twisting_, false) && TorvikCoroutine::HasInstance())
    TorvikCoroutine::Instance()->StopCoroutine(_twistCoroutine);
}

void MK_MorphImage::Draw(Painter& painter) {
  constexpr float kVisibleAfter = 0.001f;
  const MK_SwitchConfiguration* tuning =
      _morphProcess < kVisibleAfter ? nullptr : MK_SwitchConfiguration::Instance();
  if (!tuning || !Picture) return Image::Draw(painter);
  const float t = tuning->TwistTotalTime > 0 ? _morphProcess / tuning->TwistTotalTime : 1;
  const Rect rect = DrawnRect();
  const auto corner = [&](int index, Vec2 share) {
    // The sign of a factor is dropped: -1.2 at t = 0.5 scales the corner's position by 1.1.
    return MeshVertex{rect.At(share) * Lerp(Vec2(1), glm::abs(_targets[index]), t), share, {}};
  };
  painter.Quad(Picture, {corner(0, {0, 0}), corner(1, {1, 0}), corner(2, {1, 1}), corner(3, {0, 1})});
}

/*
 * Plays finger gestures on a loop: a swap between two cells, clicks on a cell, a blinking pointer
 * and a drag. Init takes the hint and sets the loop going. The swap runs on stage timers with a
 * slide tween, the blink and the drag on a sequence whose completion starts the next round, and
 * the click on a looping clip. For all but the click, Init first stops a round still in progress,
 * and the closing methods stop the loop for good.
 */
#include "tutorial/forms/hint_forms.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "foundation/time/timers.h"
#include "puzzle/core/game_events.h"
#include "tutorial/script.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITutorialSwapHintForm);
REGISTER_COMPONENT(UITutorialClickHintForm);
REGISTER_COMPONENT(UITutorialBoxHintForm);
REGISTER_COMPONENT(UITutorialDecorationHintForm);
REGISTER_COMPONENT(UITutorialDressHintForm);

using OrvaneFramework::StageTimer;

namespace {

/// The hand hangs below its fingertip, by this much of the canvas at most. On the lowest rows it reaches down
/// from above instead.
bool HangsOffTheScreen(const SceneObject& finger, float tip) {
  constexpr float kHandReach = 190;
  const engine::Camera* camera = engine::Canvas::CameraOf(&finger);
  // The reach follows the parent's scale: at 0.01 it is 1.9, so a tip at -3.5 over a lower edge at
  // -5 would reach -5.4, and the hand is turned over.
  const float unit = finger.Parent() ? finger.Parent()->WorldScale().y : 1;
  return camera && tip - kHandReach * unit < camera->VisibleRect().min.y;
}

}  // namespace

void UITutorialSwapHintForm::Init(const SwapHint& hint) {
  StopCycle();
  swap_.reset();
  Finger->SetActive(false);
  std::optional<Vec3> from = TutorialAction::GetBlockPosition(hint.startIndex);
  std::optional<Vec3> to = TutorialAction::GetBlockPosition(hint.toIndex);
  // With a cell missing the hand stays hidden and `swap_` empty, which makes Restart do nothing.
  if (!from || !to) return;
  from->z = to->z = Finger->Position().z;
  // The lower of the two cells decides for the whole slide, so that the hand does not turn over on
  // its way.
  rest_scale_ = Vec3(1, HangsOffTheScreen(*Finger, std::min(from->y, to->y)) ? -1 : 1, 1);
  Finger->SetLocalScale(rest_scale_);
  swap_.emplace(*from, *to);
  interval_ = hint.intervalTime;
  MoveAnimation(*from, *to, hint.intervalTime);
}

// A move that the lesson refuses may come mid-drag, long after the touch: the hand starts again at once, and
// swells twice with the words, where the player's eyes are on the board.
void UITutorialSwapHintForm::OnCreate() {
  Listen<CellRefusedByLessonEvent>(this, [this] {
    Restart();
    if (!swap_ || !Object()->IsActiveInHierarchy()) return;
    constexpr float kSwell = 1.3f;
    constexpr float kSwellSeconds = 0.15f;
    swell_.Kill();
    // Starts from the resting size even if an earlier swell was cut short. Four yoyo loops of 0.15
    // s make two swells in 0.6 s and end at rest. A turned hand stays turned, as its -1 goes to
    // -1.3.
    Finger->SetLocalScale(rest_scale_);
    swell_ = Tweens::Scale(Finger, rest_scale_ * kSwell, kSwellSeconds)
                 .SetEase(Ease::OutQuad)
                 .SetLoops(4, LoopKind::Yoyo);
  });
}

void UITutorialSwapHintForm::OnUpdate() {
  if (engine::Input::Current().pressed) Restart();
}

void UITutorialSwapHintForm::Restart() {
  if (!swap_ || !Object()->IsActiveInHierarchy()) return;
  // Otherwise the old round's timers would hide the hand in the middle of the new slide.
  StopCycle();
  MoveAnimation(swap_->first, swap_->second, interval_);
}

void UITutorialSwapHintForm::PreOutAnim() {
  UIFormBase::PreOutAnim();
  StopCycle();
  swell_.Kill();
  // With no swap to show, a touch while the form is leaving cannot start the hand again.
  swap_.reset();
}

void UITutorialSwapHintForm::Close() {
  UIFormBase::Close();
  StopCycle();
  swell_.Kill();
  swap_.reset();
}

void UITutorialSwapHintForm::MoveAnimation(Vec3 from, Vec3 to, float interval) {
  constexpr float kSlideAt = 0.2f;
  constexpr float kSlideSeconds = 1.47f;
  constexpr float kHideAt = 2;
  Finger->SetPosition(from);
  Finger->SetActive(true);
  FingerAnim->SetAnimation("move1", false);
  // With an interval of 1 s the hand slides from 0.2 to 1.67 s, hides at 2 and starts over at 3.
  // The last timer calls this method again, which replaces the spent ids with new ones.
  timer = {
      StageTimer::Start(this, kSlideAt, [this, to] { slide_ = Tweens::Move(Finger, to, kSlideSeconds); }),
      StageTimer::Start(this, kHideAt,
                        [this] {
                          Finger->SetActive(false);
                          FingerAnim->ClearTrack();
                        }),
      StageTimer::Start(this, kHideAt + interval, [=, this] { MoveAnimation(from, to, interval); }),
  };
}

// Leaves `swell_` alone, so that a restart by touch does not cut a swell short; the closing
// methods kill it themselves.
void UITutorialSwapHintForm::StopCycle() {
  for (const int id : std::exchange(timer, {})) StageTimer::Instance()->StopTimer(id);
  slide_.Kill();
}

void UITutorialClickHintForm::Init(const ClickHint& hint) {
  const std::optional<Vec3> cell = TutorialAction::GetBlockPosition(hint.index);
  Anchor->SetActive(cell.has_value());
  if (!cell) return;
  Anchor->SetPosition(Vec2(cell->x, cell->y));
  ClickTimes = hint.clickTimes;
  FingerAnim->Object()->SetActive(true);
  // The count picks the clip: 3 clicks play "3hit".
  FingerAnim->SetAnimation(fmt::format("{}hit", ClickTimes), true);
}

void UITutorialBoxHintForm::Init(const BoxHint& hint) {
  Anchor->SetActive(true);
  Anchor->SetAnchoredPosition(hint.pos);
  Blink(hint.playTime, hint.intervalTime);
}

void UITutorialBoxHintForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  _tween.Kill();
}

void UITutorialBoxHintForm::Blink(float shown, float hidden) {
  FingerAnim->SetActive(true);
  _tween.Kill();
  // Shown for 1 s and hidden for 0.5 s, the finger starts a new round every 1.5 s. `_tween` holds
  // the current round, so killing it ends the whole chain.
  _tween = Tweens::Sequence(this)
               .AppendInterval(shown)
               .AppendCallback([this] { FingerAnim->SetActive(false); })
               .AppendInterval(hidden)
               .OnComplete([=, this] { Blink(shown, hidden); });
}

void UITutorialDragHintForm::Init(const DragHint& hint) {
  Anchor->SetActive(true);
  _tween.Kill();
  _tween = Tweens::Sequence(this)
               .Append(Tweens::LocalMove(Anchor, Vec3(hint.endPos, 0), hint.playTime).SetEase(MoveCurve))
               .AppendCallback([this] { Anchor->SetActive(false); })
               .AppendInterval(hint.intervalTime)
               .OnComplete([this, hint] {
                 // The anchor goes back while it is hidden, so that the jump is not seen, and Init
                 // shows it again. The hint is captured by copy, since the caller's may be gone by
                 // then.
                 Anchor->SetLocalPosition(hint.startPos);
                 Init(hint);
               });
}

void UITutorialDragHintForm::PreOutAnim() {
  UIFormBase::PreOutAnim();
  _tween.Kill();
}

}  // namespace Quillo::UI

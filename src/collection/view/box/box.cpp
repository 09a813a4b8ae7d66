/*
 * Runs the box while it waits and opens: it turns by itself until OnOpneBox, then plays numbered
 * steps, each followed by a timed callback, until FinishOpneBox drops the one still pending. Taps
 * and long presses are not handled here but go to the opening's manager through MainView. The band
 * places its motifs from the box's current turn.
 */
#include "collection/view/box/box.h"

#include "collection/view/box/open_box_view.h"
#include "collection/view/main_view.h"
#include "engine/base/time.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"

REGISTER_COMPONENT(BoxModel);
REGISTER_COMPONENT(BoxBase);
REGISTER_COMPONENT(BoxBand);

void BoxModel::PlaySound(const std::string& name) {
  if (name == "BallI") MK_AudioManager::PostEvent(FWEvent::UI_BallOpenI_Play);
  if (name == "BallII") MK_AudioManager::PostEvent(FWEvent::UI_BallOpenII_Play);
  if (name == "BallIII") MK_AudioManager::PostEvent(FWEvent::UI_BallOpenIII_Play);
}

void BoxModel::OnTap(int taps) {
  if (const MainView* view = MainView::Reach("A tap on the box"))
    view->OpenBox->OperateManager->HandleTap(taps);
}

void BoxModel::OnLongPress() {
  if (const MainView* view = MainView::Reach("A press on the box"))
    view->OpenBox->OperateManager->HandleLongPress();
}

void BoxBase::Init() {
  CouldAutoRoll = true;
  couldTap = true;
  ShowBall();
}

void BoxBase::RotateAxisOfSelf(SelfAxis selfAxis, float speed) {
  Vec3 angles = Object()->LocalRotation();
  float& angle = angles[static_cast<int>(selfAxis)];
  // 359.9 degrees and a step of 0.2 give 0.1, so the angle stays below a full turn however long
  // the box waits.
  angle = std::fmod(angle + speed * Time::Delta(), 360.f);
  Object()->SetLocalRotation(angles);
  Model->SetLocalRotation(-angles);
}

void BoxBase::OnOpneBox() {
  if (std::exchange(couldTap, false)) CouldAutoRoll = false;
}

void BoxBase::ShowHint(int stepIndex) {
  int step = 0;
  for (SceneObject* hint : Hints) hint->SetActive(++step == stepIndex);
}

void BoxBase::PlayBoxStepAnim(int stepIndex, std::function<void()> CallBack) {
  ShowHint(0);
  Anim->SetInteger("StepIndex", stepIndex);
  // A step without a time gets a delay of 0, so the callback still comes and the opening can go
  // on.
  const bool is_timed = stepIndex >= 1 && stepIndex <= std::ssize(AnimTime);
  if (!is_timed) Log::Error("[BoxBase] {} has no time for step {}", Object()->Name(), stepIndex);
  step_ = Tweens::Delay(this, is_timed ? AnimTime[stepIndex - 1] : 0, std::move(CallBack));
}

void BoxBase::FinishOpneBox() {
  couldTap = false;
  step_.Kill();
  ShowHint(0);
}

void BoxBase::OnUpdate() {
  if (CouldAutoRoll) RotateAxisOfSelf(SelfAxis::Y, AutoRollSpeed);
}

void BoxBand::Draw(Painter& painter) {
  if (!Picture || !Box) return;
  for (int i = 0; i < Count; ++i) {
    const float angle = glm::radians(Box->LocalRotation().y + 360.f * i / Count);
    const float facing = std::cos(angle);
    // A cosine of 0 or less is the back half. With Count 10 and no turn, motifs 0, 1, 2, 8 and 9
    // are drawn; motif 1 stands at 36 degrees, with about 0.81 of its width.
    if (facing <= 0) continue;
    const Vec2 center(Radius.x * std::sin(angle), (i % 2) * Stagger - Radius.y * facing);
    painter.Quad(Picture, Rect::Around(center, Picture->size * Vec2(facing, 1)));
  }
}

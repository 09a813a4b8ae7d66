/*
 * Runs the opening of a box as a numbered list of gestures. StartOperate takes the list from the
 * series, and RefreshStep arms the recogniser for the current step. A gesture that fits reaches
 * NextStep, which locks input, plays the box's animation for that step, moves the index on and
 * calls RefreshStep again. FinishOperate ends the loop when no step is left, or early on a skip,
 * and runs the caller's callback.
 */
#include "collection/view/box/operate_manager.h"

#include <charconv>

#include "collection/model/doll_date_manager.h"
#include "collection/view/box/box.h"
#include "engine/base/strings.h"
#include "engine/scene/registry.h"
#include "tutorial/tutorial_events.h"

REGISTER_COMPONENT(GesturesRecognizer);

namespace Tov::Box {
namespace {

using enum OperateStepType;

template <class Direction>
Direction ParseDirection(const std::string& name) {
  // Case is ignored, so "left" gives Left. A name that fits no enumerator leaves None.
  Direction direction = Direction::None;
  ForEachEnumerator<Direction>([&](auto member) {
    if (ToLower(member.name) == ToLower(name)) direction = member.value;
  });
  return direction;
}

SwipeDirection Fold(SwipeHeading heading) {
  using enum SwipeHeading;
  // Diagonals go sideways, so Up and Down need a straight swipe. Other headings become None, which
  // a FreeSwipe step still accepts.
  if (heading == Right || heading == UpperRight || heading == LowerRight) return SwipeDirection::Right;
  if (heading == Left || heading == UpperLeft || heading == LowerLeft) return SwipeDirection::Left;
  if (heading == Up) return SwipeDirection::Up;
  return heading == Down ? SwipeDirection::Down : SwipeDirection::None;
}

}  // namespace

REGISTER_COMPONENT(OperateManager);

void OperateStepBase::Init(int stepId, const std::string& stepParam) {
  Type = static_cast<OperateStepType>(stepId);
  if (!IsValid()) Log::Error("OperateStepType illegal! {0}", stepId);
  // "3" gives 3. Text that does not start with a number leaves the count at 0, which Arm raises to
  // 1.
  if (Type == FreeMultiTap)
    std::from_chars(stepParam.data(), stepParam.data() + stepParam.size(), MultiTapCount);
  if (Type == SpecificDirectionSwipe) SwipeDirection = ParseDirection<Box::SwipeDirection>(stepParam);
  if (Type == DoubleFingerMove) PinchDirection = ParseDirection<Box::PinchDirection>(stepParam);
}

// Relies on the enumerators running from 1 to 8 without a gap: 0 and 9 are refused. A kind added
// after the last one has to move this bound.
bool OperateStepBase::IsValid() const { return Type >= FreeSingleTap && Type <= DoubleFingerMove; }

bool OperateStepBase::TriggerSwipe(Box::SwipeDirection direction) const {
  return Type == FreeSwipe || (Type == SpecificDirectionSwipe && direction == SwipeDirection);
}

bool OperateStepBase::TriggerPinch(Box::PinchDirection direction) const {
  return Type == DoubleFingerMove && direction == PinchDirection;
}

void OperateManager::InitOperateManager() {
  CurStepIndex = 0;
  ClearSteps();
  LockOperate(false);
}

void OperateManager::StartOperate(BoxType boxType, int CurBoxId, BoxBase* curBox,
                                  std::function<void()> finishCallBack) {
  CurBox = curBox;
  FinishCallBack = std::move(finishCallBack);
  IsInAnim = false;
  // A series that has gone from the sheets has no steps to take: the box opens at once.
  const auto start = [this](const auto* series) {
    series ? InitOperate(series->Config->Steps, series->Config->StepsParam) : FinishOperate();
  };
  const auto* collection = Torvik::Construct::DollDateManager::Instance();
  if (boxType == BoxType::Doll) start(collection->GetSeriesInfo(CurBoxId));
  if (boxType == BoxType::Item) start(collection->GetItemSeriesInfo(CurBoxId));
}

void OperateManager::FinishOperate() {
  // Set first, because a step animation cut short by a skip may still call RefreshStep when it
  // ends, and this flag makes that call do nothing.
  isFinish = true;
  LockOperate(false);
  // The box is let go as it is read, so a further call does not finish it twice.
  if (BoxBase* box = std::exchange(CurBox, nullptr)) box->FinishOpneBox();
  ClearSteps();
  // Comes last, when input is locked and the steps are gone, because the callback brings up the
  // prize screens.
  if (FinishCallBack) FinishCallBack();
}

void OperateManager::LockOperate(bool isTutorial) {
  // Or-ed in, so the plain lock between steps cannot lift the tutorial's lock.
  IsTutorialLock |= isTutorial;
  GesturesRecognizer->Object()->SetActive(false);
}

void OperateManager::UnLockOperate(bool isTutorial) {
  // After LockOperate(true), UnLockOperate(false) leaves input off; UnLockOperate(true) clears the
  // flag and turns it on.
  if (isTutorial) IsTutorialLock = false;
  if (!IsTutorialLock) GesturesRecognizer->Object()->SetActive(true);
}

// Tests neither the kind of step nor the number of taps: Arm has switched on only the recogniser
// that fits and given it the count in RequiredTaps.
void OperateManager::HandleTap(int) {
  if (CurStep()) NextStep();
}

void OperateManager::HandleLongPress() {
  if (CurStep()) NextStep();
}

void OperateManager::HandleSwipe(SwipeDirection direction) {
  // A swipe the wrong way leaves the step waiting, with its recogniser still armed.
  if (CurStep() && CurStep()->TriggerSwipe(direction)) NextStep();
}

void OperateManager::HandlePinch(PinchDirection direction) {
  if (CurStep() && CurStep()->TriggerPinch(direction)) NextStep();
}

void OperateManager::OnSwipe(SwipeHeading heading) { HandleSwipe(Fold(heading)); }

void OperateManager::OnPinch(float delta) {
  HandlePinch(delta > 0   ? PinchDirection::Enlarge
              : delta < 0 ? PinchDirection::Shrink
                          : PinchDirection::None);
}

void OperateManager::InitOperate(const std::vector<int>& stepId, const std::vector<std::string>& stepParam) {
  // Cleared before RefreshStep, which does nothing while the flag from the last opening is set.
  isFinish = false;
  if (stepId.size() == stepParam.size()) {
    for (int i = 0; i < std::ssize(stepId); ++i) AddStep(i + 1, stepId[i], stepParam[i]);
  } else {
    Log::Error("{0} Step ID and Param length not equal! {1} : {2}", "[OperateManager]", stepId.size(),
               stepParam.size());
  }
  if (OperateSteps.empty()) return FinishOperate();
  CurStepIndex = 1;
  RefreshStep();
}

const OperateStepBase* OperateManager::CurStep() const {
  const auto found = OperateSteps.find(CurStepIndex);
  return found == OperateSteps.end() ? nullptr : &found->second;
}

void OperateManager::RefreshStep() {
  if (isFinish) return;
  // The recognisers go off before the master switch comes on, so the last step's gesture cannot
  // answer for this one. Under a tutorial lock the step is still armed, but it waits for the
  // switch.
  HideAllGesturesRecognizer();
  // After the last of two steps the index is 3, no step is found, and the opening finishes.
  const OperateStepBase* step = CurStep();
  // Without a box no step could play, so nothing would ever end the opening.
  if (!step || !CurBox) return FinishOperate();
  UnLockOperate(false);
  // Nothing is armed for a step of no known kind: the opening waits there for the skip.
  if (!step->IsValid()) return Log::Error("OperateStepType illegal! {0}", static_cast<int>(step->Type));
  Arm(*step);
  CurBox->ShowHint(CurStepIndex);
}

void OperateManager::Arm(const OperateStepBase& step) {
  const ::GesturesRecognizer& all = *GesturesRecognizer;
  // Tap stands for the three tap kinds; the tests below replace it for the others.
  GestureRecognizer* armed = all.Tap;
  if (step.Type == FreeSwipe || step.Type == SpecificDirectionSwipe) armed = all.Swipe;
  if (step.Type == FreeLongPress || step.Type == ModelLongPress) armed = all.LongPress;
  if (step.Type == DoubleFingerMove) armed = all.Pinch;
  // A count that did not parse asks for a single tap.
  all.Tap->RequiredTaps = step.Type == FreeMultiTap ? std::max(1, step.MultiTapCount) : 1;
  // Swipes and pinches report where the scene says.
  if (armed == all.Tap || armed == all.LongPress)
    armed->MessageTarget =
        step.Type == ModelSingleTap || step.Type == ModelLongPress ? nullptr : all.Object();
  armed->Object()->SetActive(true);
}

void OperateManager::NextStep() {
  Raise(GameTutorialBoxOpreateEvent());
  LockOperate(false);
  // IsInAnim is set as it is tested, so a second gesture during the animation is dropped.
  if (!CurBox || std::exchange(IsInAnim, true)) return;
  CurBox->PlayBoxStepAnim(CurStepIndex, [this] {
    // The index moves on only when the animation ends, so a step's hint and its animation use the
    // same number.
    ++CurStepIndex;
    RefreshStep();
    IsInAnim = false;
  });
}

void OperateManager::ClearSteps() {
  OperateSteps.clear();
  IsInAnim = false;
}

void OperateManager::HideAllGesturesRecognizer() {
  // `true` takes in inactive objects, which matters because the master switch above them is off
  // after a step has played.
  for (auto* recognizer : GesturesRecognizer->Object()->GetComponentsInChildren<GestureRecognizer>(true)) {
    recognizer->Object()->SetActive(false);
  }
}

}  // namespace Tov::Box

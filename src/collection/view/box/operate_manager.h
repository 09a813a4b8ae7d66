#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "collection/model/box_type.h"
#include "engine/input/gestures.h"

class BoxBase;

/// The recognisers of a view, each on an object of its own. Its object is their master switch.
class GesturesRecognizer : public Component {
 public:
  Ref<SwipeRecognizer> Swipe;
  Ref<TapRecognizer> Tap;
  Ref<PinchRecognizer> Pinch;
  Ref<LongPressRecognizer> LongPress;
  Ref<ScreenRaycaster> Raycaster;

  REFLECT(GesturesRecognizer, (), Swipe, Tap, Pinch, LongPress, Raycaster)
};

namespace Tov::Box {

/// The numbers are those of the series sheets. "Free" is anywhere on the screen, "Model" on the box.
enum class OperateStepType {
  FreeSingleTap = 1,
  FreeMultiTap,
  ModelSingleTap,
  FreeSwipe,
  SpecificDirectionSwipe,
  FreeLongPress,
  ModelLongPress,
  DoubleFingerMove,
};

enum class SwipeDirection { None, Up, Down, Left, Right };
REFLECT_ENUM(SwipeDirection, None, Up, Down, Left, Right)
enum class PinchDirection { None, Enlarge, Shrink };
REFLECT_ENUM(PinchDirection, None, Enlarge, Shrink)

/// One gesture of an opening.
struct OperateStepBase {
  void Init(int stepId, const std::string& stepParam);
  /// False for a number that names no kind of step.
  bool IsValid() const;
  bool TriggerSwipe(Box::SwipeDirection direction) const;
  bool TriggerPinch(Box::PinchDirection direction) const;

  OperateStepType Type{};
  int MultiTapCount = 0;
  Box::SwipeDirection SwipeDirection = Box::SwipeDirection::None;
  Box::PinchDirection PinchDirection = Box::PinchDirection::None;
};

/// Leads the player through the gestures that open a box, with one recogniser armed at a time.
class OperateManager : public Component, public GestureHandler {
 public:
  void InitOperateManager();
  /// The empty box starts nothing, and never calls back.
  void StartOperate(BoxType boxType, int CurBoxId, BoxBase* curBox, std::function<void()> finishCallBack);
  /// Steps count from 1, in list order. Lists of unequal length, or no steps, finish at once.
  void InitOperate(const std::vector<int>& stepId, const std::vector<std::string>& stepParam);
  /// After the last step, or to skip the rest.
  void FinishOperate();

  /// The tutorial's lock holds until the tutorial lifts it.
  void LockOperate(bool isTutorial);
  void UnLockOperate(bool isTutorial);

  void HandleTap(int tapCount);
  void HandleLongPress();
  void HandleSwipe(SwipeDirection direction);
  void HandlePinch(PinchDirection direction);

  void OnTap(int taps) override { HandleTap(taps); }
  void OnLongPress() override { HandleLongPress(); }
  /// Diagonals count as left or right.
  void OnSwipe(SwipeHeading heading) override;
  void OnPinch(float delta) override;

  Ref<::GesturesRecognizer> GesturesRecognizer;
  /// From 1.
  int CurStepIndex = 0;
  bool IsTutorialLock = false;

  REFLECT(OperateManager, (), GesturesRecognizer)

 private:
  void AddStep(int index, int stepId, const std::string& stepParam) {
    OperateSteps[index].Init(stepId, stepParam);
  }
  const OperateStepBase* CurStep() const;
  void RefreshStep();
  void Arm(const OperateStepBase& step);
  void NextStep();
  void ClearSteps();
  void HideAllGesturesRecognizer();

  std::map<int, OperateStepBase> OperateSteps;
  Ref<BoxBase> CurBox;
  std::function<void()> FinishCallBack;
  bool IsInAnim = false;
  bool isFinish = false;
};

}  // namespace Tov::Box

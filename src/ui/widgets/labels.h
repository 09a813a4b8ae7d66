#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/prelude.h"

/// A number that counts up to its target, and jumps down to it.
class GrowingNumber : public Component {
 public:
  /// Aims that far beyond the number now shown.
  void Add(int amount);
  void AddTo(int target);
  /// Does not refresh the label.
  void Set(int value) { mCurrent = mLast = mTarget = value; }
  int GetCurrent() const { return mCurrent; }
  /// The number of the frame before.
  int GetLast() const { return mLast; }
  bool IsGrowing() const { return mTarget != mCurrent; }

  void OnUpdate() override;

  /// It counts faster than `NumberAddInSecond` rather than take more seconds than this.
  float MaxTime = 1;
  float NumberAddInSecond = 100;
  Ref<Text> NumberText;

  REFLECT(GrowingNumber, (), MaxTime, NumberAddInSecond, NumberText)

 private:
  int mTarget = 0;
  int mCurrent = 0;
  int mLast = 0;
  float mCurrentSpeed = 0;
};

/// Shows a slider's value in the label on its object.
class MK_SliderValueGetter : public Component {
 public:
  void Refresh();

  void OnStart() override { Refresh(); }

  Ref<Slider> TargetSlider;
  bool IsFloor = false;

  REFLECT(MK_SliderValueGetter, (), TargetSlider, IsFloor)

 private:
  void ShowValue(float value);

  Ref<Text> _text;
};

namespace Quillo::UI {

/// Draws each character as the sprite of that name.
class SpriteText : public Component {
 public:
  /// The sprite tags, not the value that was set.
  std::string text() const;
  void SetText(std::string_view value);

  void OnCreate() override;

  /// None means the one on its own object.
  Ref<engine::Text> Text;
  std::string Temp = R"(<sprite name="{0}">)";

  REFLECT(SpriteText, (), Text, Temp)
};

}  // namespace Quillo::UI

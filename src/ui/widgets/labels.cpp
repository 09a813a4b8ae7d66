/*
 * Writes changing values into text labels. GrowingNumber moves toward its target in each update,
 * while the slider label waits for the slider's change event and SpriteText changes only when set.
 */
#include "ui/widgets/labels.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "ui/ui_utility.h"

REGISTER_COMPONENT(GrowingNumber);
REGISTER_COMPONENT(MK_SliderValueGetter);

void GrowingNumber::Add(int amount) {
  if (amount == 0) return;
  mTarget = mCurrent + amount;
  mCurrentSpeed = 0;
}

void GrowingNumber::AddTo(int target) {
  if (std::exchange(mTarget, target) != target) mCurrentSpeed = 0;
}

void GrowingNumber::OnUpdate() {
  // Set before the early return, so that GetLast catches up one frame after the counting ends.
  mLast = mCurrent;
  if (!IsGrowing()) return;
  // Zero asks for a new speed: a gap of 500 with the defaults gives 500 a second, not 100.
  if (mCurrentSpeed == 0)
    mCurrentSpeed = std::max(NumberAddInSecond, (mTarget - mCurrent) / std::max(MaxTime, Time::kStep));
  // Adds at least 1, so short frames still make progress. A target below the current number is
  // reached at once through the min.
  mCurrent = std::min(mTarget, mCurrent + std::max(1, static_cast<int>(mCurrentSpeed * Time::Delta())));
  if (NumberText) UIUtility::SetText(Object(), mCurrent);
}

void MK_SliderValueGetter::Refresh() {
  if (!TargetSlider) return;
  _text = GetComponent<Text>();
  // Keeps a repeated Refresh from subscribing twice.
  TargetSlider->OnChange.Remove(this);
  TargetSlider->OnChange.Add(this, [this](float value) { ShowValue(value); });
  ShowValue(TargetSlider->Value);
}

void MK_SliderValueGetter::ShowValue(float value) {
  if (_text) _text->Value = IsFloor ? std::to_string(static_cast<int>(value)) : fmt::format("{:.2f}", value);
}

namespace Quillo::UI {

REGISTER_COMPONENT(SpriteText);

std::string SpriteText::text() const {
  if (Text) return Text->Value;
  Log::Error("[SpriteText]Text is null!");
  return {};
}

void SpriteText::SetText(std::string_view value) {
  if (!Text) return;
  Text->Value.clear();
  for (const char c : value) Text->Value += fmt::format(fmt::runtime(Temp), c);
}

void SpriteText::OnCreate() {
  if (!Text) Text = GetComponent<engine::Text>();
}

}  // namespace Quillo::UI

/*
 * Adds each frame's typed text to `Value` while focused and shows it through `Label`, where the
 * bar at the end is not part of `Value`.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 continuation bytes go first, then the lead byte: of C3 A9 the loop drops A9 and the last
// line C3.
void EraseLastLetter(std::string& text) {
  while (!text.empty() && (text.back() & 0xc0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::OnPointerClick(const PointerEvent&) { focused_ = IsInteractable(); }

void InputField::OnDisable() {
  Button::OnDisable();
  focused_ = false;
}

void InputField::OnUpdate() {
  const InputFrame& input = Input::Current();
  if (focused_) {
    const std::string before = Value;
    Value += input.typed;
    if (Input::WasKeyPressed(Key::Backspace)) EraseLastLetter(Value);
    // Checked after the typing, so text that arrives in the same frame as Enter still counts.
    focused_ = !input.pressed && !Input::WasKeyPressed(Key::Enter);
    if (Value != before) OnChange.Emit(Value);
  }
  if (Label) Label->Value = focused_ ? Value + "|" : Value;
}

}  // namespace engine

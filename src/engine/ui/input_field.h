#pragma once

#include <string>

#include "engine/ui/button.h"

namespace engine {

class Text;

/// One line of text to type. A click gives it the keyboard; Enter or a press elsewhere takes it away.
class InputField : public Button {
 public:
  void OnPointerClick(const PointerEvent& event) override;
  void OnUpdate() override;
  void OnDisable() override;

  std::string Value;
  Ref<Text> Label;
  Signal<std::string> OnChange;

  REFLECT(InputField, (Button), Value, Label, OnChange)

 private:
  bool focused_ = false;
};

}  // namespace engine

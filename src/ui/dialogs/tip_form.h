#pragma once

#include <string_view>

#include "data/text/text_localization.h"
#include "engine/anim/tween.h"
#include "ui/form.h"

namespace Quillo::UI {

/// A line of text that goes away by itself.
class UITipForm : public UIFormBase {
 public:
  void SetWarning(std::string_view content) { Content->SetText(content); }

  /// Whenever it comes into view, it has its full time.
  void OnEnable() override;
  void OnDisable() override { timer_.Kill(); }

  Ref<UITextLocalization> Content;
  /// In seconds.
  float ShowTime = 2;

  REFLECT(UITipForm, (UIFormBase), Content, ShowTime)

 private:
  Tween timer_;
};

}  // namespace Quillo::UI

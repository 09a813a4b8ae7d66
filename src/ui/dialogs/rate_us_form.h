#pragma once

#include "ui/form.h"

namespace Quillo::UI {

/// Asks the player for a rating, or else for a word to support.
class UIRateUsForm : public UIFormBase {
 public:
  void SetRateUsSource(RateUsSource source) { Source = source; }

  void OnRateUsBtn();
  void OnContactUsButton();
  void OnCloseBtn() override;
  void OnMaskBtn();

  void OnStart() override;

  RateUsSource Source = RateUsSource::ComeBackMainFromLevel;

  REFLECT(UIRateUsForm, (UIFormBase), OnRateUsBtn, OnContactUsButton)

 private:
  void Report(RateUsButton button) const;
};

}  // namespace Quillo::UI

#pragma once

#include "ui/form.h"

namespace Quillo::UI {

/// Asks whether to fetch a doll back from the house that it stands in.
class UIDecorationTipForm : public UIFormBase {
 public:
  void Init(int dollId) { DollId = dollId; }
  void OnOKBtn();
  void OnCancelBtn() { Close(); }

  int DollId = 0;

  REFLECT(UIDecorationTipForm, (UIFormBase), OnOKBtn, OnCancelBtn)
};

}  // namespace Quillo::UI

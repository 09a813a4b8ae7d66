#pragma once

#include "ui/form.h"

namespace Quillo::UI {

/// Tells a member that the week's free doll box, or item box, is waiting.
class UIFreeBoxTipForm : public UIFormBase {
 public:
  void ShowRazidazeBox() { ShowVersion(true); }
  void ShowItemBox() { ShowVersion(false); }

  /// The item box's tip follows, if it is due too.
  void OnRazidazeBoxLaterButton();
  void OnItemBoxLaterButton() { OnCloseBtn(); }
  void OnRazidazeBoxGoButton();
  void OnItemBoxGoButton() { OnRazidazeBoxGoButton(); }

  void PostOutAnim() override;

  Ref<SceneObject> RazidazeBox;
  Ref<SceneObject> ItemBox;
  Ref<Button> CloseBtn;

  REFLECT(UIFreeBoxTipForm, (UIFormBase), RazidazeBox, ItemBox, CloseBtn, OnRazidazeBoxLaterButton,
          OnItemBoxLaterButton, OnRazidazeBoxGoButton, OnItemBoxGoButton)

 private:
  void ShowVersion(bool for_dolls);

  bool isCheckFreeItemBoxTip = false;
  bool isEnterOpenBoxFrom = false;
};

}  // namespace Quillo::UI

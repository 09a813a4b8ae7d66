#pragma once

#include <string>

#include "collection/model/collection_types.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/time/time_utility.h"

namespace Quillo::UI {

/// A tab of the box screen.
class UIOpenBoxButtonCell : public Component {
 public:
  void Set(bool isOn);

  Ref<Button> Btn;
  Ref<SceneObject> Normal;
  Ref<SceneObject> Check;
  bool state = false;

  REFLECT(UIOpenBoxButtonCell, (), Btn, Normal, Check)
};

enum class BottomButtons { OpenButton, GoToButton, BuyButton, FreeButton, CountDownButton, SoldOutButton };

/// The one button under the box. It also counts down to a weekly free box.
class UIOpenBoxBottomButtons : public Component {
 public:
  /// `freeButtonType` says which box a count-down is for.
  void ShowButton(BottomButtons button, OpenBoxItemType freeButtonType = OpenBoxItemType::None);
  void HideAllButton();
  void SetPrice(int price) { PriceText->Value = std::to_string(price); }
  /// Whole days, and on the last day the time.
  static std::string FormatCountDown(TimeSpan remaining);

  void OnUpdate() override;

  Ref<SceneObject> OpenButton;
  Ref<SceneObject> GoToShopButton;
  Ref<SceneObject> BuyButton;
  Ref<SceneObject> FreeButton;
  Ref<SceneObject> CountDownButton;
  Ref<SceneObject> SoldOutButton;
  Ref<Text> PriceText;
  Ref<Text> CountDownText;
  OpenBoxItemType FreeButtonType = OpenBoxItemType::None;

  REFLECT(UIOpenBoxBottomButtons, (), OpenButton, GoToShopButton, BuyButton, FreeButton, CountDownButton,
          SoldOutButton, PriceText, CountDownText)

 private:
  /// In the order of `BottomButtons`.
  std::vector<SceneObject*> Buttons() const;
};

/// Beside that button: the tickets held, or how much of the month's allowance is used.
class UIOpenBoxBottomText : public Component {
 public:
  void ShowHaveText(int count);
  void ShowRemain(int count, int total);
  void HideText() { Anim->SetBool("IsIn", false); }
  void ShowMonthlyTip() { MonthlyTip->SetActive(true); }
  void HideMonthlyTip() { MonthlyTip->SetActive(false); }
  void OnMonthlyResetTipButton() {
    MonthlyResetTipAnim->SetBool("IsIn", !MonthlyResetTipAnim->GetBool("IsIn"));
  }

  Ref<Animator> Anim;
  Ref<Animator> MonthlyResetTipAnim;
  Ref<Text> HaveText;
  Ref<SceneObject> Remain;
  Ref<Text> RemainCountText;
  Ref<SceneObject> MonthlyTip;

  REFLECT(UIOpenBoxBottomText, (), Anim, MonthlyResetTipAnim, HaveText, Remain, RemainCountText, MonthlyTip,
          OnMonthlyResetTipButton)
};

}  // namespace Quillo::UI

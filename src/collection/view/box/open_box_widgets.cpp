/*
 * Switches the small parts of the box screen: the tabs, the single button under the box and the
 * text beside it. Callers decide what is shown, and the count-down alone acts by itself, reading
 * the time left on each update and raising an event when it has run out.
 */
#include "collection/view/box/open_box_widgets.h"

#include "collection/view/events.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIOpenBoxButtonCell);
REGISTER_COMPONENT(UIOpenBoxBottomButtons);
REGISTER_COMPONENT(UIOpenBoxBottomText);

void UIOpenBoxButtonCell::Set(bool isOn) {
  state = isOn;
  Check->SetActive(isOn);
  Normal->SetActive(!isOn);
}

void UIOpenBoxBottomButtons::ShowButton(BottomButtons button, OpenBoxItemType freeButtonType) {
  int index = 0;
  // An object's place in Buttons() is matched with the enum's number: BuyButton is 2, so the third
  // object goes on and the others off.
  for (SceneObject* each : Buttons()) each->SetActive(index++ == static_cast<int>(button));
  FreeButtonType = button == BottomButtons::CountDownButton ? freeButtonType : OpenBoxItemType::None;
}

void UIOpenBoxBottomButtons::HideAllButton() {
  for (SceneObject* each : Buttons()) each->SetActive(false);
}

std::string UIOpenBoxBottomButtons::FormatCountDown(TimeSpan remaining) {
  // Rounded down: 1 day 23 hours reads "1 Day", and 5 hours 3 minutes reads "05:03:00".
  const auto days = std::chrono::floor<std::chrono::days>(remaining).count();
  if (days > 0) return std::to_string(days) + (days == 1 ? " Day" : " Days");
  const std::chrono::hh_mm_ss time(remaining);
  return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(),
                     time.seconds().count());
}

void UIOpenBoxBottomButtons::OnUpdate() {
  if (!CountDownButton->IsActiveSelf()) return;
  const auto* user = Torvik::Construct::MK_UserInfoManager::Instance();
  const bool for_doll = FreeButtonType == OpenBoxItemType::WeeklyFreeDollPackage;
  const TimeSpan remaining = for_doll ? user->GetFreeDollBoxUnlockTime() : user->GetFreeItemBoxUnlockTime();
  // Exactly zero still shows 00:00:00. Below zero the event is raised again on each update until
  // the count-down button is hidden.
  if (remaining < TimeSpan::zero()) return Raise(OpenBoxCountDownOverEvent());
  CountDownText->Value = FormatCountDown(remaining);
}

std::vector<SceneObject*> UIOpenBoxBottomButtons::Buttons() const {
  // This order and that of BottomButtons must change together, or ShowButton lights the wrong
  // object.
  return {OpenButton, GoToShopButton, BuyButton, FreeButton, CountDownButton, SoldOutButton};
}

void UIOpenBoxBottomText::ShowHaveText(int count) {
  HaveText->Object()->SetActive(true);
  Remain->SetActive(false);
  HaveText->Value = "Having: " + std::to_string(count);
  Anim->SetBool("IsIn", true);
}

void UIOpenBoxBottomText::ShowRemain(int count, int total) {
  HaveText->Object()->SetActive(false);
  Remain->SetActive(true);
  RemainCountText->Value = fmt::format("{0}/{1}", count, total);
  Anim->SetBool("IsIn", true);
  // The reset tip starts open, and OnMonthlyResetTipButton toggles it from there.
  MonthlyResetTipAnim->SetBool("IsIn", true);
}

}  // namespace Quillo::UI

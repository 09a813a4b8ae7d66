/*
 * Shows one of two tips, whose buttons at most set a flag and close the form; PostOutAnim acts on
 * the flag once the form has gone. ShowVersion clears both flags, so a choice from an earlier
 * showing does not carry over.
 */
#include "collection/view/box/free_box_tip_form.h"

#include "collection/view/events.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

void OfferItemBox() {
  auto* user = Torvik::Construct::MK_UserInfoManager::Instance();
  if (!user->HasFreeItemBox() || !user->IsFreeItemBoxUnlock() || !user->CouldPopFreeItemBoxTip()) return;
  auto* tip = OpenForm<UIFreeBoxTipForm>("UIFreeBoxTipForm");
  if (!tip) return;
  tip->ShowItemBox();
  tip->Show();
  // Noted only once the tip is up, so a form that fails to open leaves it due.
  user->SetPopFreeItemBoxTipTime();
}

}  // namespace

REGISTER_COMPONENT(UIFreeBoxTipForm);

void UIFreeBoxTipForm::OnRazidazeBoxLaterButton() {
  isCheckFreeItemBoxTip = true;
  OnCloseBtn();
}

void UIFreeBoxTipForm::OnRazidazeBoxGoButton() {
  isEnterOpenBoxFrom = true;
  OnCloseBtn();
}

void UIFreeBoxTipForm::PostOutAnim() {
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  if (covered) return;
  if (isCheckFreeItemBoxTip) OfferItemBox();
  if (!isEnterOpenBoxFrom) return;
  Raise(ShowOpenBoxEvent());
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  // UIOpenBoxForm hears this only while it is enabled, so it comes after ShowOpenBoxEvent.
  Raise(ChangeOpenBoxFormStateEvent(OpenBoxFormState::Purchased));
}

void UIFreeBoxTipForm::ShowVersion(bool for_dolls) {
  isCheckFreeItemBoxTip = false;
  isEnterOpenBoxFrom = false;
  RazidazeBox->SetActive(for_dolls);
  ItemBox->SetActive(!for_dolls);
  for (Button* later : {CloseBtn.Get(), MaskButton.Get()}) {
    // The form may have shown its other version before, whose handler must not stay.
    later->OnClick.Clear();
    later->OnClick.Add(
        this, [this, for_dolls] { for_dolls ? OnRazidazeBoxLaterButton() : OnItemBoxLaterButton(); });
  }
}

}  // namespace Quillo::UI

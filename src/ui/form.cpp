/*
 * Takes a form through showing, being covered, coming back and closing. `Close` and `Cover` both
 * end in `Leave`, which blocks touches and plays the out animation; `PostOutAnim` then reports to
 * the manager, and `isCover` decides whether as covered or as closed. Where no animator can run,
 * the same steps are called directly.
 */
#include "ui/form.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "foundation/component_ex.h"
#include "fx/audio.h"
#include "ui/common_functions.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIFormBase);

void UIFormBase::OnStart() {
  Anim = GetComponent<Animator>();
  if (Anim)
    Anim->OnStateExit.Add(Owner::UntilDestroyed(this),
                          [this](const std::string& state) { OnStateLeft(state); });
  if (MaskButton) MaskButton->OnClick.Add(Owner::UntilDestroyed(this), [this] { Close(); });
  const std::vector<Button*> buttons = Object()->GetComponentsInChildren<Button>();
  AllButtons.assign(buttons.begin(), buttons.end());
}

void UIFormBase::Show() {
  UIManager::Instance()->ShowUIForm(this);
  EnableAllButtons();
}

void UIFormBase::Close() {
  DisableAllButtons();
  // Reset before `Leave`, so that closing a form in the middle of being covered ends in
  // `CloseUIForm` and not in `CoverDown`.
  isCover = false;
  const bool is_gone = State == UIFormAState::Close && UIManager::Instance()->NextPopForm() != this;
  // A closed form with an animator stops here unless the manager has it as the next pop form. One
  // without an animator goes on and reports to the manager again.
  if (Anim && is_gone) return;
  Leave();
}

void UIFormBase::OnCloseBtn() {
  CommonFunctions::ButtonCloseSound();
  Close();
}

void UIFormBase::PreInAnim() { MK_AudioManager::PostEvent(FWEvent::UI_panelIn_Play); }

void UIFormBase::PostInAnim() { EnableAllButtons(); }

void UIFormBase::PreOutAnim() {
  // `Close` has already done this, but `Cover` has not.
  DisableAllButtons();
  MK_AudioManager::PostEvent(FWEvent::UI_panelOut_Play);
}

void UIFormBase::PostOutAnim() {
  // Dropped first, so that the animator's later exit from the out state does not end the form a
  // second time through `OnStateLeft`.
  leaving_ = false;
  if (isCover) {
    UIManager::Instance()->CoverDown();
  } else {
    UIManager::Instance()->CloseUIForm(this);
  }
}

void UIFormBase::Cover() {
  // One that is closing makes way just as well, and must not come back.
  if (Anim && Anim->IsIn(Out_Anim)) return;
  // Set before `Leave`, which may call `PostOutAnim` at once.
  isCover = true;
  Leave();
}

void UIFormBase::Refocus() {
  isCover = false;
  // The animation's own events bring the sound and the buttons; without an animator both are done
  // by hand below.
  if (Anim) return Anim->Play(In_Anim);
  EnableAllButtons();
  PreInAnim();
}

void UIFormBase::DisableAllButtons() { SetButtonsInteractable(false); }

void UIFormBase::EnableAllButtons() { SetButtonsInteractable(true); }

void UIFormBase::Leave() {
  leaving_ = true;
  SetTouchable(false);
  // A hidden form's animator does not run, so its event would never come.
  if (Anim && Object()->IsActiveInHierarchy()) {
    Anim->Play(Out_Anim);
  } else {
    PostOutAnim();
  }
}

void UIFormBase::OnStateLeft(const std::string& state) {
  // After a normal end `leaving_` is already false, so this acts only when the out state is left
  // before its closing event.
  if (leaving_ && state == Out_Anim) PostOutAnim();
}

void UIFormBase::SetTouchable(bool touchable) {
  // Only blocking adds a canvas group. A form without one was never blocked, so there is nothing
  // to undo.
  if (auto* group = touchable ? GetComponent<CanvasGroup>() : GetOrAddComponent<CanvasGroup>(Object()))
    group->Interactable = touchable;
}

void UIFormBase::SetButtonsInteractable(bool interactable) {
  for (Button* button : AllButtons) {
    // A button may have been destroyed since the list was made.
    if (button) button->Interactable = interactable;
  }
}

}  // namespace Quillo::UI

/*
 * Opens, replaces and updates the tutorial's forms, keeping the last of each kind in a static
 * reference that all callers share. The public opening methods only pair a reference with its
 * template's name and settings; Open does the work for them. IsAnyShowing reads the same
 * references, so a form opened by other means is not counted.
 */
#include "tutorial/forms/tutorial_forms.h"

#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

// A form can still be in the Open state while its leaving animation plays, so that is checked as
// well. A form without an animator is judged by its state alone, and a null one is not showing.
bool IsShowing(const UIFormBase* form) {
  return form && form->State == UIFormAState::Open && !(form->Anim && form->Anim->IsIn(form->Out_Anim));
}

}  // namespace

// The list is written out by hand: a kind added to the class counts only once it is added here
// too.
bool TutorialForms::IsAnyShowing() {
  const UIFormBase* const kinds[] = {TutorialTipsForm.Get(),
                                     TutorialInvisibleMaskForm.Get(),
                                     TutorialHighlightInspectorForm.Get(),
                                     TutorialHighlightInspectorButtonForm.Get(),
                                     TutorialHighlightUIForm.Get(),
                                     TutorialSwapHintForm.Get(),
                                     TutorialClickHintForm.Get(),
                                     TutorialBoxHintForm.Get(),
                                     TutorialDecorationHintForm.Get(),
                                     TutorialDressHintForm.Get()};
  return std::ranges::any_of(kinds, IsShowing);
}

// Closes the old form before it asks for the new one, and sets the new one up before showing it,
// so that it does not appear with earlier content.
template <class Form, class... Setting>
void TutorialForms::Open(Ref<Form>& kind, std::string_view name, Setting&&... setting) {
  Close(kind);
  kind = OpenForm<Form>(name, UIGroupType::Mask);
  // The kind then stays empty and the settings are dropped, so a callback among them is never
  // called.
  if (!kind) return;
  kind->Init(std::forward<Setting>(setting)...);
  kind->Show();
}

void TutorialForms::UpdateTutorialTipsForm(const TutorialTip& tip) {
  // A dialog that closed itself keeps the words, and shows them only if the script opens it again.
  if (!TutorialTipsForm) return OpenTutorialTipsForm(tip);
  // The dialog keeps the OK callback it was opened with. One opened by the line above has none,
  // and its button only closes it.
  TutorialTipsForm->OnUpdateTutorialTipsForm(tip);
}

void TutorialForms::OpenTutorialTipsForm(const TutorialTip& tip, Callback onOk) {
  Open(TutorialTipsForm, "Tutorial/UITutorialTipsForm", tip, std::move(onOk));
}

void TutorialForms::OpenTutorialInvisibleMaskForm() {
  Open(TutorialInvisibleMaskForm, "Tutorial/UITutorialInvisibleMaskForm");
}

void TutorialForms::OpenTutorialHighlightInspectorForm(const HudHighlight& highlight) {
  Open(TutorialHighlightInspectorForm, "Tutorial/UITutorialHighlightInspectorForm", highlight);
}

void TutorialForms::OpenTutorialHighlightInspectorButtonForm(const HudHighlight& highlight,
                                                             Callback onClick) {
  Open(TutorialHighlightInspectorButtonForm, "Tutorial/UITutorialHighlightInspectorButtonForm", highlight,
       std::move(onClick));
}

void TutorialForms::OpenTutorialHighlightUIForm(const ButtonHighlight& highlight, Callback onClick) {
  Open(TutorialHighlightUIForm, "Tutorial/UITutorialHighlightUIForm", highlight, std::move(onClick));
}

// The form opens, and counts as showing, even if a cell of the hint is not found and its hand
// stays hidden.
void TutorialForms::OpenTutorialSwapHintForm(const SwapHint& hint) {
  Open(TutorialSwapHintForm, "Tutorial/UITutorialSwapHintForm", hint);
}

void TutorialForms::OpenTutorialClickHintForm(const ClickHint& hint) {
  Open(TutorialClickHintForm, "Tutorial/UITutorialClickHintForm", hint);
}

void TutorialForms::OpenTutorialBoxHintForm(const BoxHint& hint) {
  Open(TutorialBoxHintForm, "Tutorial/UITutorialBoxHintForm", hint);
}

void TutorialForms::OpenTutorialDecorationHintForm(const DragHint& hint) {
  Open(TutorialDecorationHintForm, "Tutorial/UITutorialDecorationHintForm", hint);
}

// Takes the same hint as the decoration form but has its own reference, so neither replaces the
// other.
void TutorialForms::OpenTutorialDressHintForm(const DragHint& hint) {
  Open(TutorialDressHintForm, "Tutorial/UITutorialDressHintForm", hint);
}

}  // namespace Quillo::UI

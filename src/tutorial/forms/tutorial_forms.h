#pragma once

#include <functional>

#include "tutorial/forms/highlight_forms.h"
#include "tutorial/forms/hint_forms.h"
#include "tutorial/forms/tips_form.h"

namespace Quillo::UI {

/// The form manager's operations for the tutorial. It keeps one form of each kind, in the Mask group: opening
/// one replaces the last of its kind, and closing a kind that is not open does nothing.
class TutorialForms {
 public:
  using Callback = std::function<void()>;

  static void OpenTutorialTipsForm(const TutorialTip& tip, Callback onOk = {});
  /// Hands the words to the last dialog, even one that has closed; opens one when there is none.
  static void UpdateTutorialTipsForm(const TutorialTip& tip);
  /// A lesson shows something: its words, a highlight, a hint or a mask.
  static bool IsAnyShowing();
  static void OpenTutorialInvisibleMaskForm();
  static void OpenTutorialHighlightInspectorForm(const HudHighlight& highlight);
  static void OpenTutorialHighlightInspectorButtonForm(const HudHighlight& highlight, Callback onClick);
  static void OpenTutorialHighlightUIForm(const ButtonHighlight& highlight, Callback onClick);
  static void OpenTutorialSwapHintForm(const SwapHint& hint);
  static void OpenTutorialClickHintForm(const ClickHint& hint);
  static void OpenTutorialBoxHintForm(const BoxHint& hint);
  static void OpenTutorialDecorationHintForm(const DragHint& hint);
  static void OpenTutorialDressHintForm(const DragHint& hint);

  static void CloseTutorialTipsForm() { Close(TutorialTipsForm); }
  static void CloseTutorialInvisibleMaskForm() { Close(TutorialInvisibleMaskForm); }
  static void CloseTutorialHighlightInspectorForm() { Close(TutorialHighlightInspectorForm); }
  static void CloseTutorialHighlightInspectorButtonForm() { Close(TutorialHighlightInspectorButtonForm); }
  static void CloseTutorialHighlightUIForm() { Close(TutorialHighlightUIForm); }
  static void CloseTutorialSwapHintForm() { Close(TutorialSwapHintForm); }
  static void CloseTutorialClickHintForm() { Close(TutorialClickHintForm); }
  static void CloseTutorialBoxHintForm() { Close(TutorialBoxHintForm); }
  static void CloseTutorialDecorationHintForm() { Close(TutorialDecorationHintForm); }
  static void CloseTutorialDressHintForm() { Close(TutorialDressHintForm); }

 private:
  /// Also one that has closed itself since: closing it again changes nothing. The kind holds none afterwards.
  template <class Form>
  static void Close(Ref<Form>& kind) {
    if (Form* form = kind.Get()) form->Close();
    kind = nullptr;
  }
  template <class Form, class... Setting>
  static void Open(Ref<Form>& kind, std::string_view name, Setting&&... setting);

  // The last of each kind. It may have closed itself since, and the cache may have destroyed it.
  static inline Ref<UITutorialTipsForm> TutorialTipsForm;
  static inline Ref<UITutorialInvisibleMaskForm> TutorialInvisibleMaskForm;
  static inline Ref<UITutorialHighlightInspectorForm> TutorialHighlightInspectorForm;
  static inline Ref<UITutorialHighlightInspectorButtonForm> TutorialHighlightInspectorButtonForm;
  static inline Ref<UITutorialHighlightUIForm> TutorialHighlightUIForm;
  static inline Ref<UITutorialSwapHintForm> TutorialSwapHintForm;
  static inline Ref<UITutorialClickHintForm> TutorialClickHintForm;
  static inline Ref<UITutorialBoxHintForm> TutorialBoxHintForm;
  static inline Ref<UITutorialDecorationHintForm> TutorialDecorationHintForm;
  static inline Ref<UITutorialDressHintForm> TutorialDressHintForm;
};

}  // namespace Quillo::UI

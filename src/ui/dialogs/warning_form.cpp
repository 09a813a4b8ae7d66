/*
 * Fills the dialog with translated texts, shows one of two button rows, and holds the answer back
 * until the form has left. A setup call stores the callbacks, a press copies the matching one to
 * `_PostOutCallBack` and closes, and `PostOutAnim` runs it last. `Open` clears all four callbacks,
 * so setup has to come after opening and before `Show`.
 */
#include "ui/dialogs/warning_form.h"

#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {
namespace {

// Only an empty id takes the fallback, and the fallback is shown as it stands, without
// translation.
std::string TranslateOr(std::string_view id, const std::string& fallback) {
  return id.empty() ? fallback : MK_TranslateManager::Instance()->Translate(id);
}

}  // namespace

REGISTER_COMPONENT(UIWarningForm);

void UIWarningForm::SingleButtonWarning(std::string_view content, std::string_view title,
                                        std::string_view okText, Callback onOk) {
  SetMessage(content, title, false);
  SingleOKButtonText->Value = TranslateOr(okText, DefaultOKText);
  _OKCallBack = std::move(onOk);
}

void UIWarningForm::MultiButtonWarning(std::string_view content, std::string_view title,
                                       std::string_view okText, Callback onOk, std::string_view cancelText,
                                       Callback onCancel) {
  SetMessage(content, title, true);
  MultiOKButtonText->Value = TranslateOr(okText, DefaultOKText);
  MultiCancelButtonText->Value = TranslateOr(cancelText, DefaultCancelText);
  _OKCallBack = std::move(onOk);
  _ConcelCallBack = std::move(onCancel);
}

void UIWarningForm::DisableAllButton() {
  // Covers both rows, whichever is showing. It lasts until `EnableAllButtons` next runs, as it
  // does at the end of the in animation.
  for (Button* button : {SingleOKButton, MultiOKButton, MultiCancelButton}) button->Interactable = false;
}

void UIWarningForm::OnOKBtn() {
  // Chosen before `Close`, because a form without a running animator reaches `PostOutAnim` inside
  // that call.
  _PostOutCallBack = _OKCallBack;
  Close();
}

void UIWarningForm::OnCancelBtn() {
  _PostOutCallBack = _ConcelCallBack;
  Close();
}

void UIWarningForm::OnStart() {
  // The base assigns `AllButtons` afresh, so the additions must come after it. A button that it
  // has already found is then listed twice, which does no harm: both entries set the same flag.
  UIFormBase::OnStart();
  // The row that is hidden now may be the one in use next time.
  AllButtons.insert(AllButtons.end(), {SingleOKButton, MultiOKButton, MultiCancelButton});
  SingleOKButton->OnClick.Add(this, [this] { OnOKBtn(); });
  MultiOKButton->OnClick.Add(this, [this] { OnOKBtn(); });
  MultiCancelButton->OnClick.Add(this, [this] { OnCancelBtn(); });
}

// The close callback stays until the dialog has gone.
void UIWarningForm::Close() {
  UIFormBase::Close();
  if (_CloseCallBack) _CloseCallBack();
}

void UIWarningForm::PostOutAnim() {
  // A covered dialog comes back, so it keeps its callbacks for the answer still to be given.
  if (isCover) return UIFormBase::PostOutAnim();
  // The callback may open this same dialog again.
  const Callback chosen = std::move(_PostOutCallBack);
  // Clearing after `chosen()` would wipe the callbacks that a reopened dialog has just been given.
  ClearCallbacks();
  UIFormBase::PostOutAnim();
  // Empty when the mask closed the dialog, since no button copied a callback; then neither answer
  // runs.
  if (chosen) chosen();
}

void UIWarningForm::SetMessage(std::string_view content, std::string_view title, bool two_buttons) {
  SingleButtonGroup->SetActive(!two_buttons);
  MultiButtonGroup->SetActive(two_buttons);
  Content->Value = TranslateOr(content, "");
  Title->Value = TranslateOr(title, DefaultTitle);
}

void UIWarningForm::ClearCallbacks() {
  _OKCallBack = _ConcelCallBack = _CloseCallBack = _PostOutCallBack = nullptr;
}

}  // namespace Quillo::UI

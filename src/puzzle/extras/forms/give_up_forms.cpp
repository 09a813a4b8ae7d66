/*
 * Carries out the answers of two forms that ask before a level is given up: the quit form runs the
 * callbacks registered with it, and the restart form restarts, or warns when no life is left.
 */
#include "puzzle/extras/forms/give_up_forms.h"

#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "puzzle/extras/forms/level_flow.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIQuitPuzzleTipForm);
REGISTER_COMPONENT(UIRestartPuzzleForm);

void UIGiveUpForm::OnStart() {
  UIFormBase::OnStart();
  OKButton->OnClick.Add(this, [this] { OnOKBtn(); });
  CancelButton->OnClick.Add(this, [this] { OnCancelBtn(); });
}

void UIQuitPuzzleTipForm::RegisterButtonWarning(std::function<void()> ok, std::function<void()> cancel) {
  _OKCallBack = std::move(ok);
  _ConcelCallBack = std::move(cancel);
}

void UIQuitPuzzleTipForm::ChangeWarningWarning(std::string_view title, std::string_view content) {
  if (!title.empty()) Title->Value = title;
  if (!content.empty()) Content->Value = content;
}

// Forgetting the callbacks keeps a later opening from running those of an earlier one.
void UIQuitPuzzleTipForm::Close() {
  UIFormBase::Close();
  RegisterButtonWarning({}, {});
}

// The action is a copy, since Close empties the member it came from; even an action that closes
// the form itself can finish running.
void UIQuitPuzzleTipForm::Answer(std::function<void()> action) {
  if (action) action();
  Close();
}

void UIRestartPuzzleForm::OnOKBtn() {
  isOpenWarning = !Torvik::Construct::MK_UserInfoManager::Instance()->HasLife();
  Close();
  if (!isOpenWarning) LevelFlow::RestartLevel();
}

void UIRestartPuzzleForm::Show() {
  UIFormBase::Show();
  isOpenWarning = false;
}

void UIRestartPuzzleForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // The warning waits for the closing animation, so the two forms do not overlap.
  if (!isOpenWarning) return;
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  warning->SingleButtonWarning("RESTART_LIVE_NOT_ENOUGH");
  warning->Show();
}

}  // namespace Quillo::UI

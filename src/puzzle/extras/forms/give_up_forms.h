#pragma once

#include <functional>
#include <string_view>

#include "puzzle/extras/forms/target_cells.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Shows how far the level has come, and asks whether to give that up.
class UIGiveUpForm : public UIFormBase {
 public:
  virtual void OnOKBtn() = 0;
  virtual void OnCancelBtn() { Close(); }
  void DisableAllButton() { OKButton->Interactable = CancelButton->Interactable = false; }

  void OnStart() override;
  void Open(const UIUserData& /*userData*/) override { InitTarget(); }

  std::vector<Ref<UIQuitTipTarget>> Targets;
  Ref<Button> OKButton;
  Ref<Button> CancelButton;

  REFLECT(UIGiveUpForm, (UIFormBase), Targets, OKButton, CancelButton)

 private:
  void InitTarget() { ShowTargets(Targets, RunningTargets()); }
};

/// Before leaving a level that has cost a life.
class UIQuitPuzzleTipForm : public UIGiveUpForm {
 public:
  /// Either may be empty. Closing forgets them.
  void RegisterButtonWarning(std::function<void()> ok, std::function<void()> cancel = {});
  /// An empty text leaves its label as it is.
  void ChangeWarningWarning(std::string_view title, std::string_view content);

  void OnOKBtn() override { Answer(_OKCallBack); }
  void OnCancelBtn() override { Answer(_ConcelCallBack); }
  void Close() override;

  Ref<Text> Title;
  Ref<Text> Content;

  REFLECT(UIQuitPuzzleTipForm, (UIGiveUpForm), Title, Content)

 private:
  void Answer(std::function<void()> action);

  std::function<void()> _OKCallBack;
  std::function<void()> _ConcelCallBack;
};

/// Before starting such a level again, which needs another life.
class UIRestartPuzzleForm : public UIGiveUpForm {
 public:
  void OnOKBtn() override;
  void Show() override;
  void PostOutAnim() override;

  /// There is no life left, and that is to be said once the form has gone.
  bool isOpenWarning = false;
};

}  // namespace Quillo::UI

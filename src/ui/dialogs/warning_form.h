#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo::UI {

/// A message with one or two buttons. The chosen button's callback runs once the dialog has gone.
/// Texts are ids; an empty one gives the default. Whoever may die before the dialog captures a `Ref`.
class UIWarningForm : public UIFormBase {
 public:
  using Callback = std::function<void()>;

  void SingleButtonWarning(std::string_view content, std::string_view title = {},
                           std::string_view okText = {}, Callback onOk = {});
  void MultiButtonWarning(std::string_view content, std::string_view title = {}, std::string_view okText = {},
                          Callback onOk = {}, std::string_view cancelText = {}, Callback onCancel = {});
  /// Runs as the dialog begins to close, whatever closes it.
  void RegisterCloseCallBack(Callback onClose) { _CloseCallBack = std::move(onClose); }
  void DisableAllButton();

  void OnOKBtn();
  void OnCancelBtn();

  void OnStart() override;
  void Open(const UIUserData& /*userData*/) override { ClearCallbacks(); }
  void Close() override;
  void PostOutAnim() override;

  Ref<Text> Title;
  Ref<Text> Content;
  Ref<SceneObject> SingleButtonGroup;
  Ref<Button> SingleOKButton;
  Ref<Text> SingleOKButtonText;
  Ref<SceneObject> MultiButtonGroup;
  Ref<Button> MultiOKButton;
  Ref<Text> MultiOKButtonText;
  Ref<Button> MultiCancelButton;
  Ref<Text> MultiCancelButtonText;
  std::string DefaultTitle = "Warning";
  std::string DefaultOKText = "OK";
  std::string DefaultCancelText = "Cancel";

  REFLECT(UIWarningForm, (UIFormBase), Title, Content, SingleButtonGroup, SingleOKButton, SingleOKButtonText,
          MultiButtonGroup, MultiOKButton, MultiOKButtonText, MultiCancelButton, MultiCancelButtonText,
          DefaultTitle, DefaultOKText, DefaultCancelText)

 private:
  void SetMessage(std::string_view content, std::string_view title, bool two_buttons);
  void ClearCallbacks();

  Callback _OKCallBack;
  Callback _ConcelCallBack;
  Callback _CloseCallBack;
  Callback _PostOutCallBack;
};

}  // namespace Quillo::UI

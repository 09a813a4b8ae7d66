#pragma once

#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Tells a player who is short of coins to go and play.
class UIPlayTipsForm : public UIFormBase {
 public:
  void ShowTip(const std::string& text, bool isTranslate);
  /// Runs once, when the form has gone.
  void RegisterCloseCallBack(std::function<void()> callback) { CloseCallBack = std::move(callback); }
  void OnPlaysButton() { Close(); }

  void Open(const UIUserData&) override { ShowTip(DefaultTip, true); }
  void PostOutAnim() override;

  Ref<Text> Tip;
  /// A text id.
  std::string DefaultTip;

  REFLECT(UIPlayTipsForm, (UIFormBase), Tip, DefaultTip, OnPlaysButton)

 private:
  std::function<void()> CloseCallBack;
};

}  // namespace Quillo::UI

#pragma once

#include <functional>

#include "services/analytics/analytics_types.h"
#include "ui/form.h"

namespace Quillo::UI {

// TODO(unbuilt): only what its openers need.
class UIStoreForm : public UIFormBase {
 public:
  void ChangePayOrigin(::PayOrigin origin) { PayOrigin = origin; }
  void ChangeShowMainWhenClose(bool show) { ShowMainWhenClose = show; }

  bool ShowMainWhenClose = true;
  std::function<void()> CloseCallBack;
  ::PayOrigin PayOrigin = ::PayOrigin::click_shop;
};

}  // namespace Quillo::UI

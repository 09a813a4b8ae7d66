#pragma once

#include "services/analytics/analytics_types.h"
#include "ui/form.h"

namespace Quillo::UI {

// TODO(unbuilt): only what its openers need.
class UISubscribeForm : public UIFormBase {
 public:
  ::PayOrigin PayOrigin = ::PayOrigin::click_shop;
};

}  // namespace Quillo::UI

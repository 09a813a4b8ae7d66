#pragma once

#include "ui/form.h"

namespace Quillo::UI {

// TODO(unbuilt): only what its openers need.
class UIStartLevelForm : public UIFormBase {
 public:
  void Init(const UIUserData& /*userData*/) {}
};

}  // namespace Quillo::UI

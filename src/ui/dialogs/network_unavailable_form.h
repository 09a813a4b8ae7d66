#pragma once

#include "ui/form.h"

namespace Quillo::UI {

/// Says that there is no connection. All that it does is in its template.
class UINetworkUnavailableForm : public UIFormBase {};

}  // namespace Quillo::UI

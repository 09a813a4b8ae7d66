/*
 * Closes the tip by itself, `ShowTime` after it is enabled.
 */
#include "ui/dialogs/tip_form.h"

#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITipForm);

void UITipForm::OnEnable() {
  timer_ = Tweens::Delay(this, ShowTime, [this] { Close(); });
}

}  // namespace Quillo::UI

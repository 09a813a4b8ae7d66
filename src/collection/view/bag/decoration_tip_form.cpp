/*
 * Takes the doll back by its id before raising the two refresh events, so their handlers run after
 * the change, and closes last.
 */
#include "collection/view/bag/decoration_tip_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIDecorationTipForm);

void UIDecorationTipForm::OnOKBtn() {
  Torvik::Construct::DollDateManager::Instance()->ForceTakeBackDoll(DollId);
  Raise(RefreshDerocateFormEvent());
  Raise(RefreshCurHouseEvent());
  Close();
}

}  // namespace Quillo::UI

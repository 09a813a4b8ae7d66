/*
 * Carries the collection model's messages to the screen, so that the model needs no view headers.
 * Each function finds or opens its view and does nothing if there is none.
 */
#include "collection/model/prompts.h"

#include "collection/view/box/open_box_view.h"
#include "collection/view/dolls/complete_doll_form.h"
#include "collection/view/main_view.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Torvik::Construct::CollectionPrompts {

using namespace Quillo::UI;

void NoteSecondSkin() {
  // There is no main view while the game loads.
  if (const MainView* view = MainView::Instance(); view && view->OpenBox) view->OpenBox->HasNewSkin = true;
}

void ShowGiftDoll(int doll_id, int skin_level) {
  auto* form = OpenForm<UICompleteDollForm>("UICompleteDollForm", UIGroupType::Top);
  if (!form) return;
  // The form gets its doll and skin before it is shown, so it does not appear unfilled.
  form->InitDoll(doll_id, skin_level);
  form->Show();
}

void WarnHouseIsFull() {
  auto* form = OpenForm<UIWarningForm>("UIWarningForm", UIGroupType::Top);
  if (!form) return;
  form->SingleButtonWarning("REACH_LIMITED");
  form->Show();
}

}  // namespace Torvik::Construct::CollectionPrompts

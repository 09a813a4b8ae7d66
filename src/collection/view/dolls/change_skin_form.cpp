/*
 * Fills a bubble with one cell for each skin of a doll and places it over that doll.
 * RefreshCellForm must run first, as it sets the DollInfo that the cells, the button handler and
 * Close read. A tap on a cell stores the new skin, raises an event on which the doll redraws
 * itself, and repaints the cells.
 */
#include "collection/view/dolls/change_skin_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"
#include "services/analytics/analytics_utility.h"
#include "ui/common_functions.h"

namespace Quillo::UI {

using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(UIChangeSkinForm);

void UIChangeSkinForm::RefreshCellForm(Vec3 pos, int dollId) {
  Root->SetPosition(Vec2(HouseToInterface(pos)));
  DollInfo = DollDateManager::Instance()->GetDollInfo(dollId);
  if (!DollInfo) Log::Error("Doll Info not exist! {0}", dollId);

  FillCells(ChangeSkinCellList, DollInfo ? DollInfo->Config->Rarity.size() : 0,
            [this](UIChangeSkinCell& cell, int index) {
              // Levels count from 1 and the rarity list from 0: the cell at index 2 is level 3.
              const int level = index + 1;
              cell.Init(static_cast<Rarity>(DollInfo->Config->Rarity[index]), StateOfSkin(*DollInfo, level));
              cell.Btn->Interactable = true;
              // The same cells serve one doll after another; without this, an earlier handler
              // would stay and one tap would run both.
              cell.Btn->OnClick.Clear();
              cell.Btn->OnClick.Add(this, [this, level] { OnChangeSkinButton(level); });
            });
  KeepOnScreen();
}

void UIChangeSkinForm::RefreshChooseCell() {
  int level = 0;
  for (UIChangeSkinCell* cell : ChangeSkinCellList) cell->Set(StateOfSkin(*DollInfo, ++level));
}

void UIChangeSkinForm::OnChangeSkinButton(int level) {
  CommonFunctions::ButtonSound();
  if (!DollInfo || StateOfSkin(*DollInfo, level) != SkinCellState::Noarmal) return;
  // The change must come before the event, because DollBase answers it by reading the current
  // level from the archive.
  DollDateManager::Instance()->ChangeDollSkin(DollInfo->ID, level);
  Raise(Tov::Doll::ChangeDollSkinEvent(DollInfo->ID));
  RefreshChooseCell();
  Fendl::Analytics::MK_AnalyticsUtility::DollChangeSkin(DollInfo->ID, level);
}

void UIChangeSkinForm::Close() {
  UIFormBase::Close();
  // The doll was put on top when the bubble opened, and goes back on this event.
  if (DollInfo) Raise(ChangeDollSkinCloseEvent(DollInfo->ID));
}

void UIChangeSkinForm::KeepOnScreen() {
  const float row_width = LayoutRect->GetComponent<Layout>()->PreferredSize().x;
  // Half of the spare width limits the shift: on a form 1000 wide, a row of 600 may move 200
  // either way. A row wider than the form gives 0 and is held at x = 0.
  const float reach = std::max(0.f, (Object()->Size().x - row_width) / 2);
  const Vec3 place = Root->LocalPosition();
  Root->SetLocalPosition(Vec2(std::clamp(place.x, -reach, reach), place.y));
}

}  // namespace Quillo::UI

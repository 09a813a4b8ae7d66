/*
 * Fills the album of doll series: the form picks the series, each group shows one of them with its
 * title and finished state, and each cell shows one doll with its skins. Data flows down from the
 * form's Init, and the cells read the archives as they are at that moment.
 */
#include "collection/view/albums/doll_collect_form.h"

#include <algorithm>

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"

namespace Quillo::UI {

using namespace Torvik::Construct;

REGISTER_COMPONENT(UIDollCollectCell);
REGISTER_COMPONENT(UIDollCollectGroup);
REGISTER_COMPONENT(UIDollCollectForm);

void UIDollCollectCell::ShowDoll(const DollInfo& info) {
  const bool owned = info.Archive->IsUnlock;
  IconImage->Picture = DollsHouseUtil::LoadIcons(IconType::Dolls, info.ID);
  IconImage->Tint = owned ? Color::White() : LockColor;
  DollName->Value = info.Config->NameString;
  DollName->FaceColor = owned ? UnlockTextColor : LockTextColor;
  ActiveBg->SetActive(owned);
  NotActiveBg->SetActive(!owned);
  RefreshSkinCell(info);
}

void UIDollCollectCell::RefreshSkinCell(const DollInfo& info) {
  FillCells(SkinCellList, info.Config->Rarity.size(), [&](UISkinCell& cell, int index) {
    // Cells count from 0 and skin levels from 1, so cell 0 shows the state of level 1.
    cell.Init(static_cast<Rarity>(info.Config->Rarity[index]), StateOfSkin(info, index + 1));
  });
}

void UIDollCollectGroup::ShowDollCollect(const SeriesInfo& series) {
  NormalTitle->Value = FinishTitle->Value = series.Name;
  // Must be set before OnShow, which picks the normal or the finished look from it.
  IsFinish = series.Archive->IsComplete;
  OnShow();
  const auto dolls = DollDateManager::Instance()->GetDollInfoListBySeries(series.ID);
  FillCells(DollCollectCellList, dolls.size(),
            [&](UIDollCollectCell& cell, int index) { cell.ShowDoll(*dolls[index]); });
  // Comes last, since the width it measures depends on the cells just filled.
  FitRow();
}

void UIDollCollectGroup::FitRow() {
  // The cards keep their size up to the width that the row is given; a longer series widens the row to hold
  // them all and shrinks it back to that width, so that every doll stays in view.
  SceneObject* row = DollCollectCellList.at(0)->Object()->Parent();
  const auto* layout = row->GetComponent<engine::Layout>();
  if (!layout) return;
  // The width is remembered the first time, because the lines below change it and a later call
  // would measure the widened row. With room for 800 and 1000 needed, the row becomes 1000 wide at
  // scale 0.8, which again covers 800.
  if (row_room_ <= 0) row_room_ = row->Size().x;
  const float needed = layout->PreferredSize().x;
  row->SetSize({std::max(needed, row_room_), row->Size().y});
  row->SetLocalScale(needed > row_room_ ? row_room_ / needed : 1.f);
}

void UIDollCollectGroup::OnShow() {
  NormalGroup->SetActive(!IsFinish);
  FinishGroup->SetActive(IsFinish);
  if (IsFinish) Anim->Play("finish_idle");
}

void UIDollCollectForm::Init() {
  DollDateManager::SeriesList shown = DollDateManager::Instance()->GetSeriesInfoList();
  // Drops series 0, the debug series, and those that are not of the General type.
  std::erase_if(shown,
                [](const SeriesInfo* series) { return series->ID == 0 || !series->Is(SeriesType::General); });
  FillCells(DollCollectGroups, shown.size(),
            [&](UIDollCollectGroup& group, int index) { group.ShowDollCollect(*shown[index]); });
}

}  // namespace Quillo::UI

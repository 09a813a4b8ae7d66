/*
 * Fills the item album with one rarity's items and marks the matching tab. Opening resets the
 * rarity and the odds switch, showing fills the cells, and a tab press changes the rarity and
 * fills them again.
 */
#include "collection/view/albums/item_collect_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "ui/common_functions.h"

namespace Quillo::UI {

using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(UIItemCollectTap);
REGISTER_COMPONENT(UIItemCollectCell);
REGISTER_COMPONENT(UIItemCollectForm);

void UIItemCollectCell::InitCell(const Torvik::Construct::ItemInfo& info, bool isShowProbability) {
  constexpr float kLargestSide = 270;
  ShowWithin(*IconImage, DollsHouseUtil::LoadIcons(IconType::Items, info.ID), kLargestSide);
  IconImage->Tint = info.Archive->IsUnlock ? Color::White() : UnlockColor;
  Probability->SetActive(isShowProbability);
  // The floor of 1 avoids a division by zero when the total is 0. A weight of 5 in a total of 200
  // gives 0.025.
  const int total = std::max(DollDateManager::Instance()->ItemTotalWeight(), 1);
  ProbabilityText->Value = Percent(static_cast<float>(info.Config->Weight) / static_cast<float>(total));
}

void UIItemCollectForm::Open(const UIUserData&) {
  CurRarity = Rarity::Popular;
  isShowProbability = true;
}

void UIItemCollectForm::Show() {
  UIFormBase::Show();
  Init();
}

void UIItemCollectForm::Init() {
  const auto items = DollDateManager::Instance()->GetItemInfoListByRarity(CurRarity);
  FillCells(ItemCollectCellList, items.size(),
            [&](UIItemCollectCell& cell, int index) { cell.InitCell(*items[index], isShowProbability); });
  RefreshTap();
}

void UIItemCollectForm::OnTapBtn(int rarity) {
  CommonFunctions::ButtonSound();
  // A number that names no rarity is logged and dropped before it is stored, so the album stays on
  // its current rarity.
  if (EnumName(static_cast<Rarity>(rarity)).empty()) return Log::Error("{0} is not in Rarity!", rarity);
  CurRarity = static_cast<Rarity>(rarity);
  Init();
}

void UIItemCollectForm::RefreshTap() {
  for (UIItemCollectTap* tab : TapList) tab->Set(tab->Rarity == CurRarity);
}

}  // namespace Quillo::UI

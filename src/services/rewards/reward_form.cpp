/*
 * Shows items the player has received, and warns when no video can be had. `Present` fills the
 * form before showing it, and both `InitItem` overloads end in `UIRewardCell::Fill`, which the
 * daily bonus form uses too. Nothing here grants the items, so that is left to the caller.
 */
#include "services/rewards/reward_form.h"

#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "services/rewards/item_lists.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIRewardCell);
REGISTER_COMPONENT(UIRewardForm);

// If the table lists an item twice, the first entry wins.
const Sprite* RewardIcon::Find(const std::vector<RewardIcon>& table, ItemId item) {
  const auto found = std::ranges::find(table, item, &RewardIcon::Type);
  return found == table.end() ? nullptr : found->Sprite;
}

size_t UIRewardCell::Fill(const std::vector<Ref<UIRewardCell>>& cells, const ItemGroups& items,
                          const std::vector<RewardIcon>& icons) {
  // Six items in four cells show only the first four, while two items leave the last two cells
  // hidden.
  const size_t used = std::min(cells.size(), items.size());
  for (size_t i = 0; i < cells.size(); ++i) cells[i]->Object()->SetActive(i < used);
  for (size_t i = 0; i < used; ++i) {
    // An item without a picture sets null here, so a reused cell doesn't keep the picture of an
    // earlier item.
    cells[i]->IconImage->Picture = RewardIcon::Find(icons, items[i].ID);
    cells[i]->CountText->Value = std::to_string(items[i].Count);
  }
  return used;
}

void UIRewardForm::Present(const ItemGroups& items) {
  if (auto* form = OpenForm<UIRewardForm>("UIRewardForm")) {
    form->InitItem(items);
    form->Show();
  }
}

void UIRewardForm::InitItem(const ItemGroups& items) {
  constexpr size_t kCellsInFirstLine = 4;
  ItemCount = UIRewardCell::Fill(RewardCellList, items, RewardIconList);
  // Four items fit the first line, and a fifth brings up the second.
  RewardLine2->SetActive(ItemCount > kCellsInFirstLine);
}

void UIRewardForm::InitItem(const std::vector<int>& itemIds, const std::vector<int>& counts) {
  InitItem(PairItems(itemIds, counts));
}

void UIRewardForm::PlayOpenBoxSound() { MK_AudioManager::PostEvent(FWEvent::UI_GiftBoxOpen_Play); }

void UIRewardForm::Show() {
  UIFormBase::Show();
  MaskButton->Interactable = false;
}

void UIRewardForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  Raise(UpdateCoinEvent());
}

void WarnOfNoVideo() {
  if (auto* warning = OpenForm<UIWarningForm>("UIWarningForm")) {
    warning->SingleButtonWarning("WATCH_AD_INTERNET_ERROR");
    warning->Show();
  }
}

}  // namespace Quillo::UI

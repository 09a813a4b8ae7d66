// The collection's items: copies, likes and search.

#include "collection/model/doll_date_manager.h"
#include "collection/model/entry_lists.h"
#include "services/analytics/analytics_utility.h"

namespace Torvik::Construct {
namespace {

using Fendl::Analytics::MK_AnalyticsUtility;

ItemInfo* Reported(ItemInfo* item, std::string_view operation, int id) {
  if (!item) Log::Error("{} DollInfo is null! id: {}", operation, id);
  return item;
}

// Count is the number owned and AvailableCount the part not standing in a house, so a new copy
// raises both. Unlock must run while Count is still 0, so that later copies keep the first
// UnlockTime.
void AddCopy(ItemArchiveData& item) {
  if (item.Count == 0) Unlock(item);
  ++item.Count;
  ++item.AvailableCount;
}

}  // namespace

void DollDateManager::AddItem(int itemId) {
  const ItemInfo* item = GetItemInfo(itemId);
  if (!item) return;
  AddCopy(*item->Archive);
  Info.SaveItems();
  // Comes after the copy is added, so the series is refreshed with the new count.
  RefreshItemSeriesData(item->Config->Series);
  MK_AnalyticsUtility::UpdateDollProperties();
}

// Adds a copy of each item, including those already owned, so a second run leaves everyone of them
// with one more.
void DollDateManager::UnlockAllItems() {
  for (const ItemInfo* item : items_.List) AddCopy(*item->Archive);
  Info.SaveItems();
  RefreshAllItemSeriesData();
}

void DollDateManager::SwitchItemLike(int itemId) {
  ItemInfo* item = Reported(GetItemInfo(itemId), "SwitchItemLike", itemId);
  if (!item) return;
  item->Archive->IsLiked = !item->Archive->IsLiked;
  Info.SaveItems();
  MK_AnalyticsUtility::DecorateLove(item->Archive->IsLiked, true, itemId);
}

void DollDateManager::LikeItem(int itemId) { SetItemLiked("LikeItem", itemId, true); }
void DollDateManager::DislikeItem(int itemId) { SetItemLiked("DislikeItem", itemId, false); }

// Saves only when the flag really changes, and sends no analytics event, unlike SwitchItemLike.
void DollDateManager::SetItemLiked(std::string_view operation, int itemId, bool liked) {
  ItemInfo* item = Reported(GetItemInfo(itemId), operation, itemId);
  if (item && std::exchange(item->Archive->IsLiked, liked) != liked) Info.SaveItems();
}

// Being owned is not enough: an item must also be in the backpack. The item search and its tags
// build on this list, so they leave out items that are not.
DollDateManager::ItemList DollDateManager::GetAllUnlockItemInfoList() const {
  return Filter(items_.List,
                [](const ItemInfo& item) { return kIsOwned(item) && item.Archive->IsInBackpack(); });
}

DollDateManager::ItemList DollDateManager::GetLikedItemInfoListInBackpack() const {
  return Filter(GetAllUnlockItemInfoList(), kIsLiked);
}

// Covers liked items wherever they are, in the backpack or in a house, and does not ask whether
// they are owned.
DollDateManager::ItemList DollDateManager::GetLikedItemInfoList() const {
  return Filter(items_.List, kIsLiked);
}

DollDateManager::ItemList DollDateManager::GetItemInfoListByRarity(Rarity rarity) const {
  return Filter(items_.List,
                [=](const ItemInfo& item) { return item.Config->Rarity == static_cast<int>(rarity); });
}

std::vector<DecorationSearch> DollDateManager::GetItemSearchTag() const {
  std::vector<DecorationSearch> tags;
  for (const ItemInfo* item : GetAllUnlockItemInfoList()) {
    // An item whose series is not found gives no Box tag but still adds its classifications.
    if (const auto* series = GetItemSeriesInfo(item->Config->Series))
      AddTag(tags, DecorationSearchType::Box, series->Name);
    for (const auto& name : item->Config->Classification)
      AddTag(tags, DecorationSearchType::Classification, name);
  }
  return tags;
}

DollDateManager::ItemList DollDateManager::GetItemInfoListBySearch(
    const std::optional<DecorationSearch>& tag) const {
  const ItemList items = GetAllUnlockItemInfoList();
  if (!tag) return items;
  // Any other tag type is looked up as a series name. If no series has that name, the filter below
  // keeps nothing.
  if (tag->Type == DecorationSearchType::Classification) return OfClass(items, tag->Name);
  const ItemSeriesInfo* series = GetItemSeriesInfoByName(tag->Name);
  return Filter(items, [&](const ItemInfo& item) { return series && item.Config->Series == series->ID; });
}

}  // namespace Torvik::Construct

// The profile's items, tools, tickets and coins.

#include <array>
#include <limits>

#include "data/lookup.h"
#include "data/numbers.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "services/analytics/analytics_utility.h"

namespace Torvik::Construct {
namespace {

using Fendl::Analytics::MK_AnalyticsUtility;

/// In the order of `ItemBuyList`. `ItemCostList` has them one place later, behind the coins spent.
constexpr std::array kCountedItems{ItemId::Boost1, ItemId::Boost2,     ItemId::Boost3,
                                   ItemId::Hammer, ItemId::BoomHammer, ItemId::ExchangeGlove};
// Splits the counted items: UseUserItem counts uses of the slots below it, CostPower those from it
// upwards, so that neither counts the other's kind.
constexpr size_t kBoostCount = 3;
constexpr size_t kCoinsSpentSlot = 0;

// Nothing for lives, coins and tickets, whose gains and uses are not counted by slot.
std::optional<size_t> PurchaseSlot(AnyItemId item) {
  for (size_t slot = 0; slot < kCountedItems.size(); ++slot) {
    if (item == kCountedItems[slot]) return slot;
  }
  return std::nullopt;
}

// Added in 64 bits, so that one more than the largest int is seen as too much instead of
// overflowing.
bool SumFits(int held, int added) { return int64_t{held} + added <= std::numeric_limits<int>::max(); }

}  // namespace

UserItemData* MK_UserInfoManager::GetUserItemData(AnyItemId itemId) {
  return FindBy(Info.ItemDataList, &UserItemData::itemId, itemId.Number);
}

// Not a plain read: a missing item gets an entry with the default, and the list is saved.
int MK_UserInfoManager::GetUserItemQuantity(AnyItemId itemId, int defaultValue) {
  if (const UserItemData* entry = GetUserItemData(itemId)) return entry->quantity;
  Info.ItemDataList.push_back({itemId.Number, defaultValue});
  Info.SaveItemDataList();
  return defaultValue;
}

// An entry that exists is changed in memory only, so the caller has to save. A missing one goes
// through AddToEntry, which refuses ids that the item sheet lacks, and saves.
void MK_UserInfoManager::SetUserItemData(AnyItemId itemId, int count) {
  if (UserItemData* entry = GetUserItemData(itemId)) {
    entry->quantity = count;
  } else {
    AddToEntry(itemId, count, true, false);
  }
}

void MK_UserInfoManager::AddItem(AnyItemId addItemId, int addItemQuantity, bool isSave, bool isPayCoin) {
  // The life manager keeps its own count, and would write it over a plain grant.
  if (addItemId == ItemId::Life) return AddLife(addItemQuantity);
  AddToEntry(addItemId, addItemQuantity, isSave, isPayCoin);
}

void MK_UserInfoManager::AddToEntry(AnyItemId itemId, int quantity, bool isSave, bool isPayCoin) {
  if (!MK_ConfManager::Instance()->LoadItemBaseInfoSheet()->GetItemBaseInfoData(itemId.Number)) {
    return Log::Error("No such item -- id: {}", itemId.Number);
  }
  UserItemData& entry = FindOrAdd(Info.ItemDataList, &UserItemData::itemId, itemId.Number);
  entry.quantity = SaturatingAdd(entry.quantity, quantity);
  // Copied once the new balance is in place and before the save, so that the stored list has both.
  if (itemId == ItemId::Coin) MirrorCoins(isPayCoin);
  if (isSave) Info.SaveItemDataList();
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

// Only this overload counts the gain as a purchase; rewards given through AddItems do not raise
// ItemBuyList.
void MK_UserInfoManager::AddItem(ItemId addItemId, int addItemQuantity) {
  AddItem(addItemId, addItemQuantity, true, false);
  if (const auto slot = PurchaseSlot(addItemId)) {
    MK_AnalyticsUtility::ResBuyItem(static_cast<int>(addItemId), ++Info.ItemBuyList[*slot]);
  }
}

void MK_UserInfoManager::AddItems(const std::vector<ItemGroup>& items, const std::function<void()>& onSuccess,
                                  const std::function<void()>& /*onFailed*/, bool isPayCoin) {
  // Added without saving, so that one save after the loop covers the whole reward.
  for (const ItemGroup& item : items) AddItem(item.ID, item.Count, false, isPayCoin);
  Info.SaveItemDataList();
  if (onSuccess) onSuccess();
}

void MK_UserInfoManager::AddItems(const std::vector<int>& addItemsId,
                                  const std::vector<int>& addItemsQuantity,
                                  const std::function<void()>& onSuccess,
                                  const std::function<void()>& onFailed, bool isPayCoin) {
  if (addItemsId.size() != addItemsQuantity.size()) {
    Log::Error("[MK_UserInfoManager] AddItems has {} ids but {} counts", addItemsId.size(),
               addItemsQuantity.size());
  }
  std::vector<ItemGroup> items;
  // Stops at the shorter list: 3 ids with 2 counts grant the first 2 items.
  for (size_t i = 0; i < std::min(addItemsId.size(), addItemsQuantity.size()); ++i) {
    items.emplace_back(addItemsId[i], addItemsQuantity[i]);
  }
  AddItems(items, onSuccess, onFailed, isPayCoin);
}

bool MK_UserInfoManager::UseUserItem(AnyItemId itemId, int count) {
  UserItemData* entry = GetUserItemData(itemId);
  // A negative count would add to the stock, so it is refused along with an item that has no
  // entry.
  const bool affordable = entry && count >= 0 && entry->quantity >= count;
  if (affordable) {
    entry->quantity -= count;
    Info.SaveItemDataList();
    if (entry->quantity == 0)
      Info.ItemDataList.remove_if([entry](const auto& other) { return &other == entry; });
    if (const auto slot = PurchaseSlot(itemId); slot && *slot < kBoostCount) {
      // The added 1 steps over the coins spent: Boost1 has slot 0 among the purchases and slot 1
      // among the costs.
      CountUse(*slot + 1, count);
      MK_AnalyticsUtility::ResUseItem(itemId.Number);
    }
  }
  MK_AnalyticsUtility::UpdateUserItemProperties();
  return affordable;
}

// An id listed twice costs two, and one that is not held is passed over.
void MK_UserInfoManager::UseCostBoost(const std::vector<int>& costBoostId) {
  for (const int id : costBoostId) UseUserItem(id, 1);
}

void MK_UserInfoManager::CostPower(AnyItemId itemId, int count) {
  if (count >= 0 && HasPower(itemId, count)) {
    SetUserItemData(itemId, GetUserItemQuantity(itemId) - count);
    SaveData();
    if (const auto slot = PurchaseSlot(itemId); slot && *slot >= kBoostCount) CountUse(*slot + 1, count);
    MK_AnalyticsUtility::ResUseItem(itemId.Number);
  }
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::AddPower(AnyItemId itemId, int count) {
  // An addition that would pass the largest int is refused whole, not cut down to fit.
  if (const int held = GetUserItemQuantity(itemId); SumFits(held, count)) {
    SetUserItemData(itemId, SaturatingAdd(held, count));
    SaveData();
  }
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::SetPower(AnyItemId itemId, int count) {
  SetUserItemData(itemId, std::max(count, 0));
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::CountUse(size_t slot, int count) {
  Info.ItemCostList[slot] = SaturatingAdd(Info.ItemCostList[slot], count);
  Info.SaveItemCostList();
}

// All or nothing: with 2 tickets held, a cost of 3 takes none and returns false.
bool MK_UserInfoManager::CostTicket(ItemId ticket, int count) {
  const int held = GetUserItemQuantity(ticket);
  if (count < 0 || count > held) return false;
  SetUserItemData(ticket, held - count);
  SaveData();
  return true;
}

int MK_UserInfoManager::TotalCostCoin() const { return Info.ItemCostList[kCoinsSpentSlot]; }

// What is missing to reach the count: with 30 coins, 100 gives 70, and 10 gives -20.
int MK_UserInfoManager::CoinDiff(int count) { return Saturate(int64_t{count} - Coin()); }

bool MK_UserInfoManager::ModifyCoin(int count) {
  const int balance = Coin();
  // A change of 0 is not possible here, so AddCoin and CostCoin deal with 0 themselves. With 50
  // coins, -50 leaves 0 and -60 is refused.
  const bool possible = count > 0 ? SumFits(balance, count) : count < 0 && int64_t{balance} + count >= 0;
  if (possible) {
    SetUserItemData(ItemId::Coin, balance + count);
    SaveData();
  }
  MK_AnalyticsUtility::UpdateUserItemProperties();
  return possible;
}

bool MK_UserInfoManager::AddCoin(int count, bool isPayCoin) {
  const bool added = count == 0 || (count > 0 && ModifyCoin(count));
  // Runs even when nothing was added, so a count of 0 still notes the present balance as free or
  // paid.
  MirrorCoins(isPayCoin);
  MK_AnalyticsUtility::UpdateUserItemProperties();
  return added;
}

int MK_UserInfoManager::AddCoinUpToTheMost(int count) {
  // The upper bound is the room left below the largest int: with room for 10, asking for 25 adds
  // 10 and returns 10.
  const int added = std::clamp(count, 0, CoinDiff(std::numeric_limits<int>::max()));
  AddCoin(added);
  return added;
}

bool MK_UserInfoManager::CostCoin(int count) {
  // The coins are taken before the spending is counted, so a refused cost leaves the total as it
  // was. A cost of 0 succeeds.
  if (count < 0 || (count > 0 && !ModifyCoin(-count))) return false;
  CountUse(kCoinsSpentSlot, count);
  MK_AnalyticsUtility::UpdateUserItemProperties();
  return true;
}

void MK_UserInfoManager::SetCoin(int count) {
  SetUserItemData(ItemId::Coin, std::max(count, 0));
  SaveData();
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

// Call it after the balance has changed, as it copies the coins held at that moment. The other of
// the two entries keeps its older balance.
void MK_UserInfoManager::MirrorCoins(bool isPayCoin) {
  SetUserItemData(isPayCoin ? ItemId::PayCoin : ItemId::FreeCoin, Coin());
}

}  // namespace Torvik::Construct

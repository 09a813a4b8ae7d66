// The collection's houses, and what stands in them.

#include "collection/model/doll_date_manager.h"
#include "collection/model/entry_lists.h"
#include "collection/model/prompts.h"
#include "data/profile/user_info_manager.h"
#include "services/analytics/analytics_utility.h"

namespace Torvik::Construct {
namespace {

HouseInfo* Reported(HouseInfo* house, int id) {
  if (!house) Log::Error("HouseInfo is null! {0}", id);
  return house;
}

// Each id has at most one record per list: placing it again overwrites the position instead of
// adding a second record.
void Place(std::vector<PlaceInfo>& places, int id, Vec3 position) {
  FindOrAdd(places, &PlaceInfo::ID, id) = {id, position.x, position.y, position.z};
}

/// False when it did not stand there.
bool Remove(std::vector<PlaceInfo>& places, int id) {
  return std::erase_if(places, [id](const PlaceInfo& place) { return place.ID == id; }) > 0;
}

// Changes the doll's side alone. The house's place record has to be removed along with it, or the
// two would disagree.
void ReturnToBackpack(DollArchiveData& doll) {
  doll.IsInBackpack = true;
  doll.PlacedHouseId = 0;
}

}  // namespace

void DollDateManager::ChangeHouse(int houseId) {
  Info.CurrentHouse = houseId;
  Info.SaveCurrentHouse();
}

void DollDateManager::AddHouse(int houseID) {
  HouseInfo* house = GetHouseInfo(houseID);
  if (!house) return;
  // The test keeps the first UnlockTime when a house is added a second time.
  if (!house->Archive->IsUnlock) Unlock(*house->Archive);
  Info.SaveHouses();
  Fendl::Analytics::MK_AnalyticsUtility::UpdateDollProperties();
}

// Dolls and items share one limit. With a limit of 10 and 10 pieces standing, a new piece makes 11
// and is refused, while moving one that already stands there passes with 10. A refusal also shows
// the warning on the screen; a missing current house returns false without it.
bool DollDateManager::CouldPutIn(bool isNew) {
  const HouseInfo* house = CurrentHouseInfo();
  if (!house) return false;
  const bool is_member = MK_UserInfoManager::Instance()->IsInSeniorMember();
  const int limit = is_member ? house->Config->VIPLimit : house->Config->Limit;
  const auto placed =
      std::ssize(house->Archive->DollPlaceInfoList) + std::ssize(house->Archive->ItemPlaceInfoList);
  if (placed + (isNew ? 1 : 0) <= limit) return true;
  CollectionPrompts::WarnHouseIsFull();
  return false;
}

// Clearing a house touches all three stores: backpack flags on dolls, available counts on items
// and place records in houses.
void DollDateManager::SaveDecorations() const {
  Info.SaveDolls();
  Info.SaveItems();
  Info.SaveHouses();
}

// ---- Dolls

void DollDateManager::PutDoll(int dollId, Vec3 position) {
  DollInfo* doll = GetDollInfo(dollId);
  const HouseInfo* house = CurrentHouseInfo();
  if (!doll || !house) return;
  // A doll stands in one house at a time, so it first leaves the house it was in. This has to come
  // before the next two lines, because Unplace resets the very fields they set.
  if (doll->Archive->PlacedHouseId != house->ID) Unplace(*doll);
  doll->Archive->IsInBackpack = false;
  doll->Archive->PlacedHouseId = house->ID;
  Info.SaveDolls();
  // Writes the place record and saves the houses, which also stores the removal from the former
  // house.
  ChangeDoll(dollId, position);
}

// Writes the position in the current house without touching the doll's own archive, so a doll that
// is not standing yet should go through PutDoll.
void DollDateManager::ChangeDoll(int dollId, Vec3 position) {
  const HouseInfo* house = CurrentHouseInfo();
  if (!house || !GetDollInfo(dollId)) return;
  Place(house->Archive->DollPlaceInfoList, dollId, position);
  Info.SaveHouses();
}

void DollDateManager::TakeBackDoll(int dollId) {
  const HouseInfo* house = CurrentHouseInfo();
  if (!house || !GetDollInfo(dollId)) return;
  // Clears the current house's record whatever PlacedHouseId says; the call below then clears the
  // house that the doll itself names.
  Remove(house->Archive->DollPlaceInfoList, dollId);
  ForceTakeBackDoll(dollId);
}

void DollDateManager::ForceTakeBackDoll(int dollId) {
  DollInfo* doll = GetDollInfo(dollId);
  if (!doll) return;
  Unplace(*doll);
  Info.SaveDolls();
  Info.SaveHouses();
}

// Follows the doll's own PlacedHouseId, not the current house. If no such house is found, the doll
// still goes back to the backpack. Saving is left to the caller.
void DollDateManager::Unplace(DollInfo& doll) const {
  if (const HouseInfo* home = GetHouseInfo(doll.Archive->PlacedHouseId))
    Remove(home->Archive->DollPlaceInfoList, doll.ID);
  ReturnToBackpack(*doll.Archive);
}

// ---- Items

bool DollDateManager::CanPutItem(int itemId) const {
  const ItemInfo* item = GetItemInfo(itemId);
  const HouseInfo* house = CurrentHouseInfo();
  // An item can have several copies, but a house takes one of each, since place records are found
  // by item id.
  return item && house && item->Archive->IsInBackpack() &&
         !FindBy(house->Archive->ItemPlaceInfoList, &PlaceInfo::ID, itemId);
}

bool DollDateManager::PutItem(int itemId, Vec3 position) {
  if (!CanPutItem(itemId)) return false;
  // CanPutItem has just found this item, so the lookup cannot give null here.
  --GetItemInfo(itemId)->Archive->AvailableCount;
  Info.SaveItems();
  ChangeItem(itemId, position);
  return true;
}

void DollDateManager::ChangeItem(int itemId, Vec3 position) {
  const HouseInfo* house = CurrentHouseInfo();
  if (!house || !GetItemInfo(itemId)) return;
  Place(house->Archive->ItemPlaceInfoList, itemId, position);
  Info.SaveHouses();
}

void DollDateManager::TakeBackItem(int itemId) {
  const ItemInfo* item = GetItemInfo(itemId);
  const HouseInfo* house = CurrentHouseInfo();
  // The copy is given back only if a record was really removed. Otherwise repeated calls would
  // raise AvailableCount without anything leaving the house.
  if (!item || !house || !Remove(house->Archive->ItemPlaceInfoList, itemId)) return;
  ++item->Archive->AvailableCount;
  Info.SaveItems();
  Info.SaveHouses();
}

// ---- Fixed furniture

void DollDateManager::UpdateFurniturePlaceInfo(int ID, const std::vector<int>& pieceIds) {
  const HouseInfo* house = Reported(GetHouseInfo(ID), ID);
  if (!house) return;
  std::vector<FurniturePlaceInfo>& stored = house->Archive->FurniturePlaceInfoList;
  std::vector<FurniturePlaceInfo> pieces;
  // Builds the list anew in the order of pieceIds. With 1 and 2 stored and pieceIds {2, 3}, piece
  // 2 keeps its state, 3 is added and 1 is dropped. The pieces are copied into a second list,
  // because FindOrAdd may grow the stored one during the loop.
  for (const int id : pieceIds) pieces.push_back(FindOrAdd(stored, &FurniturePlaceInfo::ID, id));
  stored = std::move(pieces);
  Info.SaveHouses();
}

void DollDateManager::BuildFurniture(int houseID, int furnitureID) {
  const HouseInfo* house = Reported(GetHouseInfo(houseID), houseID);
  if (!house) return;
  // A piece must already be in the house's list, which UpdateFurniturePlaceInfo fills, before it
  // can be built.
  auto* piece = FindBy(house->Archive->FurniturePlaceInfoList, &FurniturePlaceInfo::ID, furnitureID);
  if (!piece) return Log::Error("FurniturePlaceInfo is null! House:{0} Furniture:{1}", houseID, furnitureID);
  piece->FurnitureState = FurnitureState::Build;
  Info.SaveHouses();
}

void DollDateManager::BuildAllFurniture(int houseID) {
  const HouseInfo* house = Reported(GetHouseInfo(houseID), houseID);
  if (!house) return;
  for (auto& piece : house->Archive->FurniturePlaceInfoList) piece.FurnitureState = FurnitureState::Build;
  Info.SaveHouses();
}

bool DollDateManager::IsBuildFurnitureFinish(int houseID) const {
  const HouseInfo* house = Reported(GetHouseInfo(houseID), houseID);
  // Finished means that no piece is still in the Package state, so a house with an empty list
  // counts as finished. An unknown house does not.
  return house && !FindBy(house->Archive->FurniturePlaceInfoList, &FurniturePlaceInfo::FurnitureState,
                          FurnitureState::Package);
}

// ---- Clearing

void DollDateManager::ClearAllHouseDecorate() {
  for (HouseInfo* house : houses_.List) ClearAllHouseDecorate(house);
}

void DollDateManager::ClearAllHouseDecorate(HouseInfo* house) {
  if (!house) return;
  // Has to run before the lists are emptied: it uses the place records to tell which dolls and
  // items go back to the backpack.
  ClearHouseDecorate(house, dolls_.List, items_.List);
  // What is left has lost its row in the sheets.
  house->Archive->DollPlaceInfoList.clear();
  house->Archive->ItemPlaceInfoList.clear();
  SaveDecorations();
}

void DollDateManager::ClearCurHouseDecorateByDecorateType(DecorateType type) {
  ClearHouseDecorateByDecorateType(CurrentHouseInfo(), type);
}

void DollDateManager::ClearHouseDecorateByDecorateType(HouseInfo* house, DecorateType type) {
  if (!house) return;
  switch (type) {
    case DecorateType::Like:
      // Liked items come from the list that includes those with no copy left in the backpack, as
      // the ones standing in a house may be just these.
      ClearHouseDecorate(house, Filter(GetAllUnlockDollInfoList(), kIsLiked), GetLikedItemInfoList());
      break;
    case DecorateType::Doll:
      // The empty item list leaves the items standing; pets stay too.
      ClearHouseDecorate(house, GetAllHumanDollInfoList(), {});
      break;
    case DecorateType::Item:
      ClearHouseDecorate(house, {}, items_.List);
      break;
    case DecorateType::Pet:
      ClearHouseDecorate(house, GetAllPetDollInfoList(), {});
      break;
    default:
      Log::Error("[ClearHouseDecorateByDecorateType] DecorateType {0} not exist!", static_cast<int>(type));
  }
  SaveDecorations();
}

// Takes out of the house whatever in the two lists stands there and passes over the rest, so
// callers can hand in whole collections. Nothing is saved here.
void DollDateManager::ClearHouseDecorate(HouseInfo* house, const DollList& dolls, const ItemList& items) {
  if (!house) return;
  for (const DollInfo* doll : dolls) {
    if (Remove(house->Archive->DollPlaceInfoList, doll->ID)) ReturnToBackpack(*doll->Archive);
  }
  for (const ItemInfo* item : items) {
    if (Remove(house->Archive->ItemPlaceInfoList, item->ID)) ++item->Archive->AvailableCount;
  }
}

}  // namespace Torvik::Construct

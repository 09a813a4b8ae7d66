#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/model/entries.h"
#include "foundation/singleton.h"

namespace Torvik::Construct {

/// Everything that the player collects: dolls and their skins, items, houses and boxes.
/// Every change is saved at once. A look-up that finds nothing gives null, and lists are in sheet order.
class DollDateManager : public SimpleSingleton<DollDateManager> {
 public:
  using DollList = std::vector<DollInfo*>;
  using ItemList = std::vector<ItemInfo*>;
  using SeriesList = std::vector<SeriesInfo*>;
  using ItemSeriesList = std::vector<ItemSeriesInfo*>;

  /// Joins the sheets with what is stored.
  void Init() override;
  /// Gives the starting dolls, items and houses.
  void InitAsNewUser();

  // ---- Entries and their records

  DollInfo* GetDollInfo(int id) const;
  HouseInfo* GetHouseInfo(int id) const;
  ItemInfo* GetItemInfo(int id) const;
  SeriesInfo* GetSeriesInfo(int id) const;
  ItemSeriesInfo* GetItemSeriesInfo(int id) const;
  DollInfo* GetDollInfoByName(std::string_view name) const;
  HouseInfo* GetHouseInfoByName(std::string_view name) const;
  ItemInfo* GetItemInfoByName(std::string_view name) const;
  SeriesInfo* GetSeriesInfoByName(std::string_view name) const;
  ItemSeriesInfo* GetItemSeriesInfoByName(std::string_view name) const;

  const DollList& GetDollInfoList() const { return dolls_.List; }
  const std::vector<HouseInfo*>& GetAllHouseInfoList() const { return houses_.List; }
  const ItemList& GetItemInfoList() const { return items_.List; }
  const SeriesList& GetSeriesInfoList() const { return series_.List; }
  const ItemSeriesList& GetItemSeriesInfoList() const { return item_series_.List; }
  DollList GetDollInfoListBySeries(int seriesId) const;
  SeriesList GetSeriesInfoListByDollId(int dollId) const;
  ItemList GetItemInfoListBySeries(int seriesId) const;

  DollArchiveData* GetDollArchiveData(int id);
  HouseArchiveData* GetHouseArchiveData(int id);
  ItemArchiveData* GetItemArchiveData(int id);
  SeriesArchiveData* GetSeriesArchiveData(int id);
  ItemSeriesArchiveData* GetItemSeriesArchiveData(int id);
  DollArchiveData* CreateNewDollArchiveData(int id);
  HouseArchiveData* CreateNewHouseArchiveData(int id);
  ItemArchiveData* CreateNewItemArchiveData(int id);
  SeriesArchiveData* CreateNewSeriesArchiveData(int id);
  ItemSeriesArchiveData* CreateNewItemSeriesArchiveData(int id);
  std::deque<DollArchiveData>& GetDollArchiveDataList() { return Info.Dolls; }
  std::deque<HouseArchiveData>& GetHouseArchiveDataList() { return Info.Houses; }
  std::deque<ItemArchiveData>& GetItemArchiveDataList() { return Info.Items; }
  std::deque<SeriesArchiveData>& GetSeriesArchiveDataList() { return Info.Series; }
  std::deque<ItemSeriesArchiveData>& GetItemSeriesArchiveDataList() { return Info.ItemSeries; }

  // ---- Progress. A series that was once complete stays so.

  void RefreshSeriesData(int seriesId);
  void RefreshSeriesDataByDollID(int dollId);
  void RefreshAllSeriesData();
  void RefreshItemSeriesData(int seriesId);
  void RefreshAllItemSeriesData();

  int GetDollCount() const;
  int GetHouseCount() const;
  /// Kinds of item, and copies of them.
  int GetItemTypeCount() const;
  int GetItemCount() const;
  /// Copies of the skin level whose number is that rarity's.
  int GetTypeOfSkinCount(Rarity rarity) const;
  int GetAllDollAndItemCount() const;

  // ---- Boxes. Opening one only draws: the caller adds the prize to the collection.

  void AddDollBox(int id, int count = 1);
  void AddItemBox(int id, int count = 1);
  /// Nothing, and the box is kept, when it cannot be filled.
  std::optional<SeriesOpenResult> OpenDollBox(int id);
  ItemInfo* OpenItemBox(int id);
  std::optional<SeriesOpenResult> AddandOpenDollBox(int id);
  ItemInfo* AddandOpenItemBox(int id);
  /// Chooses what the debug series, 0, yields.
  void ChangeCheatDoll(int dollId, int skinId);

  /// The entries of one tab of the box screen.
  std::vector<OpenBoxItemInfo> GetItemInfoList(Quillo::UI::OpenBoxFormState state) const;
  SeriesList GetEnableSeriesInfoList() const;
  SeriesList GetEnableGeneralSeriesInfoList() const;
  SeriesList GetEnableSuperSeriesInfoList() const;
  ItemSeriesList GetEnableItemSeriesInfoList() const;
  const Config::FreeBoxsConfigData* GetFreeBoxsConfig(std::string_view name) const;

  int GetSeriesTotalWeight(int seriesId) const;
  int GetDollWeightInSeries(int seriesId, int dollId) const;
  int ItemTotalWeight() const;

  // ---- Draws

  /// Whether the next box of the series must hold a skin of its guaranteed level.
  static bool IsGuaranteed(const SeriesInfo* series);
  static bool IsOverGuaranteedLevel(const SeriesInfo* series, int dollSkin);
  void UpdateGuaranteedData(SeriesInfo* series, int dollSkin);

  DollInfo* ExtractDoll(int seriesId, bool isGuaranteed) const;
  DollInfo* ExtractDoll(std::string_view seriesName, bool isGuaranteed) const;
  DollInfo* ExtractDoll(const SeriesInfo* series, bool isGuaranteed) const;
  static int ExtractDollSkin(const DollInfo* doll, bool isInSuperBall, bool isGuaranteed, int advancedLevel);
  /// As so many openings, guarantee and all, but without taking boxes.
  std::vector<SeriesOpenResult> ExtractDolls(int seriesId, int count);
  std::vector<SeriesOpenResult> ExtractDolls(std::string_view seriesName, int count);
  std::vector<SeriesOpenResult> ExtractDolls(SeriesInfo* series, int count);
  ItemInfo* ExtractItem(int id) const;
  ItemInfo* ExtractItem(std::string_view name) const;
  ItemInfo* ExtractItem(const ItemSeriesInfo* series) const;
  ItemList ExtractItems(int id, int count) const;
  ItemList ExtractItems(std::string_view name, int count) const;
  ItemList ExtractItems(const ItemSeriesInfo* series, int count) const;
  /// Over all items, whatever the series.
  ItemInfo* ExtractItemFormDollBox(int seriesId) const;

  std::vector<DollWeight> GetDollWeightList(const SeriesInfo* series, bool isGuaranteed) const;
  static std::vector<SkinWeight> GetSkinWeightList(const DollInfo* doll, bool isInSuperBall,
                                                   bool isGuaranteed, int advancedLevel);
  static std::vector<ItemWeight> GetItemWeightList(const ItemList& items);
  DollInfo* GetRandomDoll(const std::vector<DollWeight>& weights) const;
  static int GetRandomSkin(const std::vector<SkinWeight>& weights);
  ItemInfo* GetRandomItem(const std::vector<ItemWeight>& weights) const;

  // ---- Dolls

  void AddDoll(int dollId);
  /// Adds a copy of a skin level. A doll wears its first.
  void CollectDollSkin(int dollId, int addLevel);
  void ChangeDollSkin(int dollId, int targetLevel);
  bool IsDollNeedExchange(int dollId, int skinId) const;
  int GetExchangeCoin(int dollId, int skinId) const;
  /// Trades one duplicate for coins, and calls back if it did.
  void ExchangeDoll(int dollId, int skinId, const std::function<void()>& callback = {});
  /// Trades every duplicate.
  void TryExchangeRedundantDoll();
  void SwitchDollLike(int dollId);
  void LikeDoll(int dollId);
  void DislikeDoll(int dollId);

  DollList GetAllUnlockDollInfoList() const;
  DollList GetAllUnlockHumanDollInfoList() const;
  DollList GetAllUnlockPetDollInfoList() const;
  DollList GetAllHumanDollInfoList() const;
  DollList GetAllPetDollInfoList() const;
  DollList GetLikedHumanDollInfoList() const;
  DollList GetLikedPetDollInfoList() const;
  std::vector<DecorationSearch> GetHumanDollSearchTag() const;
  std::vector<DecorationSearch> GetPetDollSearchTag() const;
  /// Among the owned ones; all of them without a tag.
  DollList GetHumanDollInfoListBySearch(const std::optional<DecorationSearch>& tag) const;
  DollList GetPetDollInfoListBySearch(const std::optional<DecorationSearch>& tag) const;
  /// The doll or pet that the player was given last, new or in a new look, since the game started; null
  /// before any.
  DollInfo* GetLastGivenDollInfo() const { return GetDollInfo(last_given_doll_); }

  // ---- The members' doll of the month

  /// Gives a weekly or monthly member this month's doll, once, and shows it.
  void CheckSubscribeMembershipDolls();
  void UnlockSubscribeMembershipDolls();
  void AddSubscribeMembershipDoll(const Config::FreeDollsConfigData* row);
  /// Takes the latest gift back, and forgets that it was given.
  void LockSubscribeMembershipDolls();
  void SubSubscribeMembershipDoll();
  /// The local month, YYYYMM.
  static std::string GetCurSubscribeMembershipDollID();
  const Config::FreeDollsConfigData* GetCurSubscribeMembershipDollData(std::string_view id) const;
  const Config::FreeDollsConfigData* GetCurFreeDollsConfigData() const;

  // ---- Items

  void AddItem(int itemId);
  void SwitchItemLike(int itemId);
  void LikeItem(int itemId);
  void DislikeItem(int itemId);
  /// Those with a copy in the backpack.
  ItemList GetAllUnlockItemInfoList() const;
  ItemList GetLikedItemInfoListInBackpack() const;
  ItemList GetLikedItemInfoList() const;
  ItemList GetItemInfoListByRarity(Rarity rarity) const;
  std::vector<DecorationSearch> GetItemSearchTag() const;
  /// Among those in the backpack; all of them without a tag.
  ItemList GetItemInfoListBySearch(const std::optional<DecorationSearch>& tag) const;

  // ---- Houses. Placing works on the current house, and only records: the views move the things.

  int CurrentHouse() const { return Info.CurrentHouse; }
  void ChangeHouse(int houseId);
  void AddHouse(int houseID);
  /// Whether the house is within its limit, with one thing more if `isNew`. Warns the player when it is not.
  bool CouldPutIn(bool isNew);

  /// Takes the doll from another house, if it stands in one.
  void PutDoll(int dollId, Vec3 position);
  void ChangeDoll(int dollId, Vec3 position);
  void TakeBackDoll(int dollId);
  /// From whichever house it stands in.
  void ForceTakeBackDoll(int dollId);
  /// A house holds one copy of an item, and it must come from the backpack.
  bool CanPutItem(int itemId) const;
  /// False, and nothing changes, unless `CanPutItem`.
  bool PutItem(int itemId, Vec3 position);
  void ChangeItem(int itemId, Vec3 position);
  void TakeBackItem(int itemId);

  /// Keeps a record for each of these pieces of the house's template, and for no others. New ones are packed.
  void UpdateFurniturePlaceInfo(int ID, const std::vector<int>& pieceIds);
  void BuildFurniture(int houseID, int furnitureID);
  void BuildAllFurniture(int houseID);
  bool IsBuildFurnitureFinish(int houseID) const;

  /// These return dolls and items to the backpack. The fixed furniture stays.
  void ClearAllHouseDecorate();
  void ClearAllHouseDecorate(HouseInfo* house);
  void ClearAllHouseDecorate(int houseId) { ClearAllHouseDecorate(GetHouseInfo(houseId)); }
  void ClearCurHouseDecorate() { ClearAllHouseDecorate(CurrentHouse()); }
  void ClearCurHouseDecorateByDecorateType(DecorateType type);
  void ClearHouseDecorateByDecorateType(HouseInfo* house, DecorateType type);
  /// The caller saves.
  void ClearHouseDecorate(HouseInfo* house, const DollList& dolls, const ItemList& items);

  // ---- For the debug panel

  void UnlockAllDolls();
  void CollectAllDollSkin();
  /// One more copy of every item.
  void UnlockAllItems();

  MK_DollsInfo Info;
  bool IsInit = false;
  int CheatDollId = 1;
  int CheatDollSkin = 1;

 private:
  /// Owns the entries of one sheet, and lists them.
  template <class Entry>
  struct Entries {
    std::deque<Entry> Storage;
    std::vector<Entry*> List;
  };

  /// Counts below 0 in the stored lists are logged, and taken from the last good copy or made 0.
  void KeepStoredCountsInRange();
  void JoinDolls();
  void RefreshProgress(SeriesInfo& series) const;
  void RefreshProgress(ItemSeriesInfo& series) const;
  /// Counts towards the guarantee if it succeeds.
  std::optional<SeriesOpenResult> DrawDollBox(SeriesInfo& series);
  std::optional<SeriesOpenResult> DrawCheatBox() const;
  /// Saves the dolls, and tells the series and analytics that this one came or went.
  void CommitDoll(int dollId);
  void SetDollLiked(std::string_view operation, int dollId, bool liked);
  void SetItemLiked(std::string_view operation, int itemId, bool liked);
  std::vector<DecorationSearch> DollSearchTags(const DollList& dolls) const;
  DollList SearchDolls(const DollList& dolls, const std::optional<DecorationSearch>& tag) const;
  HouseInfo* CurrentHouseInfo() const { return GetHouseInfo(CurrentHouse()); }
  /// Out of the house that it stands in. The caller saves.
  void Unplace(DollInfo& doll) const;
  void SaveDecorations() const;

  Entries<DollInfo> dolls_;
  Entries<HouseInfo> houses_;
  Entries<ItemInfo> items_;
  Entries<SeriesInfo> series_;
  Entries<ItemSeriesInfo> item_series_;
  const Config::FreeDollsConfigSheet* free_dolls_ = nullptr;
  const Config::FreeBoxsConfigSheet* free_boxes_ = nullptr;
  int last_given_doll_ = 0;
};

}  // namespace Torvik::Construct

#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "collection/model/collection_types.h"
#include "data/stored_record.h"

// What is stored of the collection: one record for each row of its sheets, found by `ConfigID`.
// Times are Unix seconds, and 0 is never.

namespace Torvik::Construct {

struct SkinArchiveData {
  int ID = 0;     ///< the skin level, 1 to 4
  int Count = 0;  ///< every copy beyond the first is worth coins

  static constexpr std::string_view kNeededFields[] = {"ID", "Count"};

  REFLECT(SkinArchiveData, (), ID, Count)
};

struct DollArchiveData {
  bool IsCompleteAllSkin() const { return static_cast<int>(CollectSkin.size()) == TotalSkinCount; }
  /// Null when that level has not been collected.
  SkinArchiveData* FindSkin(int level);

  bool IsUnlock = false;
  int64_t UnlockTime = 0;
  int Count = 0;  ///< 1 while owned: it is the skins that repeat
  bool IsInBackpack = true;
  int AvailableCount = 0;
  int TotalSkinCount = 1;
  std::vector<SkinArchiveData> CollectSkin;  ///< in the order collected
  int CurSkinLevel = 1;
  bool IsLiked = false;
  int ConfigID = 0;
  int PlacedHouseId = 0;  ///< 0 while in the backpack

  static constexpr std::string_view kNeededFields[] = {
      "IsUnlock", "Count", "AvailableCount", "CollectSkin", "CurSkinLevel", "ConfigID", "PlacedHouseId"};

  REFLECT(DollArchiveData, (), IsUnlock, UnlockTime, Count, IsInBackpack, AvailableCount, TotalSkinCount,
          CollectSkin, CurSkinLevel, IsLiked, ConfigID, PlacedHouseId)
};

struct ItemArchiveData {
  bool IsInBackpack() const { return AvailableCount > 0; }

  bool IsUnlock = false;
  int64_t UnlockTime = 0;
  int Count = 0;
  int AvailableCount = 0;  ///< copies that stand in no house
  bool IsLiked = false;
  int ConfigID = 0;

  static constexpr std::string_view kNeededFields[] = {"IsUnlock", "Count", "AvailableCount", "ConfigID"};

  REFLECT(ItemArchiveData, (), IsUnlock, UnlockTime, Count, AvailableCount, IsLiked, ConfigID)
};

/// Where a doll or an item stands in a house.
struct PlaceInfo {
  Vec3 Position() const { return {X, Y, Z}; }

  int ID = 0;
  float X = 0;
  float Y = 0;
  float Z = 0;

  static constexpr std::string_view kNeededFields[] = {"ID", "X", "Y", "Z"};

  REFLECT(PlaceInfo, (), ID, X, Y, Z)
};
using DollPlaceInfo = PlaceInfo;
using ItemPlaceInfo = PlaceInfo;

/// One of the fixed pieces that a house comes with.
struct FurniturePlaceInfo {
  int ID = 0;
  Construct::FurnitureState FurnitureState = Construct::FurnitureState::Package;

  static constexpr std::string_view kNeededFields[] = {"ID", "FurnitureState"};

  REFLECT(FurniturePlaceInfo, (), ID, FurnitureState)
};

/// Each list has at most one record for an id.
struct HouseArchiveData {
  bool IsUnlock = false;
  int64_t UnlockTime = 0;
  int ConfigID = 0;
  std::vector<DollPlaceInfo> DollPlaceInfoList;
  std::vector<FurniturePlaceInfo> FurniturePlaceInfoList;
  std::vector<ItemPlaceInfo> ItemPlaceInfoList;

  static constexpr std::string_view kNeededFields[] = {"IsUnlock", "ConfigID", "DollPlaceInfoList",
                                                       "FurniturePlaceInfoList", "ItemPlaceInfoList"};

  REFLECT(HouseArchiveData, (), IsUnlock, UnlockTime, ConfigID, DollPlaceInfoList, FurniturePlaceInfoList,
          ItemPlaceInfoList)
};

/// What doll series and item series have in common.
struct BoxArchiveData {
  bool IsUnlock = false;
  int64_t FirstOpenTime = 0;
  int64_t UnlockTime = 0;  ///< when the first box came
  bool IsComplete = false;
  int CollectCount = 0;
  int ConfigID = 0;
  int Count = 0;  ///< unopened boxes

  static constexpr std::string_view kNeededFields[] = {"IsUnlock", "IsComplete", "CollectCount", "ConfigID",
                                                       "Count"};

  REFLECT(BoxArchiveData, (), IsUnlock, FirstOpenTime, UnlockTime, IsComplete, CollectCount, ConfigID, Count)
};

struct SeriesArchiveData : BoxArchiveData {
  int TotalDollCount = 0;
  int GuaranteedCumulativeCount = 0;  ///< boxes opened since the last skin of the guaranteed level

  REFLECT(SeriesArchiveData, (BoxArchiveData), TotalDollCount, GuaranteedCumulativeCount)
};

struct ItemSeriesArchiveData : BoxArchiveData {
  int TotalItemCount = 0;

  REFLECT(ItemSeriesArchiveData, (BoxArchiveData), TotalItemCount)
};

}  // namespace Torvik::Construct

/// The stored collection. The lists only grow, and are deques because entries point into them.
class MK_DollsInfo : public StoredRecord {
 public:
  MK_DollsInfo();

  STORED_FIELD(CurrentHouse, 1);
  STORED_FIELD(Houses, std::deque<Torvik::Construct::HouseArchiveData>());
  STORED_FIELD(Dolls, std::deque<Torvik::Construct::DollArchiveData>());
  STORED_FIELD(Series, std::deque<Torvik::Construct::SeriesArchiveData>());
  STORED_FIELD(Items, std::deque<Torvik::Construct::ItemArchiveData>());
  STORED_FIELD(ItemSeries, std::deque<Torvik::Construct::ItemSeriesArchiveData>());
  STORED_FIELD(DollsCollecte, std::map<int, int>());
};

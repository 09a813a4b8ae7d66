#pragma once

#include <string>
#include <vector>

#include "collection/model/archive.h"
#include "data/sheets/collection_sheets.h"

namespace Torvik::Construct {

/// A row of a sheet, joined with the player's stored record of it. Entries last as long as the process.
template <class ArchiveData, class Row>
struct CollectionEntry {
  int ID = 0;
  std::string Name;
  ArchiveData* Archive = nullptr;
  const Row* Config = nullptr;
};

struct DollInfo : CollectionEntry<DollArchiveData, ::Config::DollsConfigData> {
  /// The whole look of a skin level. Outside 1 to 4: an error in the log, and the underwear.
  std::vector<std::string> GetSkinSlotInfoById(int skinId) const;
  /// What is put on for a skin level. Outside 1 to 4: an error in the log, and nothing.
  std::vector<std::string> GetSkinDressInfoById(int skinId) const;
  std::vector<std::string> GetUnderwearSlotInfo() const { return SkinConfig->Level0; }
  void RefreshTotalSkinCount();

  const ::Config::DollsSkinConfigData* SkinConfig = nullptr;
};

struct SeriesInfo : CollectionEntry<SeriesArchiveData, ::Config::SeriesConfigData> {
  bool Is(SeriesType type) const { return Config->Type == EnumName(type); }
  /// Boxes left until the guaranteed one.
  int LeftGuaranteedCount() const { return Config->GuaranteedCount - Archive->GuaranteedCumulativeCount; }
};

struct HouseInfo : CollectionEntry<HouseArchiveData, ::Config::HouseConfigData> {};
struct ItemInfo : CollectionEntry<ItemArchiveData, ::Config::ItemConfigData> {};
struct ItemSeriesInfo : CollectionEntry<ItemSeriesArchiveData, ::Config::ItemSeriesConfigData> {};

/// What one doll box holds.
struct SeriesOpenResult {
  DollInfo* Doll = nullptr;
  int DollSkin = 0;
  ItemInfo* Item = nullptr;
};

// Lines of a draw. `Weight` is the running total, so the last line holds the sum.
struct DollWeight {
  int DollId = 0;
  int Weight = 0;
};
struct SkinWeight {
  int Level = 0;
  int Weight = 0;
};
struct ItemWeight {
  int ItemId = 0;
  int Weight = 0;
};

}  // namespace Torvik::Construct

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/csv_sheet.h"

namespace Config {

/// A collectable doll or pet. The lists have one entry for each skin level, level 1 first.
struct DollsConfigData : SheetRow<DollsConfigData> {
  int ID = 0;
  std::string Name;        ///< names the doll's template
  std::string NameString;  ///< shown as it stands
  int Type = 0;            ///< a `DollType`
  std::vector<int> VIPRarity;
  std::vector<int> Rarity;
  std::vector<int> SkinWeight;
  std::vector<std::string> Classification;  ///< search tags
  std::vector<int> Value;                   ///< coins for a duplicate
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"SkinWeight", "Value"};

  REFLECT(DollsConfigData, (), ID, Name, NameString, Type, VIPRarity, Rarity, SkinWeight, Classification,
          Value, Desc)
};

struct DollsConfigSheet : CSVSheet<DollsConfigSheet, DollsConfigData, &DollsConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/DollsConfig";
  const DollsConfigData* GetDollsConfigData(int ID) const { return Find(ID); }
};

/// What a doll wears: `LevelN` is the whole look of a skin, `LevelNDress` what is put on over `Level0`.
struct DollsSkinConfigData : SheetRow<DollsSkinConfigData> {
  int ID = 0;
  std::vector<std::string> ComArray;
  std::vector<std::string> Level0;
  std::vector<std::string> Level1;
  std::vector<std::string> Level1Dress;
  std::vector<std::string> Level2;
  std::vector<std::string> Level2Dress;
  std::vector<std::string> Level3;
  std::vector<std::string> Level3Dress;
  std::vector<std::string> Level4;
  std::vector<std::string> Level4Dress;
  std::vector<std::string> Preserve;

  REFLECT(DollsSkinConfigData, (), ID, ComArray, Level0, Level1, Level1Dress, Level2, Level2Dress, Level3,
          Level3Dress, Level4, Level4Dress, Preserve)
};

struct DollsSkinConfigSheet : CSVSheet<DollsSkinConfigSheet, DollsSkinConfigData, &DollsSkinConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/DollsSkinConfig";
  const DollsSkinConfigData* GetDollsSkinConfigData(int ID) const { return Find(ID); }
};

/// A doll box: what it can give, and how it is opened.
struct SeriesConfigData : SheetRow<SeriesConfigData> {
  int ID = 0;
  std::string Name;
  std::string AssetName;
  std::vector<int> Steps;  ///< gestures, each with one entry of `StepsParam`
  std::vector<std::string> StepsParam;
  bool Enable = false;
  int UnlockLevel = 0;
  int Currency = 0;
  int Price = 0;
  float ItemWeight = 0;
  std::string Type;  ///< the name of a `SeriesType`
  std::vector<int> DollsID;
  std::vector<int> DollsWeight;
  int GuaranteedCount = 0;  ///< at most this many boxes until `GuaranteedLevel` is drawn
  int GuaranteedLevel = 0;
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price", "DollsWeight", "GuaranteedCount"};

  REFLECT(SeriesConfigData, (), ID, Name, AssetName, Steps, StepsParam, Enable, UnlockLevel, Currency, Price,
          ItemWeight, Type, DollsID, DollsWeight, GuaranteedCount, GuaranteedLevel, Desc)
};

struct SeriesConfigSheet : CSVSheet<SeriesConfigSheet, SeriesConfigData, &SeriesConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/SeriesConfig";
  const SeriesConfigData* GetSeriesConfigData(int ID) const { return Find(ID); }
};

/// A piece of furniture or decoration.
struct ItemConfigData : SheetRow<ItemConfigData> {
  int ID = 0;
  std::string Name;
  std::string AssetName;
  int Series = 0;
  int Type = 0;
  int Rarity = 0;
  int Weight = 0;
  int DollBallWeight = 0;
  std::vector<std::string> Classification;
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Weight", "DollBallWeight"};

  REFLECT(ItemConfigData, (), ID, Name, AssetName, Series, Type, Rarity, Weight, DollBallWeight,
          Classification, Desc)
};

struct ItemConfigSheet : CSVSheet<ItemConfigSheet, ItemConfigData, &ItemConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/ItemConfig";
  const ItemConfigData* GetItemConfigData(int ID) const { return Find(ID); }
};

/// An item box.
struct ItemSeriesConfigData : SheetRow<ItemSeriesConfigData> {
  int ID = 0;
  std::string Name;
  std::string AssetName;
  std::vector<int> Steps;
  std::vector<std::string> StepsParam;
  bool Enable = false;
  int UnlockLevel = 0;
  int Currency = 0;
  int Price = 0;
  std::string Type;
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price"};

  REFLECT(ItemSeriesConfigData, (), ID, Name, AssetName, Steps, StepsParam, Enable, UnlockLevel, Currency,
          Price, Type, Desc)
};

struct ItemSeriesConfigSheet
    : CSVSheet<ItemSeriesConfigSheet, ItemSeriesConfigData, &ItemSeriesConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/ItemSeriesConfig";
  const ItemSeriesConfigData* GetItemSeriesConfigData(int ID) const { return Find(ID); }
};

/// A house to buy and decorate.
struct HouseConfigData : SheetRow<HouseConfigData> {
  int ID = 0;
  std::string Name;
  std::string AssetName;
  bool Enable = false;
  int Currency = 0;
  int Price = 0;
  std::vector<int> SpecialDoll;  ///< doll id and skin level that come with the house
  std::string Type;              ///< "Normal" or "Premium"
  int Limit = 0;                 ///< dolls and items together
  int VIPLimit = 0;
  std::string Desc;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price", "Limit", "VIPLimit"};

  REFLECT(HouseConfigData, (), ID, Name, AssetName, Enable, Currency, Price, SpecialDoll, Type, Limit,
          VIPLimit, Desc)
};

struct HouseConfigSheet : CSVSheet<HouseConfigSheet, HouseConfigData, &HouseConfigData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/HouseConfig";
  const HouseConfigData* GetHouseConfigData(int ID) const { return Find(ID); }
};

/// A membership's free box.
struct FreeBoxsConfigData : SheetRow<FreeBoxsConfigData> {
  std::string Name;
  int Type = 0;
  int CD = 0;  ///< hours

  REFLECT(FreeBoxsConfigData, (), Name, Type, CD)
};

struct FreeBoxsConfigSheet : CSVSheet<FreeBoxsConfigSheet, FreeBoxsConfigData, &FreeBoxsConfigData::Name> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/FreeBoxsConfig";
  const FreeBoxsConfigData* GetFreeBoxsConfigData(std::string_view Name) const { return Find(Name); }
};

/// One month's gift doll for members.
struct FreeDollsConfigData : SheetRow<FreeDollsConfigData> {
  std::string ShowTime;  ///< YYYYMM
  int DollID = 0;
  int SkinRarity = 0;  ///< a skin level

  REFLECT(FreeDollsConfigData, (), ShowTime, DollID, SkinRarity)
};

struct FreeDollsConfigSheet
    : CSVSheet<FreeDollsConfigSheet, FreeDollsConfigData, &FreeDollsConfigData::ShowTime> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Dolls/FreeDollsConfig";
  const FreeDollsConfigData* GetFreeDollsConfigData(std::string_view ShowTime) const {
    return Find(ShowTime);
  }
};

}  // namespace Config

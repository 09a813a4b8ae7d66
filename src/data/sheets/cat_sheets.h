/*
 * Describes the yard's game data as pairs of a row struct and a sheet type. A row struct holds its
 * columns as fields and names them again in REFLECT; the sheet type after it ties that row to a
 * path and a key field, and its getter passes an id to the inherited Find. Links from one sheet to
 * another are plain ids or lists of ids, so following one takes a second look-up.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/csv_sheet.h"

namespace Config {

/// A yard, and how it unlocks.
struct NekoYardsData : SheetRow<NekoYardsData> {
  int ID = 0;
  std::string Name;
  std::vector<int> PlaceGroupIDs;
  std::string Desc;
  int Open = 0;  ///< the yard's lowest `NekoYardStatus`
  std::vector<int> Cats;
  std::vector<int> PlaceAnchors;
  int NeedCats = 0;
  int CleanGoal = 0;
  // The default of 0 does not mean none: a yard where cleaning builds nothing has to say -1.
  int AutoConstruct = 0;  ///< the place group that cleaning builds, or -1

  // Repeats every field above by name, so a field that is added, renamed or removed has to be
  // changed here as well.
  REFLECT(NekoYardsData, (), ID, Name, PlaceGroupIDs, Desc, Open, Cats, PlaceAnchors, NeedCats, CleanGoal,
          AutoConstruct)
};

// The pointer to ID makes that field the key. As a template argument it needs the complete row
// type, which is why the row struct stands before its sheet.
struct NekoYardsSheet : CSVSheet<NekoYardsSheet, NekoYardsData, &NekoYardsData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoYards";
  // Gives a pointer because an id may have no row; check it before use.
  const NekoYardsData* GetNekoYardsData(int ID) const { return Find(ID); }
};

/// A place that can be built in a yard.
struct NekoPlaceGroupData : SheetRow<NekoPlaceGroupData> {
  int ID = 0;
  std::string Name;
  int YardID = 0;
  int Default = 0;  ///< its first build level
  // kCounts holds this field's name as text, so a rename has to be made there as well as in
  // REFLECT.
  int Price = 0;
  int Exp = 0;
  std::vector<int> UnlockItems;
  std::vector<int> RequireItems;
  int NormalTickets = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price"};

  REFLECT(NekoPlaceGroupData, (), ID, Name, YardID, Default, Price, Exp, UnlockItems, RequireItems,
          NormalTickets)
};

struct NekoPlaceGroupSheet : CSVSheet<NekoPlaceGroupSheet, NekoPlaceGroupData, &NekoPlaceGroupData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoPlaceGroup";
  const NekoPlaceGroupData* GetNekoPlaceGroupData(int ID) const { return Find(ID); }
};

/// A cat.
struct NekoCatsData : SheetRow<NekoCatsData> {
  int ID = 0;
  std::string Name;
  int Yard = 0;
  int Price = 0;
  int Exp = 0;
  int UnlockLevel = 0;
  int CatType = 0;
  std::string Desc;
  int Rarity = 0;
  int BonusId = 0;
  std::vector<int> CostumeList;
  std::vector<int> CostumeSuit;
  // With {10, 20, 30} a cat has three levels, so adding a level means adding an entry. kCounts
  // names this list too, so the floor of 0 applies to its entries.
  std::vector<int> StoryCost;  ///< one entry for each of the cat's levels
  std::vector<int> CatProperties;
  int Gender = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Price", "StoryCost"};

  REFLECT(NekoCatsData, (), ID, Name, Yard, Price, Exp, UnlockLevel, CatType, Desc, Rarity, BonusId,
          CostumeList, CostumeSuit, StoryCost, CatProperties, Gender)
};

struct NekoCatsSheet : CSVSheet<NekoCatsSheet, NekoCatsData, &NekoCatsData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoCats";
  const NekoCatsData* GetNekoCatsData(int ID) const { return Find(ID); }
};

/// A goal of the yard.
struct NekoGoalData : SheetRow<NekoGoalData> {
  int ID = 0;
  int Type = 0;
  std::string Desc;
  int RequireID = 0;
  int RequireYard = 0;
  int Value = 0;
  int CatID = 0;
  int Bonus = 0;
  std::vector<int> SubType;
  std::vector<int> GridSize;
  std::vector<int> GridSpace;
  std::vector<int> TimeLimit;

  REFLECT(NekoGoalData, (), ID, Type, Desc, RequireID, RequireYard, Value, CatID, Bonus, SubType, GridSize,
          GridSpace, TimeLimit)
};

// Keyed by the goal's own ID, not by CatID or RequireYard; finding the goals of one cat means
// going through the rows.
struct NekoGoalSheet : CSVSheet<NekoGoalSheet, NekoGoalData, &NekoGoalData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoGoal";
  const NekoGoalData* GetNekoGoalData(int ID) const { return Find(ID); }
};

/// A cat's costume. Its id and its pieces are inventory items.
struct NekoCatCostumeData : SheetRow<NekoCatCostumeData> {
  // Shares its numbers with the inventory's items, so a new costume needs an id that no other item
  // uses, and changing an old one would part it from what players already hold.
  int ID = 0;
  std::string CosName;
  std::vector<int> Content;

  REFLECT(NekoCatCostumeData, (), ID, CosName, Content)
};

struct NekoCatCostumeSheet : CSVSheet<NekoCatCostumeSheet, NekoCatCostumeData, &NekoCatCostumeData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoCatCostume";
  const NekoCatCostumeData* GetNekoCatCostumeData(int ID) const { return Find(ID); }
};

/// The gift for a cat that reaches a level.
struct NekoCatLevelGiftData : SheetRow<NekoCatLevelGiftData> {
  // The row's own number, and the sheet's key. The gift for cat 3 at level 5 is found by comparing
  // CatId and CatLevel row by row, not by passing 3 or 5 to the getter.
  int ID = 0;
  int CatId = 0;
  int CatLevel = 0;
  int BonusId = 0;

  REFLECT(NekoCatLevelGiftData, (), ID, CatId, CatLevel, BonusId)
};

struct NekoCatLevelGiftSheet
    : CSVSheet<NekoCatLevelGiftSheet, NekoCatLevelGiftData, &NekoCatLevelGiftData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoCatLevelGift";
  const NekoCatLevelGiftData* GetNekoCatLevelGiftData(int ID) const { return Find(ID); }
};

/// A gift that a box in the yard can hold.
struct NekoBoxGiftData : SheetRow<NekoBoxGiftData> {
  int ID = 0;
  int RewardId = 0;
  int RewardCount = 0;
  int Type = 0;
  std::string Desc;
  int Ratio1 = 0;
  int Ratio2 = 0;
  // Under the same floor of 0 as RewardCount; Ratio1 and Ratio2 are not named in kCounts.
  int ExtraWeight = 0;
  int Rarity = 0;
  bool CanDup = false;
  int BoxType = 0;
  int YardId = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"RewardCount", "ExtraWeight"};

  REFLECT(NekoBoxGiftData, (), ID, RewardId, RewardCount, Type, Desc, Ratio1, Ratio2, ExtraWeight, Rarity,
          CanDup, BoxType, YardId)
};

struct NekoBoxGiftSheet : CSVSheet<NekoBoxGiftSheet, NekoBoxGiftData, &NekoBoxGiftData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoBoxGift";
  const NekoBoxGiftData* GetNekoBoxGiftData(int ID) const { return Find(ID); }
};

/// A small task that a cat sets.
struct NekoMinorTaskData : SheetRow<NekoMinorTaskData> {
  int ID = 0;
  int YardId = 0;
  int CatId = 0;
  int Target = 0;
  std::string Info;

  REFLECT(NekoMinorTaskData, (), ID, YardId, CatId, Target, Info)
};

struct NekoMinorTaskSheet : CSVSheet<NekoMinorTaskSheet, NekoMinorTaskData, &NekoMinorTaskData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoMinorTask";
  const NekoMinorTaskData* GetNekoMinorTaskData(int ID) const { return Find(ID); }
};

/// The props of a small task.
struct NekoMinorPropData : SheetRow<NekoMinorPropData> {
  int ID = 0;
  std::vector<int> TaskProp;

  REFLECT(NekoMinorPropData, (), ID, TaskProp)
};

struct NekoMinorPropSheet : CSVSheet<NekoMinorPropSheet, NekoMinorPropData, &NekoMinorPropData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoMinorProp";
  const NekoMinorPropData* GetNekoMinorPropData(int ID) const { return Find(ID); }
};

/// A point that cats walk through.
struct NekoWalkPathData : SheetRow<NekoWalkPathData> {
  int ID = 0;
  int Start = 0;
  // A list, so one point can lead to several others. The row holds no position, which has to come
  // from elsewhere.
  std::vector<int> Connected;
  std::vector<int> RequiredUnbuild;
  std::vector<int> RequiredBuild;
  int Yard = 0;

  REFLECT(NekoWalkPathData, (), ID, Start, Connected, RequiredUnbuild, RequiredBuild, Yard)
};

struct NekoWalkPathSheet : CSVSheet<NekoWalkPathSheet, NekoWalkPathData, &NekoWalkPathData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoWalkPath";
  const NekoWalkPathData* GetNekoWalkPathData(int ID) const { return Find(ID); }
};

/// A notification from the yard.
struct NekoNotifData : SheetRow<NekoNotifData> {
  int ID = 0;
  int NotifValue = 0;
  std::string Desc;
  // Titles and contents are numbers, one pair for each platform, while the description, icons,
  // sounds and channel are text held in the row itself. A sentence cannot be stored in these four
  // columns.
  int NotifTitleIOS = 0;
  int NotifContentIOS = 0;
  int NotifTitleAndroid = 0;
  int NotifContentAndroid = 0;
  std::string LargeIconAndroid;
  std::string LargeIconIOS;
  std::string SuperIconAndroid;
  std::string SoundAndroid;
  std::string SoundIOS;
  std::string ChannelName;
  std::string ChannelDesc;

  REFLECT(NekoNotifData, (), ID, NotifValue, Desc, NotifTitleIOS, NotifContentIOS, NotifTitleAndroid,
          NotifContentAndroid, LargeIconAndroid, LargeIconIOS, SuperIconAndroid, SoundAndroid, SoundIOS,
          ChannelName, ChannelDesc)
};

struct NekoNotifSheet : CSVSheet<NekoNotifSheet, NekoNotifData, &NekoNotifData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Neko/NekoNotif";
  const NekoNotifData* GetNekoNotifData(int ID) const { return Find(ID); }
};

}  // namespace Config

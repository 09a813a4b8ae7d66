#pragma once

#include <string>

#include "collection/model/box_type.h"
#include "foundation/prelude.h"

enum class Rarity { Popular = 1, Fancy, Rare, Ultra_Rare };
REFLECT_ENUM(Rarity, Popular, Fancy, Rare, Ultra_Rare)

/// The tabs of the decoration bag.
enum class DecorateType { Like, Doll, Item, Pet };
REFLECT_ENUM(DecorateType, Like, Doll, Item, Pet)

/// The ways to come by a box.
enum class OpenBoxItemType {
  NormalDollBox,
  NormalItemBox,
  GeneralDollTicket,
  SuperDollTicket,
  WeeklyFreeItemPackage,
  WeeklyFreeDollPackage,
  MonthlySuperDollPackage,
  None,
};
REFLECT_ENUM(OpenBoxItemType, NormalDollBox, NormalItemBox, GeneralDollTicket, SuperDollTicket,
             WeeklyFreeItemPackage, WeeklyFreeDollPackage, MonthlySuperDollPackage, None)

namespace Quillo::UI {

/// The tabs of the box screen.
enum class OpenBoxFormState { Purchased, RazidazeBalls, Furniture };
REFLECT_ENUM(OpenBoxFormState, Purchased, RazidazeBalls, Furniture)

}  // namespace Quillo::UI

namespace Torvik::Construct {

enum class DollType { Doll = 1, Pet };

/// The sheets spell these two by name.
enum class SeriesType { General, Super };
REFLECT_ENUM(SeriesType, General, Super)
enum class HouseType { Normal, Premium };
REFLECT_ENUM(HouseType, Normal, Premium)

enum class FurnitureState { Package, Build };
REFLECT_ENUM(FurnitureState, Package, Build)

/// One entry on a tab of the box screen.
struct OpenBoxItemInfo {
  int BoxID = 0;  ///< the series, or 0 where the player picks one
  OpenBoxItemType ItemType = OpenBoxItemType::None;

  bool operator==(const OpenBoxItemInfo&) const = default;
};

enum class DecorationSearchType { Classification, Box };

/// A tag to search the bag by.
struct DecorationSearch {
  DecorationSearchType Type = DecorationSearchType::Classification;
  std::string Name;

  bool operator==(const DecorationSearch&) const = default;
};

}  // namespace Torvik::Construct

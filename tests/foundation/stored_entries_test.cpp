// Each entry of a stored list reads whole or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "collection/model/archive.h"
#include "collection/model/cats/user_cat_info.h"
#include "data/profile/profile_records.h"
#include "foundation/storage/json_codec.h"

namespace {

using DravoUtils::JsonCodec;
using engine::Json;

/// The ways that `field` of `T`'s entry, as the game writes it, turns into what no entry holds, and gives
/// those that read all the same.
template <class T>
std::vector<std::string> ReadWhenSpoilt(std::string_view name) {
  std::vector<std::string> read;
  // A default entry as the codec writes it is the good text that each spoilt one starts from.
  const Json written = Json::Parse(JsonCodec::Serialize(T()));
  for (const std::string_view field : T::kNeededFields) {
    // The empty Json is only a mark: below it has the field erased, so what is tested is an absent
    // field and not a null one.
    std::vector<std::pair<std::string, Json>> spoilt = {{"missing", Json()},
                                                        {"an object", Json::Parse(R"({"x": true})")}};
    // The game writes text, names of an enumeration and the largest integers as strings.
    if (!written.Find(field)->IsString()) spoilt.emplace_back("\"abc\"", Json(std::string("abc")));
    // Together with the line before, this gives each field three spoilt forms: missing, an object,
    // and either a text where none belongs or a list in place of a text.
    if (written.Find(field)->IsString()) spoilt.emplace_back("a list", Json::Parse("[1]"));
    for (const auto& [how, value] : spoilt) {
      // A fresh copy each time, so exactly one field is wrong and a refusal can only be due to
      // that field.
      Json entry = written;
      if (value.IsNull()) {
        entry.Erase(field);
      } else {
        entry[std::string(field)] = value;
      }
      try {
        // The entry is wrapped in a list of one, as it is the reading of list entries that has to
        // refuse it.
        JsonCodec::Deserialize<std::deque<T>>(Json(Json::Array{entry}).Dump());
        // Reached only if the read did not throw. The line noted names the type, the field and the
        // damage, such as an entry read with its field missing.
        read.push_back(fmt::format("{} with {} {}", name, field, how));
      } catch (const engine::JsonError&) {
      }
    }
  }
  return read;
}

TEST(StoredEntries, AnEntryWithoutAFieldItNeedsOrWithOneOfAnotherTypeIsDamage) {
  using namespace Torvik::Construct;
  std::vector<std::vector<std::string>> read = {
      ReadWhenSpoilt<UserItemData>("UserItemData"),
      ReadWhenSpoilt<MK_UserPaymentRecord>("MK_UserPaymentRecord"),
      ReadWhenSpoilt<AdUnitRecord>("AdUnitRecord"),
      ReadWhenSpoilt<PlacementRecord>("PlacementRecord"),
      ReadWhenSpoilt<DollArchiveData>("DollArchiveData"),
      ReadWhenSpoilt<SkinArchiveData>("SkinArchiveData"),
      ReadWhenSpoilt<ItemArchiveData>("ItemArchiveData"),
      ReadWhenSpoilt<HouseArchiveData>("HouseArchiveData"),
      ReadWhenSpoilt<PlaceInfo>("PlaceInfo"),
      ReadWhenSpoilt<FurniturePlaceInfo>("FurniturePlaceInfo"),
      ReadWhenSpoilt<SeriesArchiveData>("SeriesArchiveData"),
      ReadWhenSpoilt<ItemSeriesArchiveData>("ItemSeriesArchiveData"),
      ReadWhenSpoilt<PlaceLevel>("PlaceLevel"),
      ReadWhenSpoilt<YardInfo>("YardInfo"),
      ReadWhenSpoilt<CatInfo>("CatInfo"),
      ReadWhenSpoilt<NekoGoal>("NekoGoal"),
      ReadWhenSpoilt<SkinWorn>("SkinWorn"),
      ReadWhenSpoilt<ActivityDic>("ActivityDic"),
      ReadWhenSpoilt<NekoTaskRecord>("NekoTaskRecord"),
  };
  std::vector<std::string> all;
  // The results are joined so that a failure prints every spoilt entry that was read, across all
  // types, and not just those of the first type.
  for (const auto& some : read) all.insert(all.end(), some.begin(), some.end());
  EXPECT_THAT(all, testing::IsEmpty());
}

TEST(StoredEntries, AFieldThatNoEntryNeedsMayBeMissingAndOneTheGameDroppedIsSkipped) {
  // IsLiked is left out and Retired is no field of the type. Neither may cost the entry: the first
  // keeps its default, false, and the second is passed over.
  const auto doll = JsonCodec::Deserialize<std::deque<Torvik::Construct::DollArchiveData>>(
      R"([{"IsUnlock": true, "Count": 1, "AvailableCount": 1, "CollectSkin": [], "CurSkinLevel": 2,
           "ConfigID": 10001, "PlacedHouseId": 0, "Retired": 5}])");
  ASSERT_EQ(doll.size(), 1u);
  EXPECT_EQ(doll[0].ConfigID, 10001);
  EXPECT_EQ(doll[0].CurSkinLevel, 2);
  EXPECT_FALSE(doll[0].IsLiked);
}

}  // namespace

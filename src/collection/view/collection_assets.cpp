/*
 * Turns names and ids into asset paths and loads the prefab or sprite found there. Series ids are
 * first looked up in DollDateManager, because the folders carry the series name; an id without a
 * record gives null and no load is tried.
 */
#include "collection/view/collection_assets.h"

#include "collection/model/doll_date_manager.h"
#include "engine/assets/assets.h"
#include "engine/scene/registry.h"
#include "foundation/storage/game_assets.h"

using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(SpriteList);

namespace {

SceneObject* Load(const std::string& path) { return Quillo::Assets::ResourcesAsset::Load<SceneObject>(path); }

}  // namespace

SceneObject* BoxUtil::LoadBox(const std::string& boxName) { return Load("Prefab/Box/" + boxName); }

SceneObject* DollsUtil::LoadDoll(const std::string& dollName) { return Load("Prefab/Dolls/" + dollName); }

// A series named "Cats" and a doll "Tom" give "Cats/Tom", which the other overload loads from
// "Prefab/Dolls/Cats/Tom".
SceneObject* DollsUtil::LoadDoll(int seriesId, const std::string& dollName) {
  const auto* series = DollDateManager::Instance()->GetSeriesInfo(seriesId);
  return series ? LoadDoll(series->Name + "/" + dollName) : nullptr;
}

const Sprite* DollsUtil::LoadDollSprite(const std::string& dollName, const std::string& spriteName) {
  return Assets::LoadSprite("Atlas/AT_Dolls_" + dollName + "/" + spriteName);
}

// Items find their series through GetItemSeriesInfo, not through the GetSeriesInfo that dolls use.
SceneObject* ItemsUtil::LoadItem(int seriesId, const std::string& itemName) {
  const auto* series = DollDateManager::Instance()->GetItemSeriesInfo(seriesId);
  return series ? LoadItem(series->Name, itemName) : nullptr;
}

SceneObject* ItemsUtil::LoadItem(const std::string& seriesName, const std::string& itemName) {
  return Load("Prefab/Items/" + seriesName + "/" + itemName);
}

SceneObject* DollsHouseUtil::LoadDollsHouse(const std::string& houseName) {
  return Load("Prefab/DollsHouse/" + houseName);
}

const Sprite* DollsHouseUtil::LoadIcons(IconType type, int id) {
  // Indexed by IconType, so the order must match the enum: Items is 1, and id 7 loads
  // "Atlas/AT_Icons_Items/7".
  constexpr std::string_view kAtlases[] = {"Atlas/AT_Icons_Dolls", "Atlas/AT_Icons_Items",
                                           "Atlas/AT_Icons_SubscribePet"};
  // Being unsigned, a negative value becomes a huge index, so the one comparison below rejects
  // both ends.
  const auto atlas = static_cast<size_t>(type);
  return atlas < std::size(kAtlases) ? Assets::LoadSprite(fmt::format("{}/{}", kAtlases[atlas], id))
                                     : nullptr;
}

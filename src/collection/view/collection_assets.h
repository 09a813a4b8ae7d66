/*
 * Static loaders that build asset paths from names or ids, and reflected records that pair string
 * keys with sprites. The loaders keep no state; they return the loaded asset itself, which the
 * doll forms instantiate before they use it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

// Where the collection's templates and pictures lie. What is missing is logged, and null.

struct BoxUtil {
  static SceneObject* LoadBox(const std::string& boxName);
  // Adds the subfolder: "Red" becomes "Doll/Red" and loads from "Prefab/Box/Doll/Red".
  static SceneObject* LoadDollBox(const std::string& boxName) { return LoadBox("Doll/" + boxName); }
  static SceneObject* LoadItemBox(const std::string& boxName) { return LoadBox("Item/" + boxName); }
};

struct DollsUtil {
  static SceneObject* LoadDoll(const std::string& dollName);
  static SceneObject* LoadDoll(int seriesId, const std::string& dollName);
  /// The picture of one entry of a dress list.
  static const Sprite* LoadDollSprite(const std::string& dollName, const std::string& spriteName);
};

struct ItemsUtil {
  static SceneObject* LoadItem(int seriesId, const std::string& itemName);
  static SceneObject* LoadItem(const std::string& seriesName, const std::string& itemName);
};

// The values index the atlas table in LoadIcons, so a new one needs an entry there at the same
// position, or its icons come back null.
enum class IconType { Dolls, Items, SubscribePet };

struct DollsHouseUtil {
  static SceneObject* LoadDollsHouse(const std::string& houseName);
  static const Sprite* LoadIcons(IconType type, int id);
};

struct SpriteWithKey {
  std::string Key;
  const Sprite* Content = nullptr;

  REFLECT(SpriteWithKey, (), Key, Content)
};

// A component with a single list; SpriteLists below, one letter longer, is a plain struct with
// three.
class SpriteList : public Component {
 public:
  std::vector<SpriteWithKey> SpriteLists;

  REFLECT(SpriteList, (), SpriteLists)
};

/// The cat yard's pictures.
struct SpriteLists {
  std::vector<SpriteWithKey> SkinList;
  std::vector<SpriteWithKey> FurList;
  std::vector<SpriteWithKey> CatHeadList;

  REFLECT(SpriteLists, (), SkinList, FurList, CatHeadList)
};

/*
 * Decides which level is current, loads it from the level arrangement and records progress in the
 * profile or with a cat. A level is chosen by number or, when another part of the game sets one
 * through `SetLevelFromExtern`, by name; `CurrentLevel` then gives 0, which sends
 * `LoadCurrentLevel` to the stored name. The choice lives in shared state that outlasts a call, so
 * a level set from outside stays current until `ResetHiddenParam` ends it.
 */
#include "puzzle/core/level/level_manager.h"

#include "collection/model/cats/user_cat_info_manager.h"
#include "data/profile/user_info_manager.h"

using Torvik::Construct::MK_UserCatInfoManager;
using Torvik::Construct::MK_UserInfoManager;
using Item = MK_GameLevelManager::Item;

namespace {

MK_LevelArrangeData* ArrangementOrError() {
  MK_LevelArrangeData* const arrangement = MK_LevelArrangeData::Load();
  if (!arrangement) {
    Log::Error("没有排布编辑器数据");
    Log::Error("There is no level arrangement {}", MK_LevelArrangeData::DATA_PATH);
  }
  return arrangement;
}

/// Levels are numbered from 1.
Item* Numbered(std::vector<Item>& levels, int id) {
  // Level 1 is `levels[0]`; 0, negative numbers and numbers past the end give null. The pointer
  // goes into the arrangement's own list, so changes made through it stay there.
  return id >= 1 && id <= std::ssize(levels) ? &levels[id - 1] : nullptr;
}

Item* Loaded(Item* item) {
  // Callers get the invalid item in place of null, and `LoadCurrentLevel` reads the name from the
  // result without a check.
  if (!item) return Item::InvalidItem();
  item->Init();
  return item;
}

Torvik::Construct::CatInfo* FindCat(int catIndex) {
  auto& cats = MK_UserCatInfoManager::Instance()->Info.CatInfoDict;
  // Uses `find` because `[]` would add an entry for a cat that is not there.
  const auto found = cats.find(catIndex);
  return found == cats.end() ? nullptr : &found->second;
}

}  // namespace

int MK_GameLevelManager::CurrentLevel() {
  // The forced test level comes before everything, even a level set by name. The profile's level
  // is raised to at least 1, which keeps 0 free to mean "by name".
  if (UseForceTestLevel) return ForceTestLevel;
  return UseLevelString ? 0 : std::max(1, FixedCurrentLevel());
}

int MK_GameLevelManager::FixedCurrentLevel() { return MK_UserInfoManager::Instance()->Info.Level; }

bool MK_GameLevelManager::SetFixedCurrentLevel(int level, bool save) {
  // Without an arrangement `LevelCount` is 0, so every level is refused and the profile stays as
  // it is.
  if (level < 1 || level > LevelCount()) return false;
  MK_UserInfoManager::Instance()->Info.Level = level;
  if (save) MK_UserInfoManager::Instance()->SaveData();
  return true;
}

int MK_GameLevelManager::LevelCount() {
  const MK_LevelArrangeData* arrangement = MK_LevelArrangeData::Load();
  return arrangement ? static_cast<int>(arrangement->Datas.size()) : 0;
}

void MK_GameLevelManager::IncreaseLevel(bool save) {
  // A forced or named level is not part of the numbered run, so winning it moves no progress. It
  // only ends the hidden level, if one is set.
  if ((UseForceTestLevel && ForceTestLevel > 0) || UseLevelString || FixedCurrentLevel() < 1)
    return ResetHiddenParam(false);
  MK_UserInfoManager* const profile = MK_UserInfoManager::Instance();
  // A `CatIndex` below 1 means the main run. A cat that is not found gains nothing, but the
  // profile is still saved if asked.
  if (CatIndex < 1) {
    ++profile->Info.Level;
    profile->RefreshAdRewardBoost();
  } else if (auto* cat = FindCat(CatIndex)) {
    ++cat->CatLevelProgress;
    MK_UserCatInfoManager::Instance()->Info.SaveCatInfoDict();
  }
  if (save) profile->SaveData();
}

int MK_GameLevelManager::CurrentCatLevel(int catIndex) {
  const auto* cat = FindCat(catIndex);
  // A cat without an entry is at its first level, as cat levels too are numbered from 1.
  return cat ? cat->CatLevelProgress : 1;
}

bool MK_GameLevelManager::IsLevelExist(const std::string& levelName) {
  MK_LevelArrangeData* const arrangement = MK_LevelArrangeData::Load();
  return arrangement && arrangement->ContainsGameData(levelName);
}

bool MK_GameLevelManager::IsLevelExist(const std::vector<std::string>& levelNames) {
  // `all_of` is true for an empty list, so no names at all has to be ruled out first.
  return !levelNames.empty() &&
         std::ranges::all_of(levelNames, [](const std::string& name) { return IsLevelExist(name); });
}

std::string MK_GameLevelManager::GetCurrentLevelString(bool reset) {
  // With `reset` the name is handed out once: the next call gets an empty string until a level is
  // loaded again.
  return reset ? std::exchange(CurrentLevelString.Get(), "") : CurrentLevelString.Get();
}

Item* MK_GameLevelManager::LoadCurrentLevel() {
  const int id = CurrentLevel();
  Item* const item = id != 0 ? LoadLevel(id) : LoadLevel(DefinedInGameMainLevelString);
  // Set after a failed load too, and then holds the name of the invalid item.
  CurrentLevelString = item->LevelName;
  return item;
}

Item* MK_GameLevelManager::LoadLevel(int id) {
  MK_LevelArrangeData* const arrangement = ArrangementOrError();
  if (!arrangement) return Item::InvalidItem();
  Item* const item = Numbered(arrangement->Datas, id);
  if (!item) {
    Log::Info("[LoadLevel] LevelID超出现有关卡数量");
    Log::Error("{}: there is no level {}: the arrangement has {}", MK_LevelArrangeData::LEVEL_FOLDER, id,
               arrangement->Datas.size());
  }
  Item* const loaded = Loaded(item);
  // The number is the level's place in the arrangement, which `ParseLevel` does not know: it
  // leaves `LevelId` at -1. Loading by name or for a cat does not set it.
  if (loaded->LevelAsset) loaded->LevelAsset->LevelId = id;
  return loaded;
}

Item* MK_GameLevelManager::LoadLevel(const std::string& levelName) {
  MK_LevelArrangeData* const arrangement = ArrangementOrError();
  if (!arrangement) return Item::InvalidItem();
  Item* const item = arrangement->GetGameData(levelName);
  if (!item) {
    Log::Error("没有找到数据");
    Log::Error("{}/{}: the arrangement has no such level", MK_LevelArrangeData::LEVEL_FOLDER, levelName);
  }
  return Loaded(item);
}

Item* MK_GameLevelManager::LoadCatLevel(int id, int catIndex) {
  MK_LevelArrangeData* const arrangement = ArrangementOrError();
  if (!arrangement) return Item::InvalidItem();
  const auto cat = std::ranges::find(arrangement->ExtraLevels, catIndex,
                                     &MK_LevelArrangeData::TamselLevelArrangeItem::CatId);
  if (cat == arrangement->ExtraLevels.end()) {
    Log::Error("没有对应猫的关卡");
    Log::Error("{}: the arrangement has no levels of cat {}", MK_LevelArrangeData::LEVEL_FOLDER, catIndex);
    return Item::InvalidItem();
  }
  Item* const item = Numbered(cat->CatLevels, id);
  if (!item) {
    Log::Info("[LoadLevel] LevelID超出现有猫关卡数量");
    Log::Error("{}: there is no level {} of cat {}: the arrangement has {}",
               MK_LevelArrangeData::LEVEL_FOLDER, id, catIndex, cat->CatLevels.size());
  }
  return Loaded(item);
}

Item* MK_GameLevelManager::GetLevelArrangeItem(int level) {
  // -1 stands for the current level, which may itself turn out as 0 and is then looked up by name
  // below. Unlike `LoadLevel`, this does not call `Init` on the item and returns null when there
  // is none.
  if (level == -1) level = CurrentLevel();
  MK_LevelArrangeData* const arrangement = MK_LevelArrangeData::Load();
  if (!arrangement || level > LevelCount()) {
    Log::Error(
        "[MK_GameLevelManager.GetCurrentLevelHard] LoadAsset LevelArrangeData is null or currentLevel out of "
        "level count");
    return nullptr;
  }
  return level == 0 ? arrangement->GetGameData(DefinedInGameMainLevelString.Get())
                    : Numbered(arrangement->Datas, level);
}

int MK_GameLevelManager::GetLevelHard(int level) {
  const Item* item = GetLevelArrangeItem(level);
  return item ? item->HardLevel : 0;
}

int MK_GameLevelManager::GetLevelBoostTipsItemId(int level) {
  const Item* item = GetLevelArrangeItem(level);
  return item ? item->BoostTipsItemId : 0;
}

void MK_GameLevelManager::SetLevelFromExtern(const std::string& name, const std::string& levelTitle,
                                             const std::string& levelFromActivity,
                                             const std::string& levelFromScene) {
  DefinedInGameMainLevelString = ExtraLevel = name;
  // Both flags go with the name set above: `UseLevelString` makes the name count, and
  // `IsHiddenLevel` lets `ResetHiddenParam` undo it.
  IsHiddenLevel = UseLevelString = true;
  ExtraLevelFromScene = levelFromScene;
  SpecialLevelTitle = levelTitle;
  LevelFromActivity = levelFromActivity;
}

void MK_GameLevelManager::ResetHiddenParam(bool retry) {
  // On a retry the name and flags stay, so the same level loads again. The scene, title and
  // activity are left to `LeaveLevelClearScene`.
  if (!IsHiddenLevel || retry) return;
  IsHiddenLevel = UseLevelString = false;
  DefinedInGameMainLevelString->clear();
}

std::string MK_GameLevelManager::GetLevelFromScene(bool isLeave) {
  // Copied before the clearing, which would otherwise empty the result.
  std::string scene = ExtraLevelFromScene;
  if (isLeave) LeaveLevelClearScene();
  return scene;
}

void MK_GameLevelManager::LeaveLevelClearScene() {
  ExtraLevelFromScene = ExtraLevel = LevelFromActivity = SpecialLevelTitle = "";
}

#pragma once

#include <string>
#include <vector>

#include "collection/model/cats/user_cat_info.h"
#include "foundation/singleton.h"
#include "puzzle/core/level/arrangement.h"

/// Decides which level is played, and loads it: the player's own, a forced one, one asked for by name, or a
/// cat's.
class MK_GameLevelManager final : public SimpleSingleton<MK_GameLevelManager> {
 public:
  using Item = MK_LevelArrangeData::LevelArrangeItem;

  /// 0 when the level is chosen by name.
  static int CurrentLevel();
  /// The level in the profile.
  static int FixedCurrentLevel();
  static bool SetFixedCurrentLevel(int level, bool save);
  static int LevelCount();
  /// After a win. A forced or named level does not move the player on.
  static void IncreaseLevel(bool save);
  static int CurrentCatLevel(int catIndex);
  static bool IsLevelExist(const std::string& levelName);
  static bool IsLevelExist(const std::vector<std::string>& levelNames);
  static std::string GetLevelType() { return "normal"; }
  /// The name of the level loaded last.
  static std::string GetCurrentLevelString(bool reset = false);

  // A level that cannot be found is `InvalidItem`, never null.
  Item* LoadCurrentLevel();
  Item* LoadLevel(int id);
  Item* LoadLevel(const std::string& levelName);
  Item* LoadCurrentCatLevel(int catIndex) { return LoadCatLevel(CurrentCatLevel(catIndex), catIndex); }
  Item* LoadCatLevel(int id, int catIndex);

  /// Without loading the level; may be null. -1 is the current level.
  Item* GetLevelArrangeItem(int level = -1);
  int GetLevelHard(int level = -1);
  int GetLevelBoostTipsItemId(int level = -1);

  // A level from outside the order.
  void SetLevelFromExtern(const std::string& name, const std::string& levelTitle,
                          const std::string& levelFromActivity, const std::string& levelFromScene);
  /// Goes back to the order, unless the level is tried again.
  static void ResetHiddenParam(bool retry);
  static std::string GetLevelFromScene(bool isLeave);
  static void LeaveLevelClearScene();
  static std::string GetLevelFromActivity() { return LevelFromActivity; }
  static std::string GetSpecialLevelTitle() { return SpecialLevelTitle; }
  static bool IsUsingLevelFromExtra() { return !ExtraLevel->empty(); }
  static bool IsLevelFromExtraScene() {
    return !ExtraLevelFromScene->empty() && ExtraLevelFromScene != "ConstructGame";
  }
  static bool IsLevelFromActivity() { return !LevelFromActivity->empty(); }
  static bool IsUsingSpecialLevelTitle() { return !SpecialLevelTitle->empty(); }

  static inline ThisRun<int> ForceTestLevel{-1};
  static inline ThisRun<bool> UseForceTestLevel{false};
  static inline ThisRun<bool> IsHiddenLevel{false};
  static inline ThisRun<bool> UseLevelString{false};
  static inline ThisRun<std::string> DefinedInGameMainLevelString;
  static inline ThisRun<std::string> ExtraLevel;
  static inline ThisRun<std::string> ExtraLevelFromScene;
  static inline ThisRun<std::string> LevelFromActivity;
  static inline ThisRun<std::string> SpecialLevelTitle;
  /// Above 0, that cat's levels are played.
  static inline ThisRun<int> CatIndex{-1};
  static inline ThisRun<Torvik::Construct::ActivityDic::ActivityStatus> PassLevelStatus;
  /// The reward that waits after the last win, or -1.
  static inline ThisRun<int> PassLevelGift{-1};

 private:
  static inline ThisRun<std::string> CurrentLevelString;
};

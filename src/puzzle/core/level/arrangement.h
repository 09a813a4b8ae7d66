#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/core/level/level_data.h"

namespace engine {
class Json;
struct ReadContext;
}  // namespace engine

/// The order of the levels, and the settings of each.
struct MK_LevelArrangeData {
  static constexpr const char* DATA_PATH = "Puzzle/Config/LevelArrangeData";
  static constexpr const char* LEVEL_FOLDER = "PuzzleLevels";

  struct LevelArrangeItem {
    /// Stands for no level. It has no asset.
    static LevelArrangeItem* InvalidItem();

    /// Loads `LevelAsset` while it is null. It stays null when the file is missing or refused, which is
    /// logged once.
    void Init();
    void Reset();

    std::string LevelName;
    std::shared_ptr<MK_GameData> LevelAsset;
    /// Above 0, it replaces the asset's.
    int MoveStep = 0;
    int HardLevel = 0;
    int Coin = 0;
    /// Above 0, every play starts from the same board.
    int Seed = 0;
    std::string bgPath;
    int LevelVersion = 0;
    int BoostLimit = 5;
    bool UseCommonControl = true;
    int Difficulty = 0;
    int BoostTipsItemId = 0;
    int StepOffset = 0;
    int SkinTicket = 0;
    std::vector<std::string> TargetType;
    /// A missing or refused file has been logged.
    bool Told = false;
    /// An entry of the arrangement that does not read is refused alone, logged, and has no asset.
    bool Refused = false;

    void ReadJson(const engine::Json& json, engine::ReadContext& context);

    REFLECT(LevelArrangeItem, (), LevelName, MoveStep, HardLevel, Coin, Seed, bgPath, LevelVersion,
            BoostLimit, UseCommonControl, Difficulty, BoostTipsItemId, StepOffset, SkinTicket, TargetType)
  };

  /// The levels of one cat.
  struct TamselLevelArrangeItem {
    int CatId = 0;
    std::vector<LevelArrangeItem> CatLevels;

    REFLECT(TamselLevelArrangeItem, (), CatId, CatLevels)
  };

  /// The game's arrangement, loaded once. Null when the asset is missing.
  static MK_LevelArrangeData* Load();

  /// Main levels first, then the cats'.
  LevelArrangeItem* GetGameData(std::string_view levelName);
  bool ContainsGameData(std::string_view levelName) { return GetGameData(levelName) != nullptr; }
  /// Among the main levels only. `index` is -1 when it is not there.
  bool ContainsGameData(const MK_GameData& gameData, int& index) const;
  std::vector<LevelArrangeItem*> GetGameAllDatas();

  /// Level n is entry n - 1.
  std::vector<LevelArrangeItem> Datas;
  std::vector<TamselLevelArrangeItem> ExtraLevels;

  REFLECT(MK_LevelArrangeData, (), Datas, ExtraLevels)
};

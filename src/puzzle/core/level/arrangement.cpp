/*
 * Looks levels up by name in the arrangement and loads the file of each when Init is called. An
 * entry that fails to read is marked `Refused`, and Init then leaves it alone; a file that is
 * missing or fails its checks leaves `LevelAsset` null, and the next Init tries again.
 */
#include "puzzle/core/level/arrangement.h"

#include "engine/assets/assets.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_file.h"
#include "puzzle/core/level/level_size.h"

using Item = MK_LevelArrangeData::LevelArrangeItem;

Item* Item::InvalidItem() {
  static Item item = [] {
    Item finished;
    finished.LevelName = "ALL_FINISHED";
    return finished;
  }();
  return &item;
}

void Item::ReadJson(const engine::Json& json, engine::ReadContext& context) {
  try {
    engine::ReadFields(json, *this, context);
  } catch (const engine::JsonError& error) {
    // The error may have come before the name was read, or from an entry that is no object, so the
    // name is looked up again here for the log.
    const engine::Json* name = json.IsObject() ? json.Find("LevelName") : nullptr;
    LevelName = name && name->IsString() ? name->AsString() : "";
    Log::Error("{}/{} is refused: {}: {}", LEVEL_FOLDER,
               LevelName.empty() ? "(a level without a name)" : LevelName, DATA_PATH, error.what());
    Refused = true;
  }
}

void Item::Init() {
  if (LevelAsset || Refused) return;
  // A content update may bring the file later, so each call looks again; the fault is told once.
  const bool told = std::exchange(Told, true);
  const std::string path = fmt::format("{}/{}", LEVEL_FOLDER, LevelName);
  const std::optional<std::string> text = Assets::LoadText(path);
  if (!text) {
    if (!told) Log::Error("{}: there is no such level", path);
    return;
  }
  try {
    MK_GameData level = ParseLevel(*text);
    CheckLevel(level, MoveStep, StepOffset);
    CheckLevelSize(level);
    level.AssetName = LevelName;
    // Set only after the checks have passed, so a refused level leaves the asset null.
    LevelAsset = std::make_shared<MK_GameData>(std::move(level));
  } catch (const LevelError& error) {
    if (!told) Log::Error("{} is refused: {}", path, error.what());
  }
}

void Item::Reset() {
  // Apart from the three values copied below, everything returns to its default: the name and the
  // asset go, and so do `Told` and `Refused`.
  Item fresh;
  fresh.HardLevel = HardLevel;
  fresh.Coin = Coin;
  fresh.SkinTicket = SkinTicket;
  *this = fresh;
}

MK_LevelArrangeData* MK_LevelArrangeData::Load() {
  struct Read {
    MK_LevelArrangeData arrangement;
    bool loaded = Assets::LoadRecord(DATA_PATH, arrangement);
  };
  Read& read = OfThisRun<Read>();
  return read.loaded ? &read.arrangement : nullptr;
}

Item* MK_LevelArrangeData::GetGameData(std::string_view levelName) {
  for (Item* item : GetGameAllDatas()) {
    if (item->LevelName == levelName) return item;
  }
  return nullptr;
}

bool MK_LevelArrangeData::ContainsGameData(const MK_GameData& gameData, int& index) const {
  const auto found = std::ranges::find(Datas, gameData.AssetName, &Item::LevelName);
  index = found == Datas.end() ? -1 : static_cast<int>(found - Datas.begin());
  return index != -1;
}

std::vector<Item*> MK_LevelArrangeData::GetGameAllDatas() {
  std::vector<Item*> all;
  // These point into the vectors themselves, so adding or removing levels can leave them dangling.
  for (Item& item : Datas) all.push_back(&item);
  for (TamselLevelArrangeItem& cat : ExtraLevels) {
    for (Item& item : cat.CatLevels) all.push_back(&item);
  }
  return all;
}

/*
 * Keeps the CSV and JSON configuration sheets in two caches that map a name to a sheet. A miss
 * reads the file, prepares the sheet and only then enters it. The maps hold bare pointers while
 * two vectors own the sheets, so dropping an entry forces a fresh read but leaves earlier pointers
 * valid. JSON may be parsed on the worker thread, so a lock guards that cache; the CSV cache has
 * none and must stay on one thread.
 */
#include "data/sheets/config_manager.h"

#include "data/text/translate_manager.h"
#include "foundation/storage/game_assets.h"
#include "foundation/storage/player_prefs.h"

namespace {

// One entry for each language, though they share a sheet class: "en" gives TextTranslateInfo_en.
std::string TextSheetKey(std::string_view language) { return fmt::format("TextTranslateInfo_{}", language); }

template <class Cache>
typename Cache::mapped_type Cached(const Cache& cache, std::string_view path) {
  const auto found = cache.find(path);
  return found == cache.end() ? nullptr : found->second;
}

}  // namespace

const BaseCSVSheet* MK_ConfManager::FindCSVSheet(std::string_view path) const {
  return Cached(_csvSheetDict, path);
}

const BaseCSVSheet* MK_ConfManager::AddCSVSheet(std::string_view path, std::unique_ptr<BaseCSVSheet> sheet) {
  // This loads and indexes the rows, which Init may rely on; both come before callers can find the
  // sheet.
  sheet->InitDataList();
  sheet->Init();
  // A growing vector moves its unique_ptrs but not the sheets, so the pointer in the map holds. An
  // older entry of that name is replaced.
  return _csvSheetDict[std::string(path)] = csv_sheets_.emplace_back(std::move(sheet)).get();
}

void MK_ConfManager::RemoveCSVSheet(std::string_view path) {
  const std::string key(path);
  _csvSheetDict.erase(key);
  const std::lock_guard lock(json_lock_);
  _sheetDict.erase(key);
}

std::string MK_ConfManager::GetStandardCachePath(const std::type_info& type) {
  constexpr std::string_view kSuffix = "Sheet";
  std::string path = DravoUtils::DottedTypeName(type);
  // Config.BuyStepsSheet, 20 characters, is cut to the 15 of Config.BuySteps; a name without the
  // suffix stays whole.
  if (path.ends_with(kSuffix)) path.resize(path.size() - kSuffix.size());
  return path;
}

// The waits spread the file reading over several frames. The results can be ignored here, because
// the cache keeps them.
Routine MK_ConfManager::PreloadConfig() {
  LoadBonusItemInfoSheet();
  LoadBuyStepsSheet();
  LoadActivitiesInfoSheet();
  co_await NextFrame();
  LoadItemBaseInfoSheet();
  LoadKeyValueInfoSheet();
  co_await NextFrame();
  co_await NextFrame();
  LoadSuperItemInfoSheet();
  co_await NextFrame();
  LoadNekoCatsSheet();
  co_await NextFrame();
  LoadNekoYardsSheet();
}

const Config::TextTranslateInfoSheet* MK_ConfManager::LoadTextTranslateInfoSheet() {
  // Remembered so that ReloadTextConf can drop this very entry, even if the language has changed
  // since.
  _currentTextConfKey = TextSheetKey(MK_TranslateManager::Instance()->GetConfSuffix());
  return LoadCSVSheet<Config::TextTranslateInfoSheet>(_currentTextConfKey);
}

const Config::TextTranslateInfoSheet* MK_ConfManager::LoadTextTranslateInfoSheet(std::string_view suffix) {
  return LoadCSVSheet<Config::TextTranslateInfoSheet>(TextSheetKey(suffix));
}

const Config::TextTranslateInfoSheet* MK_ConfManager::ReloadTextConf() {
  _csvSheetDict.erase(_currentTextConfKey);
  return LoadTextTranslateInfoSheet();
}

void MK_ConfManager::ClearCache() {
  MK_TranslateManager::Instance()->ClearCache();
  // Only the JSON entries go: CSV sheets stay cached, and JSON pointers already handed out still
  // hold.
  const std::lock_guard lock(json_lock_);
  _sheetDict.clear();
}

std::string MK_ConfManager::GetSheetContent(std::string_view path) {
  const std::string asset = fmt::format("Assets/AssetConstruct/Resources/Configure/Json/{}.json", path);
  return GameAssetManager::Instance()->LoadAsset<std::string>(asset).value_or("");
}

bool MK_ConfManager::ParseJson(std::string_view path, std::string_view content,
                               const std::function<void(const Json&)>& read) {
  // Covers both the parsing and the filling by `read`. After a failure the sheet may be half
  // filled, and ParseJsonToSheet discards it.
  try {
    read(Json::Parse(content));
    return true;
  } catch (const JsonError& error) {
    Log::Error("[MK_ConfManager] Can not read the sheet {}: {}", path, error.what());
    return false;
  }
}

// The lock covers the lookup alone, so two threads can both miss a name and each add a sheet; the
// later entry wins.
const BaseJsonSheet* MK_ConfManager::FindJsonSheet(std::string_view path) {
  const std::lock_guard lock(json_lock_);
  return Cached(_sheetDict, path);
}

const BaseJsonSheet* MK_ConfManager::AddJsonSheet(std::string_view path,
                                                  std::unique_ptr<BaseJsonSheet> sheet) {
  // Done before taking the lock, so that other threads neither see a half-prepared sheet nor wait
  // for its indexing.
  sheet->InitDictionary();
  sheet->Init();
  const std::lock_guard lock(json_lock_);
  return _sheetDict[std::string(path)] = json_sheets_.emplace_back(std::move(sheet)).get();
}

// Cached under the class name, here Config.BonusItemInfo, so later calls cost a lookup until the
// entry is removed.
const Config::BonusItemInfoSheet* MK_ConfManager::LoadBonusItemInfoSheet() {
  return LoadCSVSheet<Config::BonusItemInfoSheet>();
}

const Config::BuyStepsSheet* MK_ConfManager::LoadBuyStepsSheet() {
  return LoadCSVSheet<Config::BuyStepsSheet>();
}

const Config::ItemBaseInfoSheet* MK_ConfManager::LoadItemBaseInfoSheet() {
  return LoadCSVSheet<Config::ItemBaseInfoSheet>();
}

const Config::KeyValueInfoSheet* MK_ConfManager::LoadKeyValueInfoSheet() {
  return LoadCSVSheet<Config::KeyValueInfoSheet>();
}

const Config::PurchaseInfoSheet* MK_ConfManager::LoadPurchaseInfoSheet() {
  return LoadCSVSheet<Config::PurchaseInfoSheet>();
}

const Config::SuperItemInfoSheet* MK_ConfManager::LoadSuperItemInfoSheet() {
  return LoadCSVSheet<Config::SuperItemInfoSheet>();
}

const Config::ActivitiesInfoSheet* MK_ConfManager::LoadActivitiesInfoSheet() {
  return LoadCSVSheet<Config::ActivitiesInfoSheet>();
}

const Config::KeyListValueSheet* MK_ConfManager::LoadKeyListValueSheet() {
  return LoadCSVSheet<Config::KeyListValueSheet>();
}

const Config::NekoYardsSheet* MK_ConfManager::LoadNekoYardsSheet() {
  return LoadCSVSheet<Config::NekoYardsSheet>();
}

const Config::NekoPlaceGroupSheet* MK_ConfManager::LoadNekoPlaceGroupSheet() {
  return LoadCSVSheet<Config::NekoPlaceGroupSheet>();
}

const Config::NekoCatsSheet* MK_ConfManager::LoadNekoCatsSheet() {
  return LoadCSVSheet<Config::NekoCatsSheet>();
}

// PreloadConfig skips this sheet and those below, so the first call reads the file while its
// caller waits.
const Config::NekoMinorTaskSheet* MK_ConfManager::LoadNekoMinorTaskSheet() {
  return LoadCSVSheet<Config::NekoMinorTaskSheet>();
}

const Config::NekoMinorPropSheet* MK_ConfManager::LoadNekoMinorPropSheet() {
  return LoadCSVSheet<Config::NekoMinorPropSheet>();
}

const Config::NekoCatLevelGiftSheet* MK_ConfManager::LoadNekoCatLevelGiftSheet() {
  return LoadCSVSheet<Config::NekoCatLevelGiftSheet>();
}

const Config::NekoBoxGiftSheet* MK_ConfManager::LoadNekoBoxGiftSheet() {
  return LoadCSVSheet<Config::NekoBoxGiftSheet>();
}

const Config::NekoCatCostumeSheet* MK_ConfManager::LoadNekoCatCostumeSheet() {
  return LoadCSVSheet<Config::NekoCatCostumeSheet>();
}

const Config::NekoGoalSheet* MK_ConfManager::LoadNekoGoalSheet() {
  return LoadCSVSheet<Config::NekoGoalSheet>();
}

const Config::NekoWalkPathSheet* MK_ConfManager::LoadNekoWalkPathSheet() {
  return LoadCSVSheet<Config::NekoWalkPathSheet>();
}

const Config::NekoNotifSheet* MK_ConfManager::LoadNekoNotifSheet() {
  return LoadCSVSheet<Config::NekoNotifSheet>();
}

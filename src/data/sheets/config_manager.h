#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/sheets/cat_sheets.h"
#include "data/sheets/economy_sheets.h"
#include "data/sheets/game_sheets.h"
#include "data/sheets/json_sheet.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"

/// Hands out the configuration sheets. Each is read when first asked for, and then lasts as long as the
/// process, even if it is dropped from the cache.
class MK_ConfManager : public SimpleSingleton<MK_ConfManager> {
 public:
  /// Never null: a sheet whose file is missing is empty.
  template <class T>
  const T* LoadCSVSheet() {
    static const std::string path = GetStandardCachePath(typeid(T));
    return LoadCSVSheet<T>(path);
  }
  /// `path` only names the cache entry. Null when that entry is a sheet of another class.
  template <class T>
  const T* LoadCSVSheet(std::string_view path) {
    const BaseCSVSheet* sheet = FindCSVSheet(path);
    return dynamic_cast<const T*>(sheet ? sheet : AddCSVSheet(path, std::make_unique<T>()));
  }
  /// From both caches.
  void RemoveCSVSheet(std::string_view path);
  /// "Config.DollsConfig" for `Config::DollsConfigSheet`.
  static std::string GetStandardCachePath(const std::type_info& type);
  /// Loads the sheets that play needs first, a few in each frame.
  Routine PreloadConfig();

  const Config::TextTranslateInfoSheet* LoadTextTranslateInfoSheet();
  const Config::TextTranslateInfoSheet* LoadTextTranslateInfoSheet(std::string_view suffix);
  const Config::TextTranslateInfoSheet* ReloadTextConf();
  /// Empties the JSON cache, and makes the translator ask for its sheet again.
  void ClearCache();

  const Config::BonusItemInfoSheet* LoadBonusItemInfoSheet();
  const Config::BuyStepsSheet* LoadBuyStepsSheet();
  const Config::ItemBaseInfoSheet* LoadItemBaseInfoSheet();
  const Config::KeyValueInfoSheet* LoadKeyValueInfoSheet();
  const Config::PurchaseInfoSheet* LoadPurchaseInfoSheet();
  const Config::SuperItemInfoSheet* LoadSuperItemInfoSheet();
  const Config::ActivitiesInfoSheet* LoadActivitiesInfoSheet();
  const Config::KeyListValueSheet* LoadKeyListValueSheet();
  const Config::NekoYardsSheet* LoadNekoYardsSheet();
  const Config::NekoPlaceGroupSheet* LoadNekoPlaceGroupSheet();
  const Config::NekoCatsSheet* LoadNekoCatsSheet();
  const Config::NekoMinorTaskSheet* LoadNekoMinorTaskSheet();
  const Config::NekoMinorPropSheet* LoadNekoMinorPropSheet();
  const Config::NekoCatLevelGiftSheet* LoadNekoCatLevelGiftSheet();
  const Config::NekoBoxGiftSheet* LoadNekoBoxGiftSheet();
  const Config::NekoCatCostumeSheet* LoadNekoCatCostumeSheet();
  const Config::NekoGoalSheet* LoadNekoGoalSheet();
  const Config::NekoWalkPathSheet* LoadNekoWalkPathSheet();
  const Config::NekoNotifSheet* LoadNekoNotifSheet();

  // JSON sheets: reflected records that derive from `BaseJsonSheet`. One that is missing or broken is an
  // error in the log, and null.

  template <class T>
  const T* LoadSheet(std::string_view path) {
    if (const BaseJsonSheet* sheet = FindJsonSheet(path)) return dynamic_cast<const T*>(sheet);
    return ParseJsonToSheet<T>(path, GetSheetContent(path));
  }
  /// Parses on the worker thread, and calls back on the main one: at once if the sheet is cached.
  template <class T>
  void LoadSheetAsync(std::string_view path, std::function<void(const T*)> callback) {
    if (const BaseJsonSheet* sheet = FindJsonSheet(path)) return callback(dynamic_cast<const T*>(sheet));
    auto parsed = std::make_shared<const T*>();
    RunSheetJob([=, this, key = std::string(path),
                 content = GetSheetContent(path)] { *parsed = ParseJsonToSheet<T>(key, content); },
                [parsed, callback] { callback(*parsed); });
  }
  static std::string GetSheetContent(std::string_view path);
  /// Safe on any thread.
  template <class T>
  const T* ParseJsonToSheet(std::string_view path, std::string_view content) {
    auto sheet = std::make_unique<T>();
    if (!ParseJson(path, content, [&](const Json& json) { Read(json, *sheet); })) return nullptr;
    return static_cast<const T*>(AddJsonSheet(path, std::move(sheet)));
  }

 private:
  template <class Sheet>
  using Cache = std::map<std::string, const Sheet*, std::less<>>;

  const BaseCSVSheet* FindCSVSheet(std::string_view path) const;
  const BaseCSVSheet* AddCSVSheet(std::string_view path, std::unique_ptr<BaseCSVSheet> sheet);
  const BaseJsonSheet* FindJsonSheet(std::string_view path);
  const BaseJsonSheet* AddJsonSheet(std::string_view path, std::unique_ptr<BaseJsonSheet> sheet);
  static bool ParseJson(std::string_view path, std::string_view content,
                        const std::function<void(const Json&)>& read);

  std::string _currentTextConfKey;
  Cache<BaseCSVSheet> _csvSheetDict;
  std::vector<std::unique_ptr<BaseCSVSheet>> csv_sheets_;

  std::mutex json_lock_;
  Cache<BaseJsonSheet> _sheetDict;
  std::vector<std::unique_ptr<BaseJsonSheet>> json_sheets_;
};

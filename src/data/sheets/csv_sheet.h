#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/prelude.h"
#include "foundation/storage/csv_reader.h"

/// One file of configuration, with an index of its rows. Sheets come from `MK_ConfManager`.
class BaseCSVSheet {
 public:
  BaseCSVSheet() = default;
  BaseCSVSheet(const BaseCSVSheet&) = delete;
  BaseCSVSheet& operator=(const BaseCSVSheet&) = delete;
  virtual ~BaseCSVSheet() = default;

  /// After the rows are loaded and indexed.
  virtual void Init() {}
  /// Loads the rows, once, and indexes them.
  virtual void InitDataList() {}
  /// Loads the rows, once, and calls back. The index is left for another thread to build.
  virtual void InitDataListAsync(const std::function<void()>& done) { done(); }
  virtual void InitDictionary() {}

  /// Makes a sheet outside the cache, and indexes it on the worker thread. Null when that fails.
  template <class T>
  static void LoadCsvSheetV2Async(std::function<void(std::shared_ptr<T>)> done) {
    auto sheet = std::make_shared<T>();
    SetUpAsync(sheet, [sheet, done](bool ready) { done(ready ? sheet : nullptr); });
  }

 protected:
  /// None, and an error in the log, when the file is missing or malformed.
  template <class Row>
  static std::optional<std::vector<Row>> LoadSheet(std::string_view path, int count, std::string_view key,
                                                   std::span<const std::string_view> columns = {}) {
    try {
      return DravoUtils::CSVReader::ParseCSVFile<Row>(path, count, key, columns);
    } catch (const DravoUtils::CSVError& error) {
      DravoUtils::CSVReader::NoteSheetFailed();
      Log::Error("The sheet {} is malformed: {}", path, error.what());
      return std::nullopt;
    }
  }
  void ReportMissingIndex() const;

 private:
  static void SetUpAsync(std::shared_ptr<BaseCSVSheet> sheet, std::function<void(bool)> done);
};

/// Runs `work` on the worker thread, and then `done` on the main one.
void RunSheetJob(std::function<void()> work, std::function<void()> done);

namespace Config {

/// A row whose reflected fields are read from the columns of the same names. The whole numbers that it
/// lists in `kCounts`, alone or in lists, read a value below 0 as an unreadable one. A row that reads more
/// has `void AfterRead(Cells headers, Cells values)`.
template <class Row>
struct SheetRow : DravoUtils::CSVData {
  void ParseData(int64_t /*index*/, int /*fieldCount*/, Cells headers, Cells values) override {
    Row& row = *static_cast<Row*>(this);
    ForEachField<Row>([&](auto field) { ReadCell(field.name, headers, values, row.*field.pointer); });
    if constexpr (requires { row.AfterRead(headers, values); }) row.AfterRead(headers, values);
    unread_.clear();
    ForEachField<Row>([&](auto field) {
      if (DidNotRead(field.name)) unread_.push_back(field.name);
    });
  }

  /// Whether the cell of `column` was missing or not of its type, so that the field holds only its default.
  bool Unread(std::string_view column) const { return std::ranges::count(unread_, column) > 0; }

  /// The columns that every row of the sheet reads.
  static std::span<const std::string_view> Columns() {
    static const std::vector<std::string_view> columns = [] {
      std::vector<std::string_view> names;
      ForEachField<Row>([&](auto field) { names.emplace_back(field.name); });
      return names;
    }();
    return columns;
  }

 private:
  std::vector<std::string_view> unread_;

  static bool IsCount(std::string_view column) {
    if constexpr (requires { Row::kCounts; }) {
      return std::ranges::count(Row::kCounts, column) > 0;
    } else {
      return false;
    }
  }

  template <class T>
  static void ReadCell(std::string_view column, Cells headers, Cells values, T& cell) {
    if constexpr (std::is_same_v<T, int>) {
      cell = IsCount(column) ? ReadCount(column, headers, values) : ReadInt(column, headers, values);
    } else if constexpr (std::is_same_v<T, float>) {
      cell = ReadFloat(column, headers, values);
    } else if constexpr (std::is_same_v<T, bool>) {
      cell = ReadBool(column, headers, values);
    } else if constexpr (std::is_same_v<T, std::string>) {
      cell = ReadString(column, headers, values);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
      cell =
          IsCount(column) ? ReadCountArray(column, headers, values) : ReadIntArray(column, headers, values);
    } else {
      cell = ReadStringArray(column, headers, values);
    }
  }
};

/// The rows of the file `Sheet::CONFIG_PATH`, indexed by the column `kKey`. Of two rows with one key the
/// later wins, unless `Entry` is a list: then it holds them all.
template <class Sheet, class Row, auto kKey, class Entry = const Row*>
class CSVSheet : public BaseCSVSheet {
 public:
  using Key = std::remove_cvref_t<decltype(std::declval<Row>().*kKey)>;
  static constexpr int DefaultSheetCapacity = 4;

  void InitDataList() override {
    if (LoadRows()) InitDictionary();
  }
  void InitDataListAsync(const std::function<void()>& done) override {
    LoadRows();
    done();
  }
  void InitDictionary() override {
    if (DataDict) return;
    DataDict.emplace();
    for (const Row& row : DataArray) {
      const auto [entry, added] = DataDict->try_emplace(row.*kKey);
      if (!added && !std::is_same_v<Entry, std::vector<const Row*>>) ReportDuplicate(row.*kKey);
      Index(entry->second, row);
    }
  }

  /// False when the file could not be read.
  bool HasFile() const { return has_file_; }

  /// In file order.
  std::vector<Row> DataArray;

 protected:
  const Row* Find(const auto& key) const {
    const Entry* entry = FindEntry(key);
    return entry ? *entry : nullptr;
  }
  const Entry* FindEntry(const auto& key) const {
    if (!DataDict) {
      ReportMissingIndex();
      return nullptr;
    }
    const auto found = DataDict->find(key);
    return found == DataDict->end() ? nullptr : &found->second;
  }

 private:
  static void Index(const Row*& entry, const Row& row) { entry = &row; }
  static void ReportDuplicate(const Key& key) {
    DravoUtils::CSVReader::NoteSheetFailed();
    if constexpr (fmt::is_formattable<Key>::value) {
      engine::Log::Error("The sheet {} has two rows with the key {}; the later is used", Sheet::CONFIG_PATH,
                         key);
    } else {
      engine::Log::Error("The sheet {} has two rows with one key; the later is used", Sheet::CONFIG_PATH);
    }
  }
  static void Index(std::vector<const Row*>& entry, const Row& row) { entry.push_back(&row); }

  /// The name of the column `kKey`.
  static std::string_view KeyColumn() {
    std::string_view name;
    ForEachField<Row>([&](auto field) {
      if constexpr (std::is_same_v<std::remove_cv_t<decltype(field.pointer)>, decltype(kKey)>) {
        if (field.pointer == kKey) name = field.name;
      }
    });
    return name;
  }

  /// False when that has been done before.
  bool LoadRows() {
    if (loaded_) return false;
    loaded_ = true;
    auto rows = LoadSheet<Row>(Sheet::CONFIG_PATH, DefaultSheetCapacity, KeyColumn(), Row::Columns());
    has_file_ = rows.has_value();
    if (rows) DataArray = std::move(*rows);
    return true;
  }

  std::optional<std::map<Key, Entry, std::less<>>> DataDict;
  bool loaded_ = false;
  bool has_file_ = false;
};

}  // namespace Config

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/storage/string_converter.h"

namespace DravoUtils {

/// A text that is no sheet: a short record, a repeated column name, or a stray quote.
class CSVError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Base of the rows of a sheet. Its readers find a cell by the exact name of its column.
class CSVData {
 public:
  using Cells = std::span<const std::string>;

  /// The cells do not outlast the call.
  virtual void ParseData(int64_t index, int fieldCount, Cells headers, Cells values) = 0;
  virtual std::optional<std::string> GetPrimaryKeyValue() const { return std::nullopt; }

  /// Empty when there is no such column.
  static std::string_view GetFieldValueWithFieldName(std::string_view fieldName, Cells headers, Cells values);
  static bool ReadBool(std::string_view fieldName, Cells headers, Cells values, bool defaultValue = false);
  static int ReadInt(std::string_view fieldName, Cells headers, Cells values, int defaultValue = 0);
  /// A whole number that cannot be below 0, such as a price or a count.
  static int ReadCount(std::string_view fieldName, Cells headers, Cells values, int defaultValue = 0);
  /// A whole number that plays only from 1 on, such as a maximum or a duration.
  static int ReadAtLeastOne(std::string_view fieldName, Cells headers, Cells values, int defaultValue);
  static int ReadHexInt(std::string_view fieldName, Cells headers, Cells values, int defaultValue = 0);
  static uint64_t ReadULong(std::string_view fieldName, Cells headers, Cells values,
                            uint64_t defaultValue = 0);
  static float ReadFloat(std::string_view fieldName, Cells headers, Cells values, float defaultValue = 0);
  /// A backslash and an n are a line break.
  static std::string ReadString(std::string_view fieldName, Cells headers, Cells values,
                                std::string_view defaultValue = {});
  template <engine::ReflectedEnum T>
  static T ReadEnum(std::string_view fieldName, Cells headers, Cells values, T defaultValue) {
    return StringConverter::StringToEnum(GetFieldValueWithFieldName(fieldName, headers, values),
                                         defaultValue);
  }

  // Lists are separated by ';'.
  static std::vector<bool> ReadBoolArray(std::string_view fieldName, Cells headers, Cells values);
  static std::vector<int> ReadIntArray(std::string_view fieldName, Cells headers, Cells values);
  /// Of whole numbers that cannot be below 0, such as weights or counts: a part below 0 reads as 0.
  static std::vector<int> ReadCountArray(std::string_view fieldName, Cells headers, Cells values);
  static std::vector<float> ReadFloatArray(std::string_view fieldName, Cells headers, Cells values);
  static std::vector<std::string> ReadStringArray(std::string_view fieldName, Cells headers, Cells values);

  /// Whether the cell of `column`, in the row that is being read, has not been read: the sheet lacks the
  /// column, or the cell is not of its column's type.
  static bool DidNotRead(std::string_view column);

 protected:
  ~CSVData() = default;
};

/// Where a sheet of "name", "type" and "value" puts each value.
using CSVVariables = std::map<std::string, std::variant<bool*, int*, float*, std::string*>, std::less<>>;

/// Sets the variable that a record names. One of another type than the record says is reset.
void AssignCSVVariable(const CSVVariables& variables, CSVData::Cells headers, CSVData::Cells values);

/// A row that sets one static field of `T`, which lists them in `static CSVVariables Variables()`.
template <class T>
class CSVAutoTypeVar final : public CSVData {
 public:
  void ParseData(int64_t /*index*/, int /*fieldCount*/, Cells headers, Cells values) override {
    AssignCSVVariable(T::Variables(), headers, values);
  }
};

/// Turns comma-separated text into rows. The first record names the columns, and the second is skipped, as
/// are empty lines and lines that begin with '#'. Malformed text throws `CSVError`.
class CSVReader {
 public:
  /// Nothing, and an error in the log, when there is no such sheet. `count` is a guess at its length. A sheet
  /// without the column `key`, by which its rows are found, is malformed. One without another of the
  /// `columns` that its rows need is an error in the log, once for each, and its rows go without it.
  template <class T>
  static std::optional<std::vector<T>> ParseCSVFile(std::string_view path, int count = 4,
                                                    std::string_view key = {},
                                                    std::span<const std::string_view> columns = {}) {
    const std::optional<std::string> text = GetTextReaderForCSV(path);
    if (!text) return std::nullopt;
    return ParseCSVFileInternal<T>(*text, path, count, key, columns);
  }
  template <class T>
  static std::vector<T> ParseCSVFileWithContent(std::string_view content, int count) {
    return ParseCSVFileInternal<T>(content, {}, count);
  }
  /// For a sheet that is stored enciphered.
  template <class T>
  static std::vector<T> ParseCSVFileWithContent(std::span<const uint8_t> bytesContent) {
    return ParseCSVFileWithContent<T>(Decipher(bytesContent), 4);
  }
  template <class T>
  static std::vector<T> ParseCSVFileInternal(std::string_view text, std::string_view path, int count,
                                             std::string_view key = {},
                                             std::span<const std::string_view> columns = {}) {
    std::vector<T> rows;
    rows.reserve(count > 0 ? count : 0);
    ReadRows(text, path, key, columns, [&]() -> CSVData& { return rows.emplace_back(); });
    return rows;
  }
  /// The asset of that path, or else the file of that path with ".csv".
  static std::optional<std::string> GetTextReaderForCSV(std::string_view csvPath);

  static inline bool useEncrypted = true;

  /// A sheet of this run logged an error: what the game makes of the save may lack what that sheet explains,
  /// so the start does not make it the last good copy. On the main thread, where sheets are read.
  static bool AnySheetFailed();
  static void NoteSheetFailed();

 private:
  static void ReadRows(std::string_view text, std::string_view path, std::string_view key,
                       std::span<const std::string_view> columns, const std::function<CSVData&()>& add_row);
  static std::string Decipher(std::span<const uint8_t> bytes);
};

}  // namespace DravoUtils

/*
 * Reads CSV sheets into records and reports what does not read. `ReadRows` cuts the text into
 * fields, takes the first record as the column names, drops the second, and passes each further
 * row to the `ParseData` of a new `CSVData`, which finds its cells by column name through the
 * `Read` functions. Meanwhile `reading` points at the current place, so a bad cell can be logged
 * with its sheet, row and column. A malformed sheet throws `CSVError`, while a bad cell falls back
 * to a default and sets a flag that `AnySheetFailed` returns.
 */
#include "foundation/storage/csv_reader.h"

#include <algorithm>
#include <set>

#include "engine/assets/assets.h"
#include "engine/base/lifetime.h"
#include "engine/base/strings.h"
#include "foundation/crypto/ciphers.h"
#include "foundation/storage/file_utility.h"
#include "foundation/storage/game_assets.h"
#include "foundation/utility/text_utility.h"

namespace DravoUtils {
namespace {

// Not a comma, which would end an unquoted cell.
constexpr char kListSeparator = ';';

// Hands out one record at a time by cutting what it has read off the front of `rest_`. That is
// only a view, so the text must outlive the tokenizer; the fields it gives are copies.
class Tokenizer {
 public:
  // Skips a UTF-8 byte order mark, which would otherwise become part of the first column's name.
  explicit Tokenizer(std::string_view text) : rest_(text) { Take("\xEF\xBB\xBF"); }

  /// False at the end of the text.
  bool Next(std::vector<std::string>& fields) {
    // Drops empty lines and lines that start with '#', and also the line end that the previous
    // record left behind. A "\r\n" goes in two turns, one character each. A first cell that must
    // start with '#' has to be quoted.
    while (rest_.starts_with('#') || rest_.starts_with('\n') || rest_.starts_with('\r')) {
      TakeUntil("\r\n");
      if (!Take("\r")) Take("\n");
    }
    if (rest_.empty()) return false;
    fields.clear();
    // A comma promises one more field, so "a," gives two, the second empty.
    do {
      fields.push_back(Field());
    } while (Take(","));
    return true;
  }

 private:
  // An unquoted field is trimmed and ends at a comma or line end, which stays in `rest_` for
  // `Next`. A quoted one keeps its spaces, commas and line breaks. A quote further inside an
  // unquoted field is ordinary text.
  std::string Field() {
    constexpr std::string_view kFieldEnds = ",\r\n";
    while (Take(" ") || Take("\t")) continue;
    if (!Take("\"")) return std::string(StringConverter::Trim(TakeUntil(kFieldEnds)));
    std::string value = Quoted();
    if (!StringConverter::Trim(TakeUntil(kFieldEnds)).empty()) throw CSVError("text after a closing quote");
    return value;
  }

  // Starts behind the opening quote. A doubled quote stands for one: from `a""b"` it takes a, adds
  // a quote and then b, and stops at the single quote.
  std::string Quoted() {
    std::string value(TakeUntil("\""));
    while (Take("\"\"")) value.append("\"").append(TakeUntil("\""));
    if (!Take("\"")) throw CSVError("a quote is never closed");
    return value;
  }

  bool Take(std::string_view prefix) {
    if (!rest_.starts_with(prefix)) return false;
    rest_.remove_prefix(prefix.size());
    return true;
  }

  // The stop character itself is not taken. When there is none, the whole rest is.
  std::string_view TakeUntil(std::string_view stops) {
    const std::string_view taken = rest_.substr(0, rest_.find_first_of(stops));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view rest_;
};

/// The record that is being read, so that a cell that does not read can be reported by its place.
struct Reading {
  // Empty when the text came without a path; the messages then say "(text)".
  std::string_view path;
  // Counts from 1 at the first row behind the dropped second record. Skipped lines do not count,
  // but a row refused for its empty first cell does.
  int64_t index = 0;
  /// Of the row, which is mostly its key.
  std::string_view first;
  /// A column is reported once a sheet, at the first row where it does not read.
  std::set<std::string, std::less<>> reported;
  /// The columns of the row being read whose cells have not read.
  std::vector<std::string> unread;
};
// Set only while `ReadRows` runs, and separate for each thread, so sheets read side by side do not
// mix their places.
thread_local Reading* reading = nullptr;

/// Logs a cell of the row being read that does not read as its column's type; it reads as `fallback`. A
/// missing column is only a warning: a sheet may leave out what it does not use.
template <class T>
void Report(std::string_view column, std::string_view problem, const T& fallback, bool missing = false) {
  // Outside `ReadRows` there is no place to name, so the caller's fallback is used without a
  // message.
  if (!reading) return;
  // Noted before the check for earlier reports, so that `DidNotRead` is right for later rows too,
  // though only the first one is logged.
  if (std::ranges::find(reading->unread, column) == reading->unread.end())
    reading->unread.emplace_back(column);
  if (!reading->reported.emplace(column).second) return;
  if (!missing) CSVReader::NoteSheetFailed();
  Log::Write(missing ? LogLevel::Warning : LogLevel::Error,
             fmt::format("The sheet {}, row {} ({}), column {}: {}, and it reads as {}",
                         reading->path.empty() ? "(text)" : reading->path, reading->index, reading->first,
                         column, problem, fallback));
}

/// The cell of `column`; nothing when the sheet has no such column.
std::optional<std::string_view> Cell(std::string_view column, CSVData::Cells headers, CSVData::Cells values) {
  const size_t at = std::ranges::find(headers, column) - headers.begin();
  // Covers both a column that was not found, where `at` equals the number of headers, and a row
  // that is shorter than its headers.
  if (at >= std::min(headers.size(), values.size())) return std::nullopt;
  return values[at];
}

/// Reads the cell of `column` with `parse`; an empty one gives `fallback`, and so, reported, do one that does
/// not parse and a missing column.
template <class T, class Parse>
T ReadCell(std::string_view column, CSVData::Cells headers, CSVData::Cells values, T fallback, Parse parse,
           std::string_view wanted) {
  const std::optional<std::string_view> cell = Cell(column, headers, values);
  if (!cell) {
    Report(column, "the sheet has no such column", fallback, true);
    return fallback;
  }
  // A blank cell is a quiet request for the default. With `ReadCount` and a default of 3, a blank
  // cell gives 3 without a message, while "-1" gives 3 with an error.
  if (StringConverter::Trim(*cell).empty()) return fallback;
  if (const std::optional<T> value = parse(*cell)) return *value;
  Report(column, fmt::format("\"{}\" is not {}", *cell, wanted), fallback);
  return fallback;
}

constexpr std::string_view kCountWanted = "a whole number of 0 or more";

/// A whole number of `lowest` or more.
template <int lowest>
std::optional<int> ParseAtLeast(std::string_view cell) {
  const std::optional<int> number = StringConverter::ParseInt(cell);
  // A number that is too low counts as not parsed. It is reported and replaced by the fallback,
  // not raised to `lowest`.
  return number && *number >= lowest ? number : std::nullopt;
}

constexpr auto ParseCount = ParseAtLeast<0>;

/// The parts of the list cell of `column`, each read with `parse`: an empty one gives 0, and so, reported,
/// does one that does not parse.
std::vector<int> ReadParts(std::string_view column, CSVData::Cells headers, CSVData::Cells values,
                           std::optional<int> (*parse)(std::string_view), std::string_view wanted) {
  const std::string_view cell = CSVData::GetFieldValueWithFieldName(column, headers, values);
  std::vector<int> parts;
  for (const std::string& part : StringConverter::StringToStringArray(cell, kListSeparator)) {
    const std::optional<int> number = StringConverter::Trim(part).empty() ? 0 : parse(part);
    if (!number) Report(column, fmt::format("\"{}\" in \"{}\" is not {}", part, cell, wanted), 0);
    // A part that does not parse still takes its place, so the later ones keep their index:
    // "4;x;6" gives 4, 0, 6.
    parts.push_back(number.value_or(0));
  }
  return parts;
}

// A blank header is named by its index from 0, so the second of "id,,name" becomes "Column1".
// Names that differ only in case clash here, although `Cell` compares them exactly.
void NameColumns(std::vector<std::string>& headers) {
  std::set<std::string> seen;
  for (size_t i = 0; i < headers.size(); ++i) {
    if (StringConverter::Trim(headers[i]).empty()) headers[i] = fmt::format("Column{}", i);
    if (!seen.insert(ToLower(headers[i])).second) throw CSVError("two columns are named " + headers[i]);
  }
}

}  // namespace

// Rows go out as they are read: when a later row throws, those before it have already been added,
// and the caller has to deal with them.
void CSVReader::ReadRows(std::string_view text, std::string_view path, std::string_view key,
                         std::span<const std::string_view> columns,
                         const std::function<CSVData&()>& add_row) {
  Tokenizer tokenizer(text);
  std::vector<std::string> headers;
  std::vector<std::string> values;
  if (!tokenizer.Next(headers)) throw CSVError("it is empty");
  NameColumns(headers);
  if (!key.empty() && std::ranges::find(headers, key) == headers.end())
    throw CSVError(fmt::format("it has no column {}, by which its rows are found", key));
  // The second record is dropped unread, whatever its number of cells. When there is none, the
  // loop below ends at once and the sheet has no rows.
  tokenizer.Next(values);
  Reading place{.path = path};
  // What a row needs and its sheet lacks would read as nothing in every row: a price as free.
  for (const std::string_view column : columns) {
    if (std::ranges::find(headers, column) != headers.end()) continue;
    NoteSheetFailed();
    Log::Error("The sheet {} has no column {}, which its rows need", path.empty() ? "(text)" : path, column);
    // Marked as reported, so that reading this column in the rows does not log it again.
    place.reported.emplace(column);
  }
  // Puts the former place back on every way out, a `CSVError` included; otherwise `reading` would
  // point at the dead local `place`. A sheet that is read from within another's `ParseData` thus
  // returns to the outer row.
  struct Restore {
    Reading* outer;
    ~Restore() { reading = outer; }
  } const restore{std::exchange(reading, &place)};
  for (int64_t index = 1; tokenizer.Next(values); ++index) {
    place.index = index;
    // `Next` gives at least one field, so `values[0]` exists here even for a line of mere spaces.
    if (values.size() != headers.size()) {
      throw CSVError(fmt::format("row {} ({}) has {} cells for {} columns", index, values[0], values.size(),
                                 headers.size()));
    }
    if (values[0].empty()) {
      NoteSheetFailed();
      Log::Error("CSV parse error: value is null, path: {}, index: {}", path, index);
      continue;
    }
    // A view into `values`, good until the next call of `Next` refills it.
    place.first = values[0];
    // Cleared for each row, unlike `reported`, which lasts for the whole sheet.
    place.unread.clear();
    // `add_row` is called only after the checks, so a refused row leaves no empty record behind.
    add_row().ParseData(index, static_cast<int>(headers.size()), headers, values);
  }
}

// Tries the asset first and then a streaming file, and only the file's name gets ".csv" added. An
// empty path gives nothing and is not reported; a path that neither source knows marks a failed
// sheet.
std::optional<std::string> CSVReader::GetTextReaderForCSV(std::string_view csvPath) {
  if (csvPath.empty()) return std::nullopt;
  GameAssetManager* assets = GameAssetManager::Instance();  // gone while the game quits
  if (auto text = assets ? assets->LoadAsset<std::string>(std::string(csvPath)) : Assets::LoadText(csvPath))
    return text;
  if (auto text = FileHelper::ReadFromStreamingAsset(fmt::format("{}.csv", csvPath))) return text;
  NoteSheetFailed();
  Log::Error("Can not find csv at {}", csvPath);
  return std::nullopt;
}

namespace {

// Nothing here sets `any` back to false, so a sheet that reads well does not hide the fault of an
// earlier one.
struct SheetFaults {
  bool any = false;
};

}  // namespace

bool CSVReader::AnySheetFailed() { return engine::OfThisRun<SheetFaults>().any; }

void CSVReader::NoteSheetFailed() { engine::OfThisRun<SheetFaults>().any = true; }

std::string CSVReader::Decipher(std::span<const uint8_t> bytes) {
  return AsText(MK_LuaScriptCrypto::Decrypt(bytes));
}

// Of use inside `ParseData`, after the column has been read: it tells a default that stands for a
// bad or missing cell from one that stands for a blank cell. Outside `ReadRows` it is false.
bool CSVData::DidNotRead(std::string_view column) {
  return reading && std::ranges::find(reading->unread, column) != reading->unread.end();
}

// The result is a view into `values`, so copy it to keep it beyond the row. A missing column and
// an empty cell both give "", but only the first is reported.
std::string_view CSVData::GetFieldValueWithFieldName(std::string_view fieldName, Cells headers,
                                                     Cells values) {
  const std::optional<std::string_view> cell = Cell(fieldName, headers, values);
  if (!cell) Report(fieldName, "the sheet has no such column", "\"\"", true);
  return cell.value_or("");
}

bool CSVData::ReadBool(std::string_view fieldName, Cells headers, Cells values, bool defaultValue) {
  return ReadCell(fieldName, headers, values, defaultValue, StringConverter::ParseBool, "True or False");
}

int CSVData::ReadInt(std::string_view fieldName, Cells headers, Cells values, int defaultValue) {
  return ReadCell(fieldName, headers, values, defaultValue, StringConverter::ParseInt, "a whole number");
}

int CSVData::ReadCount(std::string_view fieldName, Cells headers, Cells values, int defaultValue) {
  return ReadCell(fieldName, headers, values, defaultValue, ParseCount, kCountWanted);
}

// `defaultValue` is returned as given, even when it is below 1.
int CSVData::ReadAtLeastOne(std::string_view fieldName, Cells headers, Cells values, int defaultValue) {
  return ReadCell(fieldName, headers, values, defaultValue, ParseAtLeast<1>, "a whole number of 1 or more");
}

// Only a missing column is reported from here. The cell's text goes straight to the converter, so
// `DidNotRead` does not learn of one that is not a number.
int CSVData::ReadHexInt(std::string_view fieldName, Cells headers, Cells values, int defaultValue) {
  return StringConverter::StringToHexInt(GetFieldValueWithFieldName(fieldName, headers, values),
                                         defaultValue);
}

uint64_t CSVData::ReadULong(std::string_view fieldName, Cells headers, Cells values, uint64_t defaultValue) {
  return StringConverter::StringToULong(GetFieldValueWithFieldName(fieldName, headers, values), defaultValue);
}

float CSVData::ReadFloat(std::string_view fieldName, Cells headers, Cells values, float defaultValue) {
  return ReadCell(fieldName, headers, values, defaultValue, StringConverter::ParseFloat, "a number");
}

std::vector<bool> CSVData::ReadBoolArray(std::string_view fieldName, Cells headers, Cells values) {
  return StringConverter::StringToBoolArray(GetFieldValueWithFieldName(fieldName, headers, values),
                                            kListSeparator);
}

std::vector<int> CSVData::ReadIntArray(std::string_view fieldName, Cells headers, Cells values) {
  return ReadParts(fieldName, headers, values, StringConverter::ParseInt, "a whole number");
}

std::vector<int> CSVData::ReadCountArray(std::string_view fieldName, Cells headers, Cells values) {
  return ReadParts(fieldName, headers, values, ParseCount, kCountWanted);
}

std::vector<float> CSVData::ReadFloatArray(std::string_view fieldName, Cells headers, Cells values) {
  return StringConverter::StringToFloatArray(GetFieldValueWithFieldName(fieldName, headers, values),
                                             kListSeparator);
}

std::vector<std::string> CSVData::ReadStringArray(std::string_view fieldName, Cells headers, Cells values) {
  return StringConverter::StringToStringArray(GetFieldValueWithFieldName(fieldName, headers, values),
                                              kListSeparator);
}

std::string CSVData::ReadString(std::string_view fieldName, Cells headers, Cells values,
                                std::string_view defaultValue) {
  const std::string_view text = GetFieldValueWithFieldName(fieldName, headers, values);
  // Tests for empty, not for blank: a quoted cell of spaces is kept and does not give the default.
  return text.empty() ? std::string(defaultValue) : StringUtility::LineEndingFix(text);
}

// Takes a row with a name, a type and a value, and writes the value through the pointer that
// `variables` holds for that name. An unknown name is logged and changes nothing.
void AssignCSVVariable(const CSVVariables& variables, CSVData::Cells headers, CSVData::Cells values) {
  const std::string name = CSVData::ReadString("name", headers, values);
  const auto found = variables.find(name);
  if (found == variables.end())
    return Log::Error("No valid var type found, name = {}. Is it server only?", name);

  const std::string type = ToLower(CSVData::ReadString("type", headers, values));
  const std::string value(CSVData::GetFieldValueWithFieldName("value", headers, values));
  // The value counts only if the row's type fits the variable. A row of type "int" with the value
  // 3 leaves a string variable empty.
  const auto value_if = [&](std::string_view wanted) { return type == wanted ? value : std::string(); };
  const auto& variable = found->second;
  // Only reports; the conversion follows below. `fallback` is just what the message shows, and a
  // blank value passes without one.
  const auto check = [&](auto parse, std::string_view wanted, auto fallback) {
    if (!StringConverter::Trim(value).empty() && !parse(value))
      Report("value", fmt::format("\"{}\" is not {}", value, wanted), fallback);
  };
  if (std::holds_alternative<bool*>(variable) && type == "bool")
    check(StringConverter::ParseBool, "True or False", false);
  if (std::holds_alternative<int*>(variable) && type == "int")
    check(StringConverter::ParseInt, "a whole number", 0);
  if (std::holds_alternative<float*>(variable) && type == "float")
    check(StringConverter::ParseFloat, "a number", 0);
  // `get_if` points at the pointer inside the variant, hence the two stars. At most one of these
  // four branches applies, and it writes even when the type did not fit.
  if (auto* flag = std::get_if<bool*>(&variable)) **flag = StringConverter::StringToBool(value_if("bool"));
  if (auto* integer = std::get_if<int*>(&variable)) **integer = StringConverter::StringToInt(value_if("int"));
  if (auto* number = std::get_if<float*>(&variable))
    **number = StringConverter::StringToFloat(value_if("float"));
  if (auto* text = std::get_if<std::string*>(&variable)) **text = value_if("string");
}

}  // namespace DravoUtils

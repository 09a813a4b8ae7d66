/*
 * Reads numbers, flags, colours and lists from text. The number readers go through Parse, which
 * trims the text and wants all of it used up; a failure travels as an empty optional until a
 * caller puts its default in place. The list readers split the text and give the parts to the
 * matching single-value reader, so a bad part becomes the default without spoiling its neighbours.
 */
#include "foundation/storage/string_converter.h"

#include <charconv>

#include "engine/base/strings.h"

namespace {

/// The whole of `text`, or nothing.
template <class T, class... Base>
std::optional<T> Parse(std::string_view text, Base... base) {
  text = StringConverter::Trim(text);
  // from_chars refuses a leading plus, so one is dropped: "+7" gives 7. "+-7" keeps its plus and
  // so fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, base...);
  // The error code covers empty text and numbers out of T's range; the end pointer catches
  // leftovers, as in "12abc".
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// from_chars takes no "0x" in base 16, so it is cut off first. Being unsigned, the result has room
// for "FFFFFFFF", and a minus sign fails.
std::optional<uint32_t> ParseHex(std::string_view text) {
  text = StringConverter::Trim(text);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  return Parse<uint32_t>(text, 16);
}

// With ',' and a fallback of 7, "1,,x" read as ints gives 1, 7, 7.
template <class T, class Convert>
std::vector<T> ConvertParts(std::string_view text, char separator, T fallback, Convert convert) {
  std::vector<T> values;
  if (text.empty()) return values;
  for (const std::string_view part : engine::Split(text, separator))
    values.push_back(convert(part, fallback));
  return values;
}

}  // namespace

std::string_view StringConverter::Trim(std::string_view str) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const size_t first = str.find_first_not_of(kBlanks);
  // Text of blanks alone must be caught here, as substr would throw for npos. The result is a view
  // into `str` and lives no longer than its text.
  return first == str.npos ? "" : str.substr(first, str.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> StringConverter::ParseInt(std::string_view str) { return Parse<int>(str); }

std::optional<float> StringConverter::ParseFloat(std::string_view str) { return Parse<float>(str); }

// Other words, "1" and "0" among them, are a failure and not false.
std::optional<bool> StringConverter::ParseBool(std::string_view str) {
  const std::string word = engine::ToLower(Trim(str));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

int StringConverter::StringToHexInt(std::string_view str, int defaultValue) {
  // "FFFFFFFF" becomes -1. A negative default passes through unsigned and comes back unchanged.
  return static_cast<int>(ParseHex(str).value_or(defaultValue));
}

uint64_t StringConverter::StringToULong(std::string_view str, uint64_t defaultValue) {
  return Parse<uint64_t>(str).value_or(defaultValue);
}

engine::Color StringConverter::StringToColor(std::string_view str, engine::Color defaultValue) {
  const auto rgb = ParseHex(str);
  if (!rgb) return defaultValue;
  // "FF8000" gives 255 / 255 = 1 for red, 128 / 255 for green and 0 for blue. Bits above the
  // lowest 24 are ignored, and alpha is 1.
  const auto channel = [&](int shift) { return static_cast<float>(*rgb >> shift & 0xFF) / 255; };
  return {channel(16), channel(8), channel(0), 1};
}

std::vector<bool> StringConverter::StringToBoolArray(std::string_view str, char splitChar,
                                                     bool defaultValue) {
  return ConvertParts(str, splitChar, defaultValue, StringToBool);
}

std::vector<int> StringConverter::StringToIntArray(std::string_view str, char splitChar, int defaultValue) {
  return ConvertParts(str, splitChar, defaultValue, StringToInt);
}

std::vector<int> StringConverter::StringToHexIntArray(std::string_view str, char splitChar,
                                                      int defaultValue) {
  return ConvertParts(str, splitChar, defaultValue, StringToHexInt);
}

std::vector<float> StringConverter::StringToFloatArray(std::string_view str, char splitChar,
                                                       float defaultValue) {
  return ConvertParts(str, splitChar, defaultValue, StringToFloat);
}

std::vector<std::string> StringConverter::StringToStringArray(std::string_view str, char splitChar) {
  if (str.empty()) return {};
  const auto parts = engine::Split(str, splitChar);
  return {parts.begin(), parts.end()};
}

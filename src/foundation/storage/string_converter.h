#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/reflect.h"

/// Reads values from text, the same in every locale. Blanks around a value are allowed; a text that is empty
/// or does not parse gives the default.
class StringConverter {
 public:
  static std::string_view Trim(std::string_view str);
  static std::optional<bool> ParseBool(std::string_view str);
  static std::optional<int> ParseInt(std::string_view str);
  static std::optional<float> ParseFloat(std::string_view str);

  /// "True" or "False", in any letter case.
  static bool StringToBool(std::string_view str, bool defaultValue = false) {
    return ParseBool(str).value_or(defaultValue);
  }
  static int StringToInt(std::string_view str, int defaultValue = 0) {
    return ParseInt(str).value_or(defaultValue);
  }
  /// Up to 32 bits, with or without "0x". The top bit is the sign.
  static int StringToHexInt(std::string_view str, int defaultValue = 0);
  static uint64_t StringToULong(std::string_view str, uint64_t defaultValue = 0);
  static float StringToFloat(std::string_view str, float defaultValue = 0) {
    return ParseFloat(str).value_or(defaultValue);
  }
  /// "RRGGBB" or "0xRRGGBB".
  static engine::Color StringToColor(std::string_view str, engine::Color defaultValue);
  template <engine::ReflectedEnum T>
  static T StringToEnum(std::string_view str, T defaultValue) {
    return engine::EnumFromName<T>(Trim(str)).value_or(defaultValue);
  }

  // An empty text is an empty list. Otherwise every part counts, empty ones too.
  static std::vector<bool> StringToBoolArray(std::string_view str, char splitChar, bool defaultValue = false);
  static std::vector<int> StringToIntArray(std::string_view str, char splitChar, int defaultValue = 0);
  static std::vector<int> StringToHexIntArray(std::string_view str, char splitChar, int defaultValue = 0);
  static std::vector<float> StringToFloatArray(std::string_view str, char splitChar, float defaultValue = 0);
  static std::vector<std::string> StringToStringArray(std::string_view str, char splitChar);
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StringUtility {
  static bool BeginsWith(std::string_view left, std::string_view right) { return left.starts_with(right); }
  static bool FinishesWith(std::string_view left, std::string_view right) { return left.ends_with(right); }
  static bool CustomStartsWith(std::string_view a, std::string_view b) { return BeginsWith(a, b); }
  static bool CustomEndsWith(std::string_view a, std::string_view b) { return FinishesWith(a, b); }
  static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

  /// Unicode's spaces too.
  static std::string RemoveWhitespaces(std::string_view str);
  /// Turns each backslash followed by "n" into a line break.
  static std::string LineEndingFix(std::string_view a);
  /// Gives `dst` at most `length` characters of UTF-8. True if any were cut.
  static bool Truncate(std::string_view src, int length, std::string& dst);
};

struct StringExtension {
  /// Copies the text and a line feed into the buffer, which grows only if it must. Gives the text's length.
  static int ToCharArrayNoGC(std::string_view str, std::vector<char>& result);
};

/*
 * Text helpers that walk UTF-8 by whole characters, never splitting one. Removing spaces and
 * truncating both take characters off the front of a view, so the source text is not changed.
 */
#include "foundation/utility/text_utility.h"

#include <algorithm>

namespace {

constexpr std::string_view kSpaces =
    " \t\n\v\f\r\u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028"
    "\u2029"
    "\u202f\u205f\u3000";

/// Takes the first UTF-8 character off a text that is not empty.
std::string_view TakeCharacter(std::string_view& text) {
  // Starting at 1 makes every call advance, even on a stray continuation byte.
  size_t length = 1;
  while (length < text.size() && (text[length] & 0xc0) == 0x80) ++length;
  const std::string_view character = text.substr(0, length);
  text.remove_prefix(length);
  return character;
}

/// Whole characters only: a stray byte of a broken one is no space.
bool IsSpace(std::string_view character) {
  // Comparing single bytes would be wrong: "à" is C3 A0 and shares its last byte with U+00A0,
  // which is C2 A0.
  for (std::string_view spaces = kSpaces; !spaces.empty();) {
    if (TakeCharacter(spaces) == character) return true;
  }
  return false;
}

}  // namespace

std::string StringUtility::RemoveWhitespaces(std::string_view str) {
  std::string kept;
  while (!str.empty()) {
    const std::string_view character = TakeCharacter(str);
    if (!IsSpace(character)) kept += character;
  }
  return kept;
}

std::string StringUtility::LineEndingFix(std::string_view a) {
  std::string fixed(a);
  for (size_t at = fixed.find("\\n"); at != std::string::npos; at = fixed.find("\\n", at))
    fixed.replace(at, 2, "\n");
  return fixed;
}

bool StringUtility::Truncate(std::string_view src, int length, std::string& dst) {
  std::string_view rest = src;
  // A length of zero or less takes nothing, so `dst` ends up empty.
  for (int i = 0; i < length && !rest.empty(); ++i) TakeCharacter(rest);
  // What was taken is the difference in bytes: "é!" cut to 1 character has 3 bytes, leaves 1, and
  // keeps 2.
  dst = src.substr(0, src.size() - rest.size());
  return !rest.empty();
}

int StringExtension::ToCharArrayNoGC(std::string_view str, std::vector<char>& result) {
  // Equal sizes must grow too, because the line feed needs one more place. The returned length
  // leaves it out.
  if (result.size() <= str.size()) result.resize(str.size() + 1);
  *std::ranges::copy(str, result.begin()).out = '\n';
  return static_cast<int>(str.size());
}

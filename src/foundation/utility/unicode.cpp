/*
 * Converts between UTF-8 and UTF-16 and capitalizes text. Each direction goes through whole code
 * points: one is taken from the input, then written in the other form, with surrogate pairs for
 * those from U+10000 on. Broken input never stops a conversion. Capitalizing makes the round trip
 * through UTF-16 and changes one unit at a time.
 */
#include "foundation/utility/unicode.h"

#include <locale.h>
#include <clocale>
#include <cwctype>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;

// Clears the low ten bits, so 0xDBFF still counts as a high surrogate.
bool IsIn(char32_t surrogates, char32_t unit) { return (unit & ~0x3FFu) == surrogates; }

/// A broken sequence is taken as far as it could have been right, and is one replacement character.
char32_t TakeCodePoint(std::string_view& text) {
  const auto front = [&] { return static_cast<unsigned char>(text.front()); };
  const unsigned lead = front();
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // Bytes 80 to BF only continue a character, C0 and C1 could only start overlong forms, and those
  // above F4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // These narrower ranges rule out overlong forms, surrogates, and anything beyond U+10FFFF.
  unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // Keeps the payload bits of the lead: five, four or three of them for one, two or three trailing
  // bytes.
  char32_t point = lead & (0x3F >> trailing);
  // Only the first trailing byte has a narrowed range, so the full one is restored after it.
  for (int i = 0; i < trailing; ++i, lowest = 0x80, highest = 0xBF) {
    // The byte that does not fit stays in the text and is read afresh: E2 82 41 gives one U+FFFD
    // and then "A".
    if (text.empty() || front() < lowest || front() > highest) return kReplacement;
    point = point << 6 | (front() & 0x3F);
    text.remove_prefix(1);
  }
  return point;
}

void AppendCodePoint(std::string& text, char32_t point) {
  constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  const int trailing = point < 0x80 ? 0 : point < 0x800 ? 1 : point < kFirstPaired ? 2 : 3;
  // U+00E9 has one trailing byte: the lead is C0 | 3 = C3, and the loop adds A9.
  text += static_cast<char>(kLeads[trailing] | point >> 6 * trailing);
  for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (point >> 6 * i & 0x3F));
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string units;
  while (!utf8.empty()) {
    const char32_t point = TakeCodePoint(utf8);
    if (point < kFirstPaired) {
      units += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600, which gives D83D here and DE00 below.
      units += static_cast<char16_t>(kHighSurrogates + ((point - kFirstPaired) >> 10));
      // No subtraction is needed, as 0x10000 has no bits among the low ten.
      units += static_cast<char16_t>(kLowSurrogates + (point & 0x3FF));
    }
  }
  return units;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string text;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t point = utf16[i];
    if (IsIn(kHighSurrogates, point) && i + 1 < utf16.size() && IsIn(kLowSurrogates, utf16[i + 1])) {
      // The increment consumes the low surrogate, so the loop does not meet it again as a lone
      // one.
      point = kFirstPaired + ((point - kHighSurrogates) << 10) + (utf16[++i] - kLowSurrogates);
    } else if (IsIn(kHighSurrogates, point) || IsIn(kLowSurrogates, point)) {
      point = kReplacement;
    }
    AppendCodePoint(text, point);
  }
  return text;
}

std::string ToUpperText(std::string_view utf8) {
  // Made on the first call and kept for the life of the process.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  std::u16string text = ToUtf16(utf8);
  for (char16_t& unit : text) {
    // A surrogate is half a character and has no capital of its own, so it is left alone.
    const bool surrogate = unit >= 0xd800 && unit < 0xe000;
    const wint_t upper = surrogate           ? unit
                         : locale != nullptr ? towupper_l(unit, locale)
                         : unit < 0x80       ? towupper(unit)
                                             : unit;
    // A result that does not fit in one unit, or would be a surrogate, is dropped and the unit
    // stays as it was.
    if (upper < 0xd800 || (upper >= 0xe000 && upper <= 0xffff)) unit = static_cast<char16_t>(upper);
  }
  return ToUtf8(text);
}

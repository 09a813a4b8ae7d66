#pragma once

#include <string>
#include <string_view>

// Stored formats count and escape text in UTF-16 code units. What is not valid becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
/// Every letter in its capital form, as the C.UTF-8 locale has it; only ASCII where that locale is missing.
std::string ToUpperText(std::string_view utf8);

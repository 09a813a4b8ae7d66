#pragma once

#include <string>
#include <string_view>

// Stored formats count and escape text in UTF-16 code units. What is not valid becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

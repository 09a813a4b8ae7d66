#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// Text that is not Base64, bytes that do not decipher, or a key of the wrong size.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(ByteView bytes) { return {bytes.begin(), bytes.end()}; }

/// In lower case.
std::string ToHex(ByteView bytes);
std::string ToBase64(ByteView bytes);
/// Throws `CryptoError`.
Bytes FromBase64(std::string_view text);

struct StringUtil {
  static std::string ToBase64String(std::string_view str) { return ToBase64(AsBytes(str)); }
  /// Empty for a text that is not Base64.
  static std::string Base64ToCommonString(std::string_view str);
};

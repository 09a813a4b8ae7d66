/*
 * Converts bytes to hex and Base64 and back, and checks padding more strictly than the OpenSSL
 * decoder does.
 */
#include "foundation/crypto/bytes.h"

#include <fmt/format.h>
#include <openssl/evp.h>

std::string ToHex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string ToBase64(ByteView bytes) {
  // Each begun group of three bytes takes four characters, and the encoder adds a zero byte: 4
  // bytes need 8 + 1.
  Bytes text((bytes.size() + 2) / 3 * 4 + 1);
  text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
  return AsText(text);
}

Bytes FromBase64(std::string_view text) {
  if (text.empty()) return {};
  Bytes bytes(text.size());
  const int length = EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size()));
  // The decoder reads padding as zeros, wherever it stands.
  const size_t digits = std::min(text.find('='), text.size());
  // Everything from the first '=' on counts as padding, so "TQ==" gives 3 - 2 = 1 byte and "T=Q="
  // is refused.
  const int padding = static_cast<int>(text.size() - digits);
  if (length <= 0 || padding > 2 || !text.ends_with(std::string(padding, '=')))
    throw CryptoError("Not Base64");
  bytes.resize(length - padding);
  return bytes;
}

std::string StringUtil::Base64ToCommonString(std::string_view str) {
  try {
    return AsText(FromBase64(str));
  } catch (const CryptoError&) {
    return {};
  }
}

#pragma once

#include <array>
#include <optional>

#include "foundation/crypto/bytes.h"

namespace DravoUtils {

/// The Tiny Encryption Algorithm, in 16 rounds, with framed and chained blocks.
class TeaEncryption {
 public:
  using Key = std::array<uint8_t, 16>;

  static int GetEncryptLength(int nInBufLen);
  static Bytes Encrypt(ByteView plain, const Key& key);
  /// Nothing when the length or the frame is wrong.
  static std::optional<Bytes> Decrypt(ByteView cipher, const Key& key);

  /// One block, read big-endian.
  static uint64_t TeaEncryptECB(uint64_t block, const Key& key);
  static uint64_t TeaDecryptECB(uint64_t block, const Key& key);
  /// Big-endian.
  static void IntToBytes(uint32_t value, Bytes& array, size_t offset);
};

}  // namespace DravoUtils

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/crypto/bytes.h"

// The keys of these ciphers are settings in the asset "Config/Ciphers". They ship with the game, so they keep
// out the curious and no one else. Changing them orphans every save. Failures throw `CryptoError`.

namespace DravoUtils {

/// AES-256 between text and Base64. The mode is ECB, because an enciphered key must be found again.
class AESEncryption {
 public:
  static const std::string& Key();
  static std::string Encrypt(std::string_view Data, std::string_view Key = AESEncryption::Key());
  static std::string Decrypt(std::string_view Data, std::string_view Key = AESEncryption::Key());
};

}  // namespace DravoUtils

/// DES in CBC mode, for sheets that are stored enciphered.
class MK_LuaScriptCrypto {
 public:
  static Bytes Encrypt(ByteView data);
  static Bytes Decrypt(ByteView data);
  /// Swaps the case of each letter, and adds `offset` to every character.
  static std::string ConvertKey(std::string_view str, int offset);
};

/// AES-256 in CBC mode, under a key that is derived from a password.
class EncryptUtility {
 public:
  static Bytes AES_Encrypt(ByteView bytesToBeEncrypted, ByteView passwordBytes = GetKeyBytes());
  static Bytes AES_Decrypt(ByteView bytesToBeDecrypted, ByteView passwordBytes = GetKeyBytes());
  static std::string EncryptText(std::string_view input, std::string_view password = GetRabbitHole());
  static std::string DecryptText(std::string_view input, std::string_view password = GetRabbitHole());
  /// The default password.
  static const std::string& GetRabbitHole();
  static ByteView GetKeyBytes() { return AsBytes(GetRabbitHole()); }
};

struct DigestUtility {
  /// In hex. A failure is an error in the log, and nothing.
  static std::optional<std::string> MD5(ByteView content);
};

/*
 * Enciphers and deciphers bytes and text under three schemes, which all go through Run on an
 * OpenSSL context. They differ in how key and IV are made: from padded text, from shifted settings
 * text, or derived from a password. The settings are loaded on first use, so the assets must be
 * available by then. The text functions put Base64 around the enciphered bytes and take it off
 * again before deciphering.
 */
#include "foundation/crypto/ciphers.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/assets/assets.h"
#include "foundation/prelude.h"
#include "foundation/utility/unicode.h"

namespace {

// The order matters: the values 0 and 1 are passed on as OpenSSL's flag for decrypting or
// encrypting.
enum class Direction { Decrypt, Encrypt };

constexpr size_t kAesKeySize = 32;
constexpr size_t kAesBlockSize = 16;

struct CipherSettings {
  std::array<uint8_t, 28> inner{};
  std::array<uint8_t, 20> magic{};
  std::string keyCode;
  std::string IVCode;
  std::string password;
  std::array<uint8_t, 8> salt{};

  REFLECT(CipherSettings, (), inner, magic, keyCode, IVCode, password, salt)
};

const CipherSettings& Settings() {
  // If loading throws, the static stays uninitialized, and the next call tries again.
  static const CipherSettings settings = [] {
    CipherSettings loaded;
    if (!Assets::LoadRecord("Config/Ciphers", loaded)) throw CryptoError("The cipher settings are missing");
    return loaded;
  }();
  return settings;
}

void Check(bool succeeded, const char* problem) {
  if (!succeeded) throw CryptoError(problem);
}

/// With PKCS#7 padding.
Bytes Run(const EVP_CIPHER* cipher, Direction direction, ByteView key, ByteView iv, ByteView input) {
  // OpenSSL takes bare pointers and would read past a short key, so the lengths are compared
  // first. ECB has an IV length of 0, which an empty view meets.
  Check(std::ssize(key) == EVP_CIPHER_key_length(cipher) && std::ssize(iv) == EVP_CIPHER_iv_length(cipher),
        "A key of the wrong size");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  Check(context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(),
                                     static_cast<int>(direction)),
        "The cipher is not available");
  // Padding adds up to one block, and a whole one when the input already fills its blocks: for
  // AES, 15 bytes become 16, and 16 become 32.
  Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
  int body = 0;
  int tail = 0;
  // The order is fixed: the first call sets the body length, which tells the second where to
  // write. When deciphering, the second also checks and removes the padding.
  Check(EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), static_cast<int>(input.size())) &&
            EVP_CipherFinal_ex(context.get(), output.data() + body, &tail),
        "A wrong length or padding");
  output.resize(body + tail);
  return output;
}

Bytes Digest(const EVP_MD* kind, ByteView input) {
  Bytes digest(EVP_MD_size(kind));
  Check(EVP_Digest(input.data(), input.size(), digest.data(), nullptr, kind, nullptr),
        "The digest is not available");
  return digest;
}

Bytes RunCodebook(Direction direction, std::string_view key_text, ByteView input) {
  std::string key(key_text);
  // Fills a short key with spaces and cuts a long one: 20 bytes gain 12 spaces, 40 lose their last
  // 8.
  key.resize(kAesKeySize, ' ');
  return Run(EVP_aes_256_ecb(), direction, AsBytes(key), {}, input);
}

Bytes RunDes(Direction direction, ByteView input) {
  // Key and IV must each come out as 8 bytes of UTF-8, or Run refuses them. A character shifted
  // past 0x7f takes two bytes: 'Z' becomes 'z', 0x7a, and 7 more make 0x81.
  const std::string key = MK_LuaScriptCrypto::ConvertKey(Settings().keyCode, 7);
  const std::string iv = MK_LuaScriptCrypto::ConvertKey(Settings().IVCode, 11);
  // Triple DES under one key three times is plain DES, which the library no longer offers by default.
  return Run(EVP_des_ede3_cbc(), direction, AsBytes(key + key + key), AsBytes(iv), input);
}

Bytes RunWithPassword(Direction direction, ByteView password, ByteView input) {
  constexpr int kIterations = 1000;
  const auto& salt = Settings().salt;
  // One derivation yields 48 bytes, the key first and then the IV. Salt, iteration count and this
  // split are part of the format, so changing one makes existing data undecipherable.
  std::array<uint8_t, kAesKeySize + kAesBlockSize> derived{};
  Check(PKCS5_PBKDF2_HMAC_SHA1(AsText(password).data(), static_cast<int>(password.size()), salt.data(),
                               salt.size(), kIterations, derived.size(), derived.data()),
        "The key cannot be derived");
  const ByteView key_and_iv(derived);
  return Run(EVP_aes_256_cbc(), direction, key_and_iv.first(kAesKeySize), key_and_iv.last(kAesBlockSize),
             input);
}

std::string BuildKeyText() {
  auto mixed = Settings().inner;
  // The shorter array starts over, so bytes 20 to 27 meet its bytes 0 to 7 again.
  for (size_t i = 0; i < mixed.size(); ++i) mixed[i] ^= Settings().magic[i % Settings().magic.size()];
  Bytes digest = Digest(EVP_md5(), mixed);
  // Runs upward, so each byte meets a neighbour that is still unchanged, and the last byte stays
  // as it is: 1, 2, 4 become 3, 6, 4. Going downward would give another key.
  for (size_t i = 0; i + 1 < digest.size(); ++i) digest[i] ^= digest[i + 1];
  // Reading the bytes as text loses those that are not UTF-8. Saves depend on exactly this.
  return ToUtf8(ToUtf16(AsText(digest)));
}

}  // namespace

namespace DravoUtils {

const std::string& AESEncryption::Key() {
  static const std::string key = BuildKeyText();
  return key;
}

std::string AESEncryption::Encrypt(std::string_view Data, std::string_view Key) {
  return ToBase64(RunCodebook(Direction::Encrypt, Key, AsBytes(Data)));
}

std::string AESEncryption::Decrypt(std::string_view Data, std::string_view Key) {
  return AsText(RunCodebook(Direction::Decrypt, Key, FromBase64(Data)));
}

}  // namespace DravoUtils

Bytes MK_LuaScriptCrypto::Encrypt(ByteView data) { return RunDes(Direction::Encrypt, data); }
Bytes MK_LuaScriptCrypto::Decrypt(ByteView data) { return RunDes(Direction::Decrypt, data); }

std::string MK_LuaScriptCrypto::ConvertKey(std::string_view str, int offset) {
  constexpr int kCaseBit = 'a' ^ 'A';
  std::u16string units = ToUtf16(str);
  for (char16_t& unit : units) {
    const bool is_letter = (unit | kCaseBit) >= 'a' && (unit | kCaseBit) <= 'z';
    // Only ASCII letters change case, and the offset is added after that: with 7, "aB1" becomes
    // "Hi8".
    unit = static_cast<char16_t>((is_letter ? unit ^ kCaseBit : unit) + offset);
  }
  return ToUtf8(units);
}

Bytes EncryptUtility::AES_Encrypt(ByteView bytesToBeEncrypted, ByteView passwordBytes) {
  return RunWithPassword(Direction::Encrypt, passwordBytes, bytesToBeEncrypted);
}

Bytes EncryptUtility::AES_Decrypt(ByteView bytesToBeDecrypted, ByteView passwordBytes) {
  return RunWithPassword(Direction::Decrypt, passwordBytes, bytesToBeDecrypted);
}

std::string EncryptUtility::EncryptText(std::string_view input, std::string_view password) {
  // The password is hashed before the key is derived from it, so AES_Decrypt given the same
  // password as plain bytes cannot read this text.
  return ToBase64(AES_Encrypt(AsBytes(input), Digest(EVP_sha256(), AsBytes(password))));
}

std::string EncryptUtility::DecryptText(std::string_view input, std::string_view password) {
  return AsText(AES_Decrypt(FromBase64(input), Digest(EVP_sha256(), AsBytes(password))));
}

const std::string& EncryptUtility::GetRabbitHole() { return Settings().password; }

std::optional<std::string> DigestUtility::MD5(ByteView content) {
  try {
    return ToHex(Digest(EVP_md5(), content));
  } catch (const CryptoError& error) {
    Log::Error("DigestUtility.MD5 failed! Error: {}", error.what());
    return std::nullopt;
  }
}

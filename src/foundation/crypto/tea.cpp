/*
 * Enciphers bytes with 16 rounds of TEA on blocks of 8 bytes, read and written in big-endian
 * order. Encrypt builds a frame of whole blocks and enciphers it in place, chaining each block to
 * the one before. Decrypt undoes the chain into a new buffer, then uses the zeros at the frame's
 * end to reject input that did not decipher.
 */
#include "foundation/crypto/tea.h"

#include <algorithm>

namespace DravoUtils {
namespace {

constexpr uint32_t DELTA = 0x9E3779B9;
constexpr int ROUNDS = 16;
constexpr int kBlockSize = 8;

// The frame: a byte that counts the padding, the padding, the salt, the data, and zeros to check it by.
constexpr int SALT_LEN = 2;
constexpr int ZERO_LEN = 7;
constexpr int kFrameSize = 1 + SALT_LEN + ZERO_LEN;

template <class T>
T ReadBigEndian(ByteView bytes, size_t offset) {
  T value = 0;
  for (const uint8_t byte : bytes.subspan(offset, sizeof value)) value = value << 8 | byte;
  return value;
}

void WriteBlock(uint64_t block, Bytes& bytes, size_t offset) {
  TeaEncryption::IntToBytes(static_cast<uint32_t>(block >> 32), bytes, offset);
  TeaEncryption::IntToBytes(static_cast<uint32_t>(block), bytes, offset + 4);
}

uint32_t Mix(uint32_t half, uint32_t sum, ByteView key, size_t key_offset) {
  return ((half << 4) + ReadBigEndian<uint32_t>(key, key_offset)) ^ (half + sum) ^
         ((half >> 5) + ReadBigEndian<uint32_t>(key, key_offset + 4));
}

}  // namespace

int TeaEncryption::GetEncryptLength(int nInBufLen) {
  // Rounds up to whole blocks: 5 bytes and a frame of 10 make 15, so 16, with 1 byte of padding.
  // Even empty data takes 16, the least that Decrypt accepts.
  return (nInBufLen + kFrameSize + kBlockSize - 1) / kBlockSize * kBlockSize;
}

Bytes TeaEncryption::Encrypt(ByteView plain, const Key& key) {
  Bytes bytes(GetEncryptLength(static_cast<int>(plain.size())));
  bytes[0] = static_cast<uint8_t>(bytes.size() - plain.size() - kFrameSize);
  // The vector starts out as zeros, so the check bytes behind the data need no writing.
  std::ranges::copy_backward(plain, bytes.end() - ZERO_LEN);

  uint64_t last_fed = 0;
  uint64_t last_cipher = 0;
  for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
    // Each block is mixed with the previous cipher block before the rounds, and with the previous
    // input to the rounds after them.
    const uint64_t fed = ReadBigEndian<uint64_t>(bytes, at) ^ last_cipher;
    last_cipher = TeaEncryptECB(fed, key) ^ last_fed;
    last_fed = fed;
    WriteBlock(last_cipher, bytes, at);
  }
  return bytes;
}

std::optional<Bytes> TeaEncryption::Decrypt(ByteView cipher, const Key& key) {
  if (cipher.size() < 2 * kBlockSize || cipher.size() % kBlockSize != 0) return std::nullopt;
  Bytes bytes(cipher.size());
  uint64_t last_fed = 0;
  uint64_t last_cipher = 0;
  for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
    const auto block = ReadBigEndian<uint64_t>(cipher, at);
    last_fed = TeaDecryptECB(block ^ last_fed, key);
    WriteBlock(last_fed ^ last_cipher, bytes, at);
    // Set only after the plain block is written, which still needs the previous cipher block.
    last_cipher = block;
  }

  // The remainder keeps a garbled count within 0 to 7. In a frame of 16 bytes, 7 would start the
  // data at 10, past its end at 9, hence the check below.
  const auto begin = bytes.begin() + 1 + bytes[0] % kBlockSize + SALT_LEN;
  const auto end = bytes.end() - ZERO_LEN;
  if (begin > end || std::count(end, bytes.end(), 0) != ZERO_LEN) return std::nullopt;
  return Bytes(begin, end);
}

uint64_t TeaEncryption::TeaEncryptECB(uint64_t block, const Key& key) {
  auto left = static_cast<uint32_t>(block >> 32);
  auto right = static_cast<uint32_t>(block);
  for (uint32_t round = 1; round <= ROUNDS; ++round) {
    // The sum wraps at 32 bits by design. The second step uses the half that the first has just
    // changed, so their order matters.
    left += Mix(right, DELTA * round, key, 0);
    right += Mix(left, DELTA * round, key, 8);
  }
  return uint64_t{left} << 32 | right;
}

uint64_t TeaEncryption::TeaDecryptECB(uint64_t block, const Key& key) {
  auto left = static_cast<uint32_t>(block >> 32);
  auto right = static_cast<uint32_t>(block);
  // Undoes the rounds from last to first, and the two halves in reverse order within each.
  for (uint32_t round = ROUNDS; round >= 1; --round) {
    right -= Mix(left, DELTA * round, key, 8);
    left -= Mix(right, DELTA * round, key, 0);
  }
  return uint64_t{left} << 32 | right;
}

void TeaEncryption::IntToBytes(uint32_t value, Bytes& array, size_t offset) {
  for (size_t i = 0; i < sizeof value; ++i)
    array.at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace DravoUtils

#pragma once

#include <array>
#include <iosfwd>

#include "foundation/crypto/bytes.h"

/// The message digest of RFC 1321. It tells a damaged download; it does not stop a forged one.
/// A range outside its buffer throws `std::invalid_argument`, with the argument's name.
class MD5 {
 public:
  static constexpr int HashSize = 128;
  static constexpr int InputBlockSize = 1;
  static constexpr int OutputBlockSize = 1;
  static constexpr bool CanReuseTransform = true;
  static constexpr bool CanTransformMultipleBlocks = true;

  static MD5 Create(std::string_view hashName = "MD5");
  /// In lower-case hex.
  static std::string GetMd5String(ByteView source) { return ToHex(MD5().ComputeHash(source)); }
  static std::string GetMd5String(std::string_view source) { return GetMd5String(AsBytes(source)); }

  // Each finishes a digest, and leaves the object ready for the next.
  Bytes ComputeHash(ByteView buffer);
  Bytes ComputeHash(ByteView buffer, int offset, int count);
  Bytes ComputeHash(std::istream& inputStream);

  /// Takes in a part, and copies it to `outputBuffer` if there is one. Returns `inputCount`.
  int TransformBlock(ByteView inputBuffer, int inputOffset, int inputCount,
                     std::span<uint8_t> outputBuffer = {}, int outputOffset = 0);
  /// Takes in the last part, and returns a copy of it.
  Bytes TransformFinalBlock(ByteView inputBuffer, int inputOffset, int inputCount);
  /// The last finished digest. Throws `std::logic_error` while another is in progress.
  Bytes Hash() const;

  /// Drops a digest that is in progress.
  void Initialize() { running_ = {}; }
  void Clear() { *this = {}; }
  void Dispose() { Clear(); }

 private:
  struct Running {
    std::array<uint32_t, 4> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::array<uint8_t, 64> buffer{};
    uint64_t length = 0;
    bool begun = false;
  };

  void HashCore(ByteView input);
  Bytes HashFinal();
  void MixBlock();

  Running running_;
  Bytes HashValue;
};

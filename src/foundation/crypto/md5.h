#pragma once

#include <iosfwd>
#include <memory>

#include "foundation/crypto/bytes.h"

struct evp_md_ctx_st;

/// The message digest of RFC 1321. It tells a damaged download; it does not stop a forged one.
/// A range outside its buffer throws `std::invalid_argument`, with the argument's name.
class MD5 {
 public:
  static constexpr int HashSize = 128;
  static constexpr int InputBlockSize = 1;
  static constexpr int OutputBlockSize = 1;
  static constexpr bool CanReuseTransform = true;
  static constexpr bool CanTransformMultipleBlocks = true;

  MD5();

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
  void Initialize();
  /// Forgets the last digest too.
  void Clear() { *this = MD5(); }
  void Dispose() { Clear(); }

 private:
  struct Release {
    void operator()(evp_md_ctx_st* context) const;
  };

  void HashCore(ByteView input);
  Bytes HashFinal();

  std::unique_ptr<evp_md_ctx_st, Release> context_;
  bool begun_ = false;
  Bytes HashValue;
};

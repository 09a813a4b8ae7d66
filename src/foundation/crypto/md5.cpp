/*
 * Computes MD5 digests of a buffer, a stream or separate parts on one OpenSSL context. Input
 * enters through HashCore, and HashFinal stores the result and restarts the context for the next
 * digest. A flag is set from the first part until then, and Hash throws while it is set.
 */
#include "foundation/crypto/md5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <istream>

namespace {

template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, int offset, int count, const char* offset_name = "inputOffset") {
  if (offset < 0 || offset > std::ssize(bytes)) throw std::invalid_argument(offset_name);
  // Compares with what is left after the offset, as adding offset and count could overflow.
  if (count < 0 || count > std::ssize(bytes) - offset) throw std::invalid_argument("inputCount");
  return bytes.subspan(offset, count);
}

void Check(int succeeded) {
  if (!succeeded) throw CryptoError("The digest failed");
}

}  // namespace

void MD5::Release::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

MD5::MD5() : context_(EVP_MD_CTX_new()) {
  if (!context_) throw CryptoError("No memory for a digest");
  Initialize();
}

MD5 MD5::Create(std::string_view hashName) {
  if (hashName != "MD5") throw std::invalid_argument("hashName");
  return {};
}

void MD5::Initialize() {
  Check(EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr));
  begun_ = false;
}

Bytes MD5::ComputeHash(ByteView buffer) {
  // Does not start afresh: parts already given to TransformBlock count towards this digest, which
  // TransformFinalBlock relies on.
  HashCore(buffer);
  return HashFinal();
}

Bytes MD5::ComputeHash(ByteView buffer, int offset, int count) {
  return ComputeHash(Slice(buffer, offset, count));
}

Bytes MD5::ComputeHash(std::istream& inputStream) {
  std::array<char, 4096> chunk{};
  // Goes by the bytes read and not by the stream's state, since a short last read sets the fail
  // bit but still brings data: 5000 bytes come as 4096, then 904, then 0.
  while (inputStream.read(chunk.data(), chunk.size()).gcount() > 0) {
    HashCore(AsBytes(std::string_view(chunk.data(), inputStream.gcount())));
  }
  return HashFinal();
}

int MD5::TransformBlock(ByteView inputBuffer, int inputOffset, int inputCount,
                        std::span<uint8_t> outputBuffer, int outputOffset) {
  const ByteView part = Slice(inputBuffer, inputOffset, inputCount);
  // The copy comes before the hashing, so a bad output range throws while the digest is still
  // unchanged.
  if (!outputBuffer.empty())
    std::ranges::copy(part, Slice(outputBuffer, outputOffset, inputCount, "outputOffset").begin());
  HashCore(part);
  return inputCount;
}

Bytes MD5::TransformFinalBlock(ByteView inputBuffer, int inputOffset, int inputCount) {
  const ByteView part = Slice(inputBuffer, inputOffset, inputCount);
  ComputeHash(part);
  return {part.begin(), part.end()};
}

Bytes MD5::Hash() const {
  if (begun_) throw std::logic_error("The digest is not finished");
  return HashValue;
}

void MD5::HashCore(ByteView input) {
  begun_ = true;
  Check(EVP_DigestUpdate(context_.get(), input.data(), input.size()));
}

Bytes MD5::HashFinal() {
  // The library writes into the largest size a digest can have; the rest is cut off below.
  HashValue.assign(EVP_MAX_MD_SIZE, 0);
  unsigned int size = 0;
  Check(EVP_DigestFinal_ex(context_.get(), HashValue.data(), &size));
  HashValue.resize(size);
  Initialize();
  return HashValue;
}

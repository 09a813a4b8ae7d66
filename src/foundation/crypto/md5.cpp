#include "foundation/crypto/md5.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <istream>

namespace {

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

const std::array<uint32_t, 64>& SineTable() {
  static const auto table = [] {
    std::array<uint32_t, 64> sines{};
    for (size_t i = 0; i < sines.size(); ++i)
      sines[i] = static_cast<uint32_t>(std::abs(std::sin(i + 1.0)) * 0x1p32);
    return sines;
  }();
  return table;
}

template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, int offset, int count, const char* offset_name = "inputOffset") {
  if (offset < 0 || offset > std::ssize(bytes)) throw std::invalid_argument(offset_name);
  if (count < 0 || count > std::ssize(bytes) - offset) throw std::invalid_argument("inputCount");
  return bytes.subspan(offset, count);
}

void AppendLittleEndian(Bytes& bytes, auto value) {
  for (size_t i = 0; i < sizeof value; ++i) bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

}  // namespace

MD5 MD5::Create(std::string_view hashName) {
  if (hashName != "MD5") throw std::invalid_argument("hashName");
  return {};
}

Bytes MD5::ComputeHash(ByteView buffer) {
  HashCore(buffer);
  return HashFinal();
}

Bytes MD5::ComputeHash(ByteView buffer, int offset, int count) {
  return ComputeHash(Slice(buffer, offset, count));
}

Bytes MD5::ComputeHash(std::istream& inputStream) {
  std::array<char, 4096> chunk{};
  while (inputStream.read(chunk.data(), chunk.size()).gcount() > 0) {
    HashCore(AsBytes(std::string_view(chunk.data(), inputStream.gcount())));
  }
  return HashFinal();
}

int MD5::TransformBlock(ByteView inputBuffer, int inputOffset, int inputCount,
                        std::span<uint8_t> outputBuffer, int outputOffset) {
  const ByteView part = Slice(inputBuffer, inputOffset, inputCount);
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
  if (running_.begun) throw std::logic_error("The digest is not finished");
  return HashValue;
}

void MD5::HashCore(ByteView input) {
  running_.begun = true;
  for (const uint8_t byte : input) {
    running_.buffer[running_.length++ % running_.buffer.size()] = byte;
    if (running_.length % running_.buffer.size() == 0) MixBlock();
  }
}

Bytes MD5::HashFinal() {
  const uint64_t bits = running_.length * 8;
  Bytes padding{0x80};
  while ((running_.length + padding.size() + sizeof bits) % running_.buffer.size() != 0) padding.push_back(0);
  AppendLittleEndian(padding, bits);
  HashCore(padding);

  HashValue.clear();
  for (const uint32_t word : running_.state) AppendLittleEndian(HashValue, word);
  Initialize();
  return HashValue;
}

void MD5::MixBlock() {
  std::array<uint32_t, 16> words{};
  for (size_t i = 0; i < running_.buffer.size(); ++i)
    words[i / 4] |= uint32_t{running_.buffer[i]} << i % 4 * 8;

  auto [a, b, c, d] = running_.state;
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    const uint32_t mixes[] = {(b & c) | (~b & d), (b & d) | (c & ~d), b ^ c ^ d, c ^ (b | ~d)};
    const int word_orders[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
    const uint32_t sum = a + mixes[round] + SineTable()[step] + words[word_orders[round] % 16];
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[round][step % 4]);
  }
  const std::array mixed{a, b, c, d};
  for (size_t i = 0; i < mixed.size(); ++i) running_.state[i] += mixed[i];
}

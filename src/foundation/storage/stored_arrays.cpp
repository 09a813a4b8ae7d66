/*
 * Turns an array into one preference string and back. Encode starts a block with a type byte,
 * appends the elements and returns the Base64 text; Decode undoes this and throws an Error naming
 * the key when the block doesn't fit the type asked for. The general templates serve types made of
 * 32-bit components, while bools are packed as bits and strings keep their text outside the
 * Base64. No state is kept between calls.
 */
#include "foundation/storage/stored_arrays.h"

#include <array>
#include <bit>

#include "foundation/crypto/bytes.h"
#include "foundation/prelude.h"
#include "foundation/utility/unicode.h"

namespace DravoUtils::StoredArrays {
namespace {

// The position of an entry is the first byte of a stored block, so reordering or inserting entries
// would make saved arrays read as another type.
enum class ArrayType : uint8_t { Float, Int32, Bool, String, Vector2, Vector3, Quaternion, Color };
REFLECT_ENUM(ArrayType, Float, Int32, Bool, String, Vector2, Vector3, Quaternion, Color)

template <class T>
constexpr ArrayType kTypeOf = ArrayType::Float;
// A type without a specialization counts as Float, so a new element type needs its own here, or
// its blocks would pass for float arrays.
template <>
constexpr ArrayType kTypeOf<int> = ArrayType::Int32;
template <>
constexpr ArrayType kTypeOf<Vec2> = ArrayType::Vector2;
template <>
constexpr ArrayType kTypeOf<Vec3> = ArrayType::Vector3;
template <>
constexpr ArrayType kTypeOf<Vec4> = ArrayType::Quaternion;
template <>
constexpr ArrayType kTypeOf<Color> = ArrayType::Color;

constexpr size_t kWordSize = 4;
constexpr size_t kFlagsStart = 1 + kWordSize;
// A text's length is stored in a single byte.
constexpr size_t kLongestText = 255;

Bytes NewBlock(ArrayType type) { return {static_cast<uint8_t>(type)}; }

// Lowest byte first, whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
void AppendWord(Bytes& block, uint32_t word) {
  for (size_t i = 0; i < kWordSize; ++i) block.push_back(static_cast<uint8_t>(word >> 8 * i));
}

// The caller must have checked that four bytes exist from `at` on.
uint32_t WordAt(const Bytes& block, size_t at) {
  uint32_t word = 0;
  for (size_t i = 0; i < kWordSize; ++i) word |= uint32_t{block[at + i]} << 8 * i;
  return word;
}

void ExpectIntact(bool intact, std::string_view key) {
  if (!intact) throw Error(fmt::format("Corrupt preference file for {}", key));
}

// Needs a block with at least one byte, so the size checks come before it.
void ExpectType(const Bytes& block, ArrayType type, std::string_view key, std::string_view type_name) {
  if (block.front() != static_cast<uint8_t>(type))
    throw Error(fmt::format("{} is not a {} array", key, type_name));
}

}  // namespace

template <class T>
std::string Encode(std::string_view /*key*/, const std::vector<T>& values) {
  Bytes block = NewBlock(kTypeOf<T>);
  for (T value : values) {
    for (const auto* component : ComponentsOf(value)) AppendWord(block, std::bit_cast<uint32_t>(*component));
  }
  return ToBase64(block);
}

template <class T>
std::vector<T> Decode(std::string_view key, std::string_view text) {
  const Bytes block = FromBase64(text);
  // Two Vec3 make 1 + 2 * 12 = 25 bytes, and 25 % 12 is 1. An empty block gives 0 and fails too.
  // This keeps WordAt inside the block, provided T is nothing but its 32-bit components.
  ExpectIntact(block.size() % sizeof(T) == 1, key);
  ExpectType(block, kTypeOf<T>, key, EnumName(kTypeOf<T>));
  std::vector<T> values;
  for (size_t at = 1; at < block.size();) {
    // The pointers lead into the element just added, so they must not outlive this round: the next
    // emplace_back may move the elements.
    for (auto* component : ComponentsOf(values.emplace_back())) {
      *component = std::bit_cast<std::remove_pointer_t<decltype(component)>>(WordAt(block, at));
      at += kWordSize;
    }
  }
  return values;
}

template <>
std::string Encode(std::string_view /*key*/, const std::vector<bool>& values) {
  Bytes block = NewBlock(ArrayType::Bool);
  AppendWord(block, static_cast<uint32_t>(values.size()));
  // Rounds up to whole bytes: 10 flags take (10 + 7) / 8 = 2. The new bytes are zero, which the |=
  // below relies on.
  block.resize(kFlagsStart + (values.size() + 7) / 8);
  // Flag 9 goes to bit 1 of byte 5 + 1 = 6.
  for (size_t i = 0; i < values.size(); ++i) block[kFlagsStart + i / 8] |= values[i] << i % 8;
  return ToBase64(block);
}

template <>
std::vector<bool> Decode(std::string_view key, std::string_view text) {
  const Bytes block = FromBase64(text);
  ExpectIntact(block.size() >= kFlagsStart, key);
  ExpectType(block, ArrayType::Bool, key, "boolean");
  const size_t count = WordAt(block, 1);
  // The count comes from the stored text, so it is held against the bytes present: two flag bytes
  // allow up to 16. Otherwise the loop could read past the end.
  ExpectIntact(count <= (block.size() - kFlagsStart) * 8, key);
  std::vector<bool> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = block[kFlagsStart + i / 8] >> i % 8 & 1;
  return values;
}

template <>
std::string Encode(std::string_view key, const std::vector<std::string>& values) {
  Bytes block = NewBlock(ArrayType::String);
  std::u16string joined;
  for (const std::string& value : values) {
    // Lengths count UTF-16 units, so a character that needs a surrogate pair counts as two.
    const std::u16string units = ToUtf16(value);
    if (units.size() > kLongestText)
      throw Error(fmt::format("Strings cannot be longer than 255 characters when setting {}", key));
    block.push_back(static_cast<uint8_t>(units.size()));
    joined += units;
  }
  // Base64 has no '|', so the first one ends the block and the texts may contain more. "ab" and
  // "c|d" give the lengths 2 and 3, followed by "|abc|d".
  return ToBase64(block) + '|' + ToUtf8(joined);
}

template <>
std::vector<std::string> Decode(std::string_view key, std::string_view text) {
  const size_t bar = text.find('|');
  // Even an empty array has its type byte, which takes four Base64 characters.
  ExpectIntact(bar != text.npos && bar >= 4, key);
  const Bytes block = FromBase64(text.substr(0, bar));
  ExpectType(block, ArrayType::String, key, "string");
  const std::u16string joined = ToUtf16(text.substr(bar + 1));
  std::u16string_view rest = joined;
  std::vector<std::string> values;
  for (const size_t length : ByteView(block).subspan(1)) {
    ExpectIntact(length <= rest.size(), key);
    values.push_back(ToUtf8(rest.substr(0, length)));
    rest.remove_prefix(length);
  }
  return values;
}

// The header only declares the templates, so other files can link just the types listed here and
// the bool and string specializations above.
template std::string Encode(std::string_view, const std::vector<int>&);
template std::vector<int> Decode(std::string_view, std::string_view);
template std::string Encode(std::string_view, const std::vector<float>&);
template std::vector<float> Decode(std::string_view, std::string_view);
template std::string Encode(std::string_view, const std::vector<Vec2>&);
template std::vector<Vec2> Decode(std::string_view, std::string_view);
template std::string Encode(std::string_view, const std::vector<Vec3>&);
template std::vector<Vec3> Decode(std::string_view, std::string_view);
template std::string Encode(std::string_view, const std::vector<Vec4>&);
template std::vector<Vec4> Decode(std::string_view, std::string_view);
template std::string Encode(std::string_view, const std::vector<Color>&);
template std::vector<Color> Decode(std::string_view, std::string_view);

}  // namespace DravoUtils::StoredArrays

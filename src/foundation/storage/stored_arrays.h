#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// How arrays are written in the preference store: Base64 of one byte for the type, then the elements,
/// little-endian. Texts have their lengths there, and follow behind a '|'.
///
/// The elements are bool, int, float, std::string, Vec2, Vec3, Vec4 or Color.
namespace DravoUtils::StoredArrays {

/// Its message is about the entry `key`.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The 32-bit numbers that a value is stored as, in order.
template <class T>
auto ComponentsOf(T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    return std::array{&value};
  } else if constexpr (requires { value[0]; }) {
    std::array<float*, T::length()> components{};
    for (int i = 0; i < T::length(); ++i) components[i] = &value[i];
    return components;
  } else {
    return std::array{&value.r, &value.g, &value.b, &value.a};
  }
}

template <class T>
std::string Encode(std::string_view key, const std::vector<T>& values);
template <class T>
std::vector<T> Decode(std::string_view key, std::string_view text);

}  // namespace DravoUtils::StoredArrays

#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The id of an audio event or bank: the 32-bit FNV-1 hash of its name in lower case.
constexpr uint32_t AudioId(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    hash = (hash * 16777619u) ^ static_cast<uint8_t>(lower);
  }
  return hash;
}

}  // namespace engine

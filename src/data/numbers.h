#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// The nearest value that fits. Counts and times are summed in 64 bits and brought back with this.
constexpr int Saturate(int64_t value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

constexpr int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }

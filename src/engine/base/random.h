#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// A small generator that gives the same numbers from the same seed on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  /// Seeded from the entropy port.
  static Random Fresh();
  /// The generator for everything that needs no sequence of its own. The engine seeds it as it starts.
  static Random& Shared();

  uint64_t Next();
  /// From 0 up to, but not including, 1.
  float Value();
  /// `max` is excluded; an empty range gives `min`.
  int Range(int min, int max);
  float Range(float min, float max);
  Vec2 InsideUnitCircle();

 private:
  uint64_t state_;
};

}  // namespace engine

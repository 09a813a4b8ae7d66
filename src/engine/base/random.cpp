/*
 * Draws floats, integers and points from one 64-bit state that each draw advances, so the order of
 * calls decides what each caller gets.
 */
#include "engine/base/random.h"

#include "engine/ports/ports.h"

namespace engine {

Random Random::Fresh() { return Random(Ports::entropy->NextSeed()); }

Random& Random::Shared() {
  static Random shared(0);
  return shared;
}

// SplitMix64.
uint64_t Random::Next() {
  uint64_t z = state_ += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

// A float holds 24 bits exactly, so the greatest result is 1 - 2^-24 and never rounds up to 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return static_cast<int>(min + static_cast<int64_t>(Next() % (int64_t{max} - min)));
}

float Random::Range(float min, float max) { return LerpUnclamped(min, max, Value()); }

Vec2 Random::InsideUnitCircle() {
  // The square root spreads points evenly over the area; a plain radius would crowd the centre.
  const float radius = std::sqrt(Value());
  return Rotated({radius, 0}, Range(0.f, 360.f));
}

}  // namespace engine

#pragma once

#include "engine/particles/particle_values.h"
#include "foundation/prelude.h"

// The stored forms of a particle system's values. Each is made from the engine's value, gives it back with
// `Parse`, and is spelt like it in JSON. A mode without a stored form throws `std::invalid_argument`.

struct CompactMinMaxCurve {
  CompactMinMaxCurve(float constant = 0) : min(constant), max(constant) {}
  CompactMinMaxCurve(const MinMaxCurve& value);

  MinMaxCurve Parse() const;
  /// The curves themselves are not compared.
  bool Equals(const CompactMinMaxCurve& other) const;
  void ReadJson(const Json& json, ReadContext& context);

  CurveMode mode = CurveMode::Constant;
  float min = 0, max = 0;
  Curve curve, curve2;
  float curveMultiplier = 0;
};

struct CompactMinMaxGradient {
  CompactMinMaxGradient() = default;
  CompactMinMaxGradient(const MinMaxGradient& value);

  MinMaxGradient Parse() const;
  /// The gradients themselves are not compared.
  bool Equals(const CompactMinMaxGradient& other) const;
  void ReadJson(const Json& json, ReadContext& context);

  GradientMode mode = GradientMode::Color;
  Color min, max;
  Gradient gradiant, gradiant2;
};

struct CompactBurst {
  CompactBurst() = default;
  CompactBurst(const Burst& value);

  Burst Parse() const { return {time, static_cast<float>(count), cycleCount, repeatInterval}; }
  bool Equals(const CompactBurst& other) const { return *this == other; }
  bool operator==(const CompactBurst&) const = default;
  void ReadJson(const Json& json, ReadContext& context);

  float time = -1;
  int count = 0;
  int cycleCount = 0;
  float repeatInterval = 0;
};

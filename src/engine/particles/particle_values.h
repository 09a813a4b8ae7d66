#pragma once

#include <utility>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/base/math.h"

namespace engine {

enum class CurveMode { Constant, Curve, TwoCurves, TwoConstants };
REFLECT_ENUM(CurveMode, Constant, Curve, TwoCurves, TwoConstants)

/// A number that may change over time, and differ from particle to particle.
///
/// In JSON it is a number, `[min, max]`, a `Curve`, or `{"curve": ..., "curve2": ..., "times": ...}`.
struct MinMaxCurve {
  MinMaxCurve(float constant = 0) : min(constant), max(constant) {}
  MinMaxCurve(float low, float high) : mode(CurveMode::TwoConstants), min(low), max(high) {}
  MinMaxCurve(float times, Curve only) : mode(CurveMode::Curve), multiplier(times), curve(std::move(only)) {}
  MinMaxCurve(float times, Curve lower, Curve upper)
      : mode(CurveMode::TwoCurves), multiplier(times), curve(std::move(lower)), curve2(std::move(upper)) {}

  /// `pick`, from 0 to 1, chooses between the lower and the upper value.
  float Evaluate(float time, float pick) const;
  /// The upper constant, or what the curves are multiplied by.
  float Multiplier() const {
    return mode == CurveMode::Curve || mode == CurveMode::TwoCurves ? multiplier : max;
  }

  void ReadJson(const Json& json, ReadContext& context);

  CurveMode mode = CurveMode::Constant;
  float min = 0, max = 0;
  float multiplier = 1;
  Curve curve, curve2;
};

/// A colour over time. In JSON it is keys `[time, colour]`, where a number stands for white of that alpha.
struct Gradient {
  /// White when empty.
  Color Evaluate(float time) const;
  void ReadJson(const Json& json, ReadContext& context);

  /// In rising time.
  std::vector<std::pair<float, Color>> keys;
};

enum class GradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };
REFLECT_ENUM(GradientMode, Color, Gradient, TwoColors, TwoGradients, RandomColor)

/// A colour that may change over time, and differ from particle to particle.
///
/// In JSON it is a colour, two colours to blend between, three or more to pick from, a `Gradient`, or
/// `{"gradient": ..., "gradient2": ...}`.
struct MinMaxGradient {
  MinMaxGradient(Color color = {}) : min(color), max(color) {}
  MinMaxGradient(Color low, Color high) : mode(GradientMode::TwoColors), min(low), max(high) {}
  MinMaxGradient(Gradient only) : mode(GradientMode::Gradient), gradient(std::move(only)) {}
  MinMaxGradient(Gradient lower, Gradient upper)
      : mode(GradientMode::TwoGradients), gradient(std::move(lower)), gradient2(std::move(upper)) {}

  Color Evaluate(float time, float pick) const;
  void ReadJson(const Json& json, ReadContext& context);

  GradientMode mode = GradientMode::Color;
  Color min, max;
  /// `RandomColor` picks one of the first gradient's keys.
  Gradient gradient, gradient2;
};

/// Many particles at once. In JSON it is a count, or `[time, count]`, or `[time, count, cycles, interval]`.
struct Burst {
  void ReadJson(const Json& json, ReadContext& context);

  float time = 0;
  MinMaxCurve count;
  /// 0 repeats to the end of the system's duration.
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

}  // namespace engine

/*
 * Turns the short JSON spellings of curves, gradients and bursts into values, and evaluates the
 * curves and gradients. ReadJson picks a mode from the shape of the JSON, and Evaluate switches on
 * that mode. Time moves along a curve or gradient, while pick chooses between two values or among
 * keys.
 */
#include "engine/particles/particle_values.h"

#include "engine/base/serialize.h"

namespace engine {
namespace {

/// The long spellings.
struct CurvePair {
  Curve curve, curve2;
  float times = 1;

  REFLECT(CurvePair, (), curve, curve2, times)
};

struct GradientPair {
  Gradient gradient, gradient2;

  REFLECT(GradientPair, (), gradient, gradient2)
};

Color ReadKeyColor(const Json& json) {
  if (json.IsNumber()) return Color::White().WithAlpha(json.AsFloat());
  Color color;
  Read(json, color);
  return color;
}

}  // namespace

float MinMaxCurve::Evaluate(float time, float pick) const {
  switch (mode) {
    case CurveMode::Constant:
      return min;
    case CurveMode::TwoConstants:
      return Lerp(min, max, pick);
    case CurveMode::Curve:
      return multiplier * curve.Evaluate(time);
    case CurveMode::TwoCurves:
      // With multiplier 10, curves at 0.2 and 0.6 and a pick of 0.25, this gives 10 * 0.3 = 3.
      return multiplier * Lerp(curve.Evaluate(time), curve2.Evaluate(time), pick);
  }
  return 0;
}

void MinMaxCurve::ReadJson(const Json& json, ReadContext& context) {
  if (json.IsNumber()) {
    *this = json.AsFloat();
  } else if (json.IsArray() && json.Items().size() == 2 && json.Items()[0].IsNumber()) {
    *this = {json.Items()[0].AsFloat(), json.Items()[1].AsFloat()};
  } else {
    // A two-item array that doesn't start with a number lands here too and is read as a curve.
    // Then curve2 stays empty, which selects the mode with one curve.
    CurvePair pair;
    json.IsObject() ? Read(json, pair, context) : Read(json, pair.curve, context);
    *this = pair.curve2.IsEmpty() ? MinMaxCurve(pair.times, pair.curve)
                                  : MinMaxCurve(pair.times, pair.curve, pair.curve2);
  }
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty()) return {};
  // Relies on sorted keys. Two keys at the same time make a hard step, where the later one wins;
  // from the last key on, its colour holds.
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& [from, to] = std::tie(keys[i - 1], keys[i]);
    if (time < to.first) return Lerp(from.second, to.second, InverseLerp(from.first, to.first, time));
  }
  return keys.back().second;
}

void Gradient::ReadJson(const Json& json, ReadContext& context) {
  std::vector<std::pair<float, Json>> written;
  Read(json, written, context);
  keys.clear();
  for (const auto& [time, color] : written) keys.emplace_back(time, ReadKeyColor(color));
}

Color MinMaxGradient::Evaluate(float time, float pick) const {
  switch (mode) {
    case GradientMode::Color:
      return min;
    case GradientMode::TwoColors:
      return Lerp(min, max, pick);
    case GradientMode::Gradient:
      return gradient.Evaluate(time);
    case GradientMode::TwoGradients:
      return Lerp(gradient.Evaluate(time), gradient2.Evaluate(time), pick);
    case GradientMode::RandomColor:
      if (gradient.keys.empty()) break;
      const size_t count = gradient.keys.size();
      // Key times play no part. With 3 keys a pick of 0.7 gives index 2, and the bound covers a
      // pick of exactly 1.
      return gradient.keys[std::min(static_cast<size_t>(pick * count), count - 1)].second;
  }
  return {};
}

void MinMaxGradient::ReadJson(const Json& json, ReadContext& context) {
  if (json.IsObject()) {
    GradientPair pair;
    Read(json, pair, context);
    *this = {pair.gradient, pair.gradient2};
    return;
  }
  if (!json.IsArray() || json.Items().empty() || json.Items()[0].IsNumber()) {
    *this = ReadKeyColor(json);
    return;
  }
  const Json::Array& items = json.Items();
  // Has to come before the test for two colours, since a gradient with two keys also has two
  // items; its pairs of time and colour tell it apart.
  if (items[0].IsArray() && items[0].Items().size() == 2) {
    mode = GradientMode::Gradient;
    gradient.ReadJson(json, context);
  } else if (items.size() == 2) {
    *this = {ReadKeyColor(items[0]), ReadKeyColor(items[1])};
  } else {
    mode = GradientMode::RandomColor;
    gradient.keys.clear();
    for (const Json& item : items) gradient.keys.emplace_back(0, ReadKeyColor(item));
  }
}

void Burst::ReadJson(const Json& json, ReadContext& context) {
  if (json.IsNumber()) return count.ReadJson(json, context);
  const Json::Array& items = json.Items();
  // Checked before any field is written, so a burst of the wrong length changes nothing. The items
  // 1, 20, 3, 0.5 mean 20 particles at 1, 1.5 and 2 seconds.
  if (items.size() != 2 && items.size() != 4) {
    throw JsonError("a burst is a count, [time, count] or [time, count, cycles, interval]");
  }
  time = items[0].AsFloat();
  count.ReadJson(items[1], context);
  if (items.size() == 2) return;
  Read(items[2], cycleCount);
  repeatInterval = items[3].AsFloat();
}

}  // namespace engine

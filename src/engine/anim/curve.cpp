/*
 * Turns progress into eased progress by formula, and evaluates cubic curves through timed keys.
 * Whether a curve comes from two points, an ease or JSON, it ends up as keys with a slope on
 * either side, and evaluation looks at nothing else. Keys must stand in rising time, since the
 * segment is found by binary search.
 */
#include "engine/anim/curve.h"

#include "engine/base/serialize.h"

namespace engine {
namespace {

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first climbs from 0 to 1 at t = 1
// / 2.75, and the second dips to 0.75 at t = 1.5 / 2.75.
float Bounce(float t) {
  const auto arc = [&](float middle, float top) { return 7.5625f * std::pow(t - middle / 2.75f, 2.f) + top; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// Level at a peak, else the harmonic mean of both sides, which cannot overshoot.
float SmoothSlope(const std::vector<Curve::Key>& keys, size_t at) {
  const auto slope = [&](size_t from) {
    const float span = keys[from + 1].time - keys[from].time;
    // Keys that share a time have no span to divide by.
    return span > 0 ? (keys[from + 1].value - keys[from].value) / span : 0;
  };
  if (keys.size() < 2) return 0;
  // An end key has one neighbour, so both sides are equal and their mean is that slope.
  const float before = slope(at > 0 ? at - 1 : 0);
  const float after = slope(std::min(at, keys.size() - 2));
  // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5. The test also keeps the divisor from being 0.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

float Eased(Ease ease, float t) {
  constexpr float kBack = 1.70158f;
  if (t <= 0 || t >= 1) return Clamp01(t);
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return 0;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack:
      return 1 - u * u * ((kBack + 1) * u - kBack);
    case Ease::OutBounce:
      return Bounce(t);
    case Ease::OutElastic:
      return 1 + std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * 2 * kPi / 3);
  }
  return t;
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
  const float slope = time1 > time0 ? (value1 - value0) / (time1 - time0) : 0;
  return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::Of(Ease ease) {
  constexpr int kSegments = 32;
  std::vector<Key> keys;
  for (int i = 0; i <= kSegments; ++i) {
    const float t = static_cast<float>(i) / kSegments;
    keys.push_back({t, Eased(ease, t)});
  }
  // Runs after all keys are there, because a slope needs both neighbours.
  for (size_t i = 0; i < keys.size(); ++i) keys[i].in_slope = keys[i].out_slope = SmoothSlope(keys, i);
  return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
  if (Keys.empty()) return time;
  // The negated test also catches a NaN time.
  if (!(time > Keys.front().time)) return Keys.front().value;
  if (time >= Keys.back().time) return Keys.back().value;
  // The first key later than `time`. The checks above ensure that it exists and has a key before
  // it, so `span` is above 0.
  const auto to = std::ranges::upper_bound(Keys, time, {}, &Key::time);
  const Key& from = *(to - 1);
  const float span = to->time - from.time;
  const float t = (time - from.time) / span;
  const float u = 1 - t;
  return from.value + (to->value - from.value) * t * t * (3 - 2 * t) +
         span * t * u * (from.out_slope * u - to->in_slope * t);
}

void Curve::ReadJson(const Json& json, ReadContext& context) {
  Keys.clear();
  if (json.IsNull()) return;
  if (json.IsNumber()) {
    *this = Constant(json.AsFloat());
    return;
  }
  if (json.IsString()) {
    Ease ease{};
    Read(json, ease, context);
    *this = Of(ease);
    return;
  }
  for (const Json& item : json.Items()) {
    Vec4 key;
    Read(item, key, context);
    // Equal times pass, and make a jump.
    if (!Keys.empty() && key.x < Keys.back().time) throw JsonError("a curve's times must rise");
    Keys.push_back({key.x, key.y, key.z, item.Items().size() == 4 ? key.w : key.z});
  }
  for (size_t i = 0; i < Keys.size(); ++i) {
    // Only keys without a slope of their own are smoothed.
    if (json.Items()[i].Items().size() == 2) Keys[i].in_slope = Keys[i].out_slope = SmoothSlope(Keys, i);
  }
}

}  // namespace engine

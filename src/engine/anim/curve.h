#pragma once

#include <vector>

#include "engine/base/json.h"
#include "engine/base/reflect.h"

namespace engine {

struct ReadContext;

enum class Ease {
  Linear,
  Step,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
  OutElastic
};
REFLECT_ENUM(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
             InOutCubic, InBack, OutBack, OutBounce, OutElastic)

/// Maps progress from 0 to 1. `Step` holds 0 until the very end.
float Eased(Ease ease, float t);

/// A value over time: a cubic through keys, level beyond its ends.
///
/// In JSON it is the name of an `Ease`, a number, or keys. A key is `[time, value]`, with slopes that are
/// smooth and never overshoot, or `[time, value, slope]`, or `[time, value, slope in, slope out]`.
class Curve {
 public:
  struct Key {
    float time = 0, value = 0, in_slope = 0, out_slope = 0;
  };

  /// An empty curve is the identity, so that a curve nobody authored eases linearly.
  Curve() = default;
  explicit Curve(std::vector<Key> keys) : Keys(std::move(keys)) {}
  static Curve Linear(float time0, float value0, float time1, float value1);
  static Curve Constant(float value) { return Curve({{0, value, 0, 0}}); }
  static Curve Of(Ease ease);

  float Evaluate(float time) const;
  bool IsEmpty() const { return Keys.empty(); }
  /// The time of the last key; 1 when empty.
  float EndTime() const { return Keys.empty() ? 1 : Keys.back().time; }

  void ReadJson(const Json& json, ReadContext& context);

  /// In rising time.
  std::vector<Key> Keys;
};

}  // namespace engine

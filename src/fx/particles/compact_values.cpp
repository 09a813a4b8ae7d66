/*
 * Turns the engine's curves, gradients and bursts into compact forms and back. The converting
 * constructors take the engine's value and refuse a mode they cannot hold, and `Parse` builds the
 * engine's value again. Each `ReadJson` reads by way of the engine's type, so both forms share one
 * spelling and one set of mode checks.
 */
#include "fx/particles/compact_values.h"

#include "engine/base/serialize.h"

namespace {

template <class Compact>
void ReadThroughEngineValue(const Json& json, Compact& compact, ReadContext& context) {
  decltype(compact.Parse()) value;
  value.ReadJson(json, context);
  try {
    // The converting constructor runs before the assignment, so a refused mode leaves `compact` as
    // it was.
    compact = value;
  } catch (const std::invalid_argument& error) {
    throw JsonError(error.what());
  }
}

[[noreturn]] void Refuse(CurveMode mode) {
  throw std::invalid_argument(fmt::format("Not Support {}", static_cast<int>(mode)));
}

}  // namespace

// Copies just the fields that the mode uses. The others keep their defaults, so `Equals` can
// compare them too: two constants both have a `curveMultiplier` of 0.
CompactMinMaxCurve::CompactMinMaxCurve(const MinMaxCurve& value) : mode(value.mode) {
  switch (mode) {
    case CurveMode::Constant:
    case CurveMode::TwoConstants:
      min = value.min;
      max = value.max;
      return;
    case CurveMode::Curve:
    case CurveMode::TwoCurves:
      curve = value.curve;
      curve2 = value.curve2;
      curveMultiplier = value.multiplier;
      return;
  }
  // Reached by a value outside the four modes, since each case returns.
  Refuse(mode);
}

MinMaxCurve CompactMinMaxCurve::Parse() const {
  switch (mode) {
    case CurveMode::Constant:
      return min;
    case CurveMode::Curve:
      return {curveMultiplier, curve};
    case CurveMode::TwoCurves:
      return {curveMultiplier, curve, curve2};
    case CurveMode::TwoConstants:
      return {min, max};
  }
  Refuse(mode);
}

bool CompactMinMaxCurve::Equals(const CompactMinMaxCurve& other) const {
  return mode == other.mode && min == other.min && max == other.max &&
         curveMultiplier == other.curveMultiplier;
}

void CompactMinMaxCurve::ReadJson(const Json& json, ReadContext& context) {
  ReadThroughEngineValue(json, *this, context);
}

CompactMinMaxGradient::CompactMinMaxGradient(const MinMaxGradient& value)
    : mode(value.mode), min(value.min), max(value.max), gradiant(value.gradient), gradiant2(value.gradient2) {
  if (mode == GradientMode::RandomColor)
    throw std::invalid_argument(fmt::format("unsupport {}", EnumName(mode)));
}

MinMaxGradient CompactMinMaxGradient::Parse() const {
  if (mode == GradientMode::Gradient) return gradiant;
  if (mode == GradientMode::TwoColors) return {min, max};
  if (mode == GradientMode::TwoGradients) return {gradiant, gradiant2};
  // `Color`, like any mode not tested above, comes back as the single colour `min`.
  return min;
}

bool CompactMinMaxGradient::Equals(const CompactMinMaxGradient& other) const {
  return mode == other.mode && min == other.min && max == other.max;
}

void CompactMinMaxGradient::ReadJson(const Json& json, ReadContext& context) {
  ReadThroughEngineValue(json, *this, context);
}

// The count loses its fraction: a multiplier of 2.7 is stored as 2, and `Parse` gives 2.0.
CompactBurst::CompactBurst(const Burst& value)
    : time(value.time),
      count(static_cast<int>(value.count.Multiplier())),
      cycleCount(value.cycleCount),
      repeatInterval(value.repeatInterval) {}

void CompactBurst::ReadJson(const Json& json, ReadContext& context) {
  ReadThroughEngineValue(json, *this, context);
}

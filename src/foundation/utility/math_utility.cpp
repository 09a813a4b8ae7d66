/*
 * Numeric helpers for curves, packed floats and colours. The area under a curve comes from
 * sampling it at even steps, and the encoders take off beforehand what the decoders in the header
 * add back. Comparisons go by a tolerance or by rounded bytes.
 */
#include "foundation/utility/math_utility.h"

#include <limits>

namespace {

constexpr float kTiny = std::numeric_limits<float>::denorm_min();

}  // namespace

int MathUtility::Sign(float value) { return (value > kTiny) - (value < -kTiny); }

float MathUtility::Integrate(const Curve& curve, float low, float high, int steps) {
  if (steps <= 0) return 0;
  const float width = (high - low) / static_cast<float>(steps);
  // The two ends weigh half, as each borders one trapezoid while an inner sample borders two.
  float sum = (curve.Evaluate(low) + curve.Evaluate(high)) / 2;
  for (int i = 1; i < steps; ++i) sum += curve.Evaluate(low + static_cast<float>(i) * width);
  return width * sum;
}

float MathUtility::GetArea(const Curve& curve) {
  constexpr int kStepsPerSecond = 60;
  if (curve.IsEmpty()) return 0;
  // An end time of 1.5 rounds up to 2 and gives 120 steps.
  return Integrate(curve, 0, curve.EndTime(), static_cast<int>(std::ceil(curve.EndTime())) * kStepsPerSecond);
}

Vec2 FloatExtension::EncodeFloatRG(float f) {
  const Vec2 e = glm::fract(Vec2(1, 255) * f);
  // Decoding adds the second channel's share back, so it comes off here: 0.5 becomes 127/255 and
  // 0.5.
  return {e.x - e.y / 255, e.y};
}

Vec4 FloatExtension::EncodeFloatRGBA(float f) {
  const Vec4 e = glm::fract(Vec4(1, 255, 65025, 16581375) * f);
  return e - Vec4(e.y, e.z, e.w, e.w) / 255.f;
}

float FloatExtension::GammaToLinearSpaceExact(float v) {
  if (v <= 0.04045f) return v / 12.92f;
  return v < 1 ? std::pow((v + 0.055f) / 1.055f, 2.4f) : std::pow(v, 2.2f);
}

float FloatExtension::LinearToGammaSpaceExact(float v) {
  if (v <= 0.0031308f) return 12.92f * std::max(v, 0.f);
  return v < 1 ? 1.055f * std::pow(v, 1 / 2.4f) - 0.055f : std::pow(v, 1 / 2.2f);
}

bool Vector4Extension::Approximately(Vec4 a, Vec4 b) {
  // Grows with the larger magnitude. The floor lets two zeros pass the strict comparison, which a
  // tolerance of 0 would fail.
  const Vec4 tolerance = glm::max(0.000001f * glm::max(glm::abs(a), glm::abs(b)), 8 * kTiny);
  return glm::all(glm::lessThan(glm::abs(b - a), tolerance));
}

bool Color32Extension::Equal(Color a, Color b) {
  const auto bytes = [](Color c) {
    return glm::round(glm::clamp(Vec4(c.r, c.g, c.b, c.a), 0.f, 1.f) * 255.f);
  };
  return bytes(a) == bytes(b);
}

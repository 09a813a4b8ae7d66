#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/curve.h"
#include "foundation/prelude.h"

namespace MathUtility {

template <class T>
constexpr T Add(T t1, T t2) {
  return t1 + t2;
}
template <class T>
constexpr T Subtract(T t1, T t2) {
  return t1 - t2;
}
template <class T>
constexpr T Multiply(T t1, T t2) {
  return t1 * t2;
}

/// Wraps `value` into the `length` values from `start` on. A value below `start` stays below it.
constexpr int Repeat(int value, int start, int length) {
  if (length == 0) return value;
  return length == -1 ? start : start + (value - start) % length;
}
/// -1, 0 or 1.
int Sign(float value);
/// By trapezoids. 0 without steps.
float Integrate(const Curve& curve, float low, float high, int steps);
/// Under the whole curve.
float GetArea(const Curve& curve);

}  // namespace MathUtility

// Helpers for vectors and colours. The encodings spread a value from 0 to 1 over 8-bit channels.

namespace FloatExtension {
Vec2 EncodeFloatRG(float f);
Vec4 EncodeFloatRGBA(float f);
float GammaToLinearSpaceExact(float v);
float LinearToGammaSpaceExact(float v);
}  // namespace FloatExtension

namespace Vector4Extension {
inline float DecodeFloatRG(Vec2 e) { return e.x + e.y / 255; }
inline float DecodeFloatRGBA(Vec4 e) { return e.x + e.y / 255 + e.z / 65025 + e.w / 16581375; }
inline Vec4 Clamp(Vec4 v, float min, float max) { return glm::clamp(v, min, max); }
inline float dot1(Vec4 v, float f) { return v.x * f + v.y * f + v.z * f + v.w * f; }
bool Approximately(Vec4 a, Vec4 b);
}  // namespace Vector4Extension

namespace MathfExt {
inline Vec3 MaxF3(Vec3 a, Vec3 b) { return glm::max(a, b); }
inline Vec3 Pow(Vec3 v, float f) { return {std::pow(v.x, f), std::pow(v.y, f), std::pow(v.z, f)}; }
}  // namespace MathfExt

namespace Vector3Extension {
// Both use a plain gamma of 2.2.
inline Vec3 GammaToLinearSpace(Vec3 v) { return MathfExt::Pow(MathfExt::MaxF3(v, Vec3(0)), 2.2f); }
inline Vec3 LinearToGammaSpace(Vec3 v) { return MathfExt::Pow(MathfExt::MaxF3(v, Vec3(0)), 1 / 2.2f); }
inline bool Approximately(Vec3 a, Vec3 b) { return Vector4Extension::Approximately(Vec4(a, 0), Vec4(b, 0)); }
inline Vec3 Mul(Vec3 a, Vec3 b) { return a * b; }
inline Vec3 Minus(Vec3 v, float f) { return v - f; }
inline Vec3 Add(Vec3 v, float f) { return v + f; }
}  // namespace Vector3Extension

namespace Color32Extension {
/// Equal in 8 bits a channel.
bool Equal(Color a, Color b);
}  // namespace Color32Extension

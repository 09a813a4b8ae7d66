#pragma once

#include <cstdint>

namespace engine {

/// The frame clock. The game always advances in steps of 1/60 s; a "frame" is one step.
class Time {
 public:
  static constexpr float kStep = 1.f / 60;
  /// The period of `Component::OnFixedUpdate`.
  static constexpr float kFixedStep = 0.02f;

  /// Seconds that this frame lasts, after `Scale`.
  static float Delta() { return kStep * scale_; }
  static float UnscaledDelta() { return kStep; }
  /// Scaled seconds since the start.
  static float Now() { return static_cast<float>(now_); }
  static float UnscaledNow() { return static_cast<float>(static_cast<double>(frame_) * kStep); }
  static int64_t Frame() { return frame_; }
  static float Scale() { return scale_; }
  static void SetScale(float scale) { scale_ = scale; }

 private:
  friend class Engine;

  static inline int64_t frame_ = 0;
  static inline double now_ = 0;
  static inline float scale_ = 1;
};

}  // namespace engine

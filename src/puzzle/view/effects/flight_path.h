#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/anim/tween.h"
#include "foundation/prelude.h"

/// A flight along sampled points. Each hop from one point to the next has its own start and length, and the
/// hops add to whatever else moves the flyer.
class FlightPath {
 public:
  enum class Space { World, Local };

  /// Hops of equal length, the last of which ends one hop short of `seconds`.
  static FlightPath Uniform(std::span<const Vec3> points, float seconds);
  /// `timing` maps a share of the points to a share of the time.
  static FlightPath Warped(std::span<const Vec3> points, float seconds, const Curve& timing);
  /// The curve's value at that share of its length, as a share of its last value.
  static float Progress(const Curve& curve, int index, int total);

  /// From the first point to where the flyer is at that time.
  Vec3 OffsetAt(float time) const;
  /// The hop under way, or the last one made.
  Vec3 DirectionAt(float time) const;
  /// At least the seconds that it was made with.
  float Duration() const { return duration_; }
  /// When its last hop ends: from then on the flyer stands at the last point.
  float ArrivalTime() const;

  /// Runs to its end and calls `onComplete` even if the host returns to its pool on the way. `onStep` gets
  /// the time after each move. Both may be empty.
  void Fly(SceneObject* host, Space space, std::function<void()> onComplete,
           std::function<void(const FlightPath&, float)> onStep = nullptr) const;

 private:
  struct Hop {
    float start;
    float length;
    Vec3 by;
  };

  std::vector<Hop> hops_;
  float duration_ = 0;
};

/*
 * Moves an object along points as a sum of timed hops, each with a start, a length and an offset.
 * Uniform and Warped build the hops, and OffsetAt adds up how much of each is done at a given
 * time. Fly gives the host only the change since the last step, so its other moves are kept.
 */
#include "puzzle/view/effects/flight_path.h"

#include "engine/scene/scene_object.h"
#include "puzzle/core/arena.h"

FlightPath FlightPath::Uniform(std::span<const Vec3> points, float seconds) {
  FlightPath path;
  path.duration_ = seconds;
  // Shared out by points, not hops: 4 points in 2 seconds give hops at 0, 0.5 and 1, and arrival
  // at 1.5.
  const float length = seconds / static_cast<float>(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    path.hops_.push_back({length * static_cast<float>(i - 1), length, points[i] - points[i - 1]});
  }
  return path;
}

FlightPath FlightPath::Warped(std::span<const Vec3> points, float seconds, const Curve& timing) {
  FlightPath path;
  path.duration_ = seconds;
  const int count = static_cast<int>(points.size());
  float previous = 0;
  for (int i = 1; i < count; ++i) {
    const float start = Progress(timing, i, count) * seconds;
    // A hop lasts as long as the gap before its start, so the last may end after `seconds`; the
    // duration then grows.
    const float length = start - std::exchange(previous, start);
    path.hops_.push_back({start, length, points[i] - points[i - 1]});
    path.duration_ = std::max(path.duration_, start + length);
  }
  return path;
}

float FlightPath::Progress(const Curve& curve, int index, int total) {
  const float share = static_cast<float>(index) / static_cast<float>(total);
  const float last = curve.Evaluate(curve.EndTime());
  return last == 0 ? share : curve.Evaluate(curve.EndTime() * share) / last;
}

Vec3 FlightPath::OffsetAt(float time) const {
  Vec3 offset(0);
  for (const Hop& hop : hops_) {
    if (time >= hop.start) offset += hop.by * (hop.length > 0 ? Clamp01((time - hop.start) / hop.length) : 1);
  }
  return offset;
}

float FlightPath::ArrivalTime() const {
  float arrival = 0;
  for (const Hop& hop : hops_) arrival = std::max(arrival, hop.start + hop.length);
  return arrival;
}

Vec3 FlightPath::DirectionAt(float time) const {
  Vec3 direction(0);
  for (const Hop& hop : hops_) {
    if (time >= hop.start) direction = hop.by;
  }
  return direction;
}

void FlightPath::Fly(SceneObject* host, Space space, std::function<void()> onComplete,
                     std::function<void(const FlightPath&, float)> onStep) const {
  // The step holds its own copy of the path, and stops moving a host whose use has ended.
  auto step = [path = *this, host, use = Owner(host), space, onStep, flown = Vec3(0)](float time) mutable {
    if (!use.IsAlive()) return;
    const Vec3 offset = path.OffsetAt(time);
    const Vec3 by = offset - std::exchange(flown, offset);
    space == Space::World ? host->SetPosition(host->Position() + by)
                          : host->SetLocalPosition(host->LocalPosition() + by);
    if (onStep) onStep(path, time);
  };
  Tweens::Value(LevelOwner(), 0, duration_, duration_, std::move(step))
      .SetEase(Ease::Linear)
      .OnComplete(std::move(onComplete));
}

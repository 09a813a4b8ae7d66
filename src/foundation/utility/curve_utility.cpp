/*
 * Turns a few control points or a polyline into evenly indexed points, and moves scene objects
 * along such paths. Both movers sample a Bézier curve of three points through `GetBezierPoints`
 * and give the result to the tweens. Lengths are measured in x and y alone, so z does not count
 * towards distance.
 */
#include "foundation/utility/curve_utility.h"

#include "engine/anim/tween.h"
#include "engine/scene/scene_object.h"

namespace CurveUtility {
namespace {

float FlatDistance(Vec3 a, Vec3 b) { return GetDistance(a.x, a.y, b.x, b.y); }

/// From 0 at the first of `count` to 1 at the last.
float Progress(int index, int count) {
  // A single point sits at 0, which also avoids dividing by zero.
  return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
}

// Blends neighbours until one point is left, using its own copy as scratch space. Heights 0, 10, 0
// at t = 0.5 become 5, 5 and then 5. The list must not be empty, or `size() - 1` wraps around.
Vec3 BezierPoint(Points points, float t) {
  for (size_t left = points.size() - 1; left > 0; --left) {
    for (size_t i = 0; i < left; ++i) points[i] = points[i] * (1 - t) + points[i + 1] * t;
  }
  return points.front();
}

}  // namespace

Points GetBezierPoints(const Points& controlPoints, int pointCount) {
  Points result;
  if (controlPoints.empty()) return result;
  for (int i = 0; i < pointCount; ++i) result.push_back(BezierPoint(controlPoints, Progress(i, pointCount)));
  return result;
}

Points GetPointsInCurve(const Points& points, const Curve& distanceCurve, int segmentsCount) {
  Points result;
  if (points.empty()) return result;
  float length = 0;
  for (size_t k = 1; k < points.size(); ++k) length += FlatDistance(points[k - 1], points[k]);

  size_t end = 0;
  float walked = 0;
  for (int i = 0; i < segmentsCount; ++i) {
    const float target = length * distanceCurve.Evaluate(Progress(i, segmentsCount));
    // `end` and `walked` carry over from one target to the next, so the polyline is walked once;
    // this is why the curve must not fall.
    for (; walked < target && end + 1 < points.size(); ++end)
      walked += FlatDistance(points[end], points[end + 1]);
    const float segment = end > 0 ? FlatDistance(points[end - 1], points[end]) : 0;
    // Steps back from `end` by the overshoot. With a segment of 10 that ends at 30 and a target of
    // 24, the share is 0.6. Repeated points give a zero segment and skip the division.
    result.push_back(segment > 0 ? Lerp(points[end], points[end - 1], (walked - target) / segment)
                                 : points[end]);
  }
  return result;
}

void DoParabolaMove(SceneObject* trans, Vec3 src, Vec3 dst, float angle, float time,
                    std::function<void()> cb) {
  constexpr int kPathPoints = 10;
  // Straight up, it would never come down.
  const float lift = glm::radians(angle == 90 ? 45 : angle);
  const float heading = std::atan2(dst.y - src.y, dst.x - src.x) + lift;
  const float reach = FlatDistance(src, dst) * 0.5f / std::cos(lift);
  // The control point lies above the middle of the line: from (0, 0) to (10, 0) at 45 degrees,
  // `reach` is about 7.07 and the control point (5, 5), so the arc peaks at 2.5.
  const Vec3 control = src + reach * Vec3(std::cos(heading), std::sin(heading), 0);
  Tweens::Path(trans, GetBezierPoints({src, control, dst}, kPathPoints), time)
      .SetEase(Ease::InOutSine)
      .OnComplete(std::move(cb));
}

void FlyBezierWay(SceneObject* src, const SceneObject* controlPoint, const SceneObject* finalPoint,
                  float duration, float delay, const Curve& flyCurve, std::function<void()> cb) {
  constexpr int kPathPoints = 100;
  const Points path =
      GetBezierPoints({src->Position(), controlPoint->Position(), finalPoint->Position()}, kPathPoints);
  const Tween flight = Tweens::Sequence(src);
  // Steps are relative moves between neighbouring samples, so the first sample, the start itself,
  // needs none.
  for (int i = 1; i < kPathPoints; ++i)
    flight.Append(Tweens::MoveBy(src, path[i] - path[i - 1], duration / kPathPoints));
  flight.SetEase(flyCurve).SetDelay(delay).OnComplete(std::move(cb));
}

}  // namespace CurveUtility

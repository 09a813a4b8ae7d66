#pragma once

#include <functional>
#include <vector>

#include "engine/anim/curve.h"
#include "foundation/prelude.h"

/// Paths for things that fly.
namespace CurveUtility {

using Points = std::vector<Vec3>;

inline float GetDistance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }
/// Points of the Bézier curve at even steps of its parameter, both ends included.
Points GetBezierPoints(const Points& controlPoints, int pointCount);
/// Points along a polyline. `distanceCurve` maps progress to a share of its length, and must not fall.
Points GetPointsInCurve(const Points& points, const Curve& distanceCurve, int segmentsCount);

// Both call `cb`, if there is one, on arrival.
/// Along an arc that starts `angle` degrees off the straight line.
void DoParabolaMove(SceneObject* trans, Vec3 src, Vec3 dst, float angle, float time,
                    std::function<void()> cb);
void FlyBezierWay(SceneObject* src, const SceneObject* controlPoint, const SceneObject* finalPoint,
                  float duration, float delay, const Curve& flyCurve, std::function<void()> cb);

}  // namespace CurveUtility

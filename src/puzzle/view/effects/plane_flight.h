#pragma once

#include <functional>
#include <vector>

#include "engine/anim/curve.h"
#include "puzzle/core/types.h"

/// The looping path of a plane, and the glow on the cell that it is bound for. Angles are degrees.
class MK_GameCrossItemAnimationHelp {
 public:
  static constexpr const char* PLANE_TARGET_HINT = "Fendl_FX_Plane_Glow";

  /// `originalAngle` is the heading at take-off.
  static void DoPlaneFly(SceneObject* plane, const SceneObject* target, float originalAngle,
                         std::function<void()> callback);
  static void PlayPlaneTargetHint(const MK_PuzzleBlockInstance* block);

  /// The control points of the flight, without the target.
  static std::vector<Vec3> CalcualteResultPoint(const SceneObject* plane, const SceneObject* target,
                                                float originalAngle);
  /// The same heading, reached the long way round.
  static float ChangeToBigAngle(float angle) { return angle < 0 ? angle + 360 : angle - 360; }
  /// From 0 to 1, as the curve shapes it.
  static float GetFlyProgress(const Curve& curve, int index, int total);
  static Vec3 GetNormalPoint(Vec3 position, float radians, float radius);
};

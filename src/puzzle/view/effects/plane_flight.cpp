/*
 * Builds a curved route from the plane's take-off heading to its target and flies the plane along
 * it. Control points are laid out around the start, turned into a Bezier curve, resampled by a
 * tuning curve and handed to a `FlightPath`, which steers the plane at each step. A separate tween
 * adds the change in depth. The caller's callback comes last, after the plane has stayed a while
 * at the target.
 */
#include "puzzle/view/effects/plane_flight.h"

#include "foundation/utility/curve_utility.h"
#include "puzzle/view/effects/flight_path.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

constexpr float kHintTime = 3;
/// The least heading, in degrees, that the plane turns to.
constexpr float sAccuracy = 1e-6f;

}  // namespace

// The target's position is read once at take-off, so the plane does not follow a target that moves
// during the flight.
void MK_GameCrossItemAnimationHelp::DoPlaneFly(SceneObject* plane, const SceneObject* target,
                                               float originalAngle, std::function<void()> callback) {
  const PlaneFlightTuning& tuning = Eliminating();
  std::vector<Vec3> controls = CalcualteResultPoint(plane, target, originalAngle);
  controls.push_back(target->Position());
  const std::vector<Vec3> points = CurveUtility::GetPointsInCurve(
      CurveUtility::GetBezierPoints(controls, tuning.FlyLineCount), tuning.FlyCurve, tuning.FlyLineCount);

  // `trim` is the fixed gap between the picture's rotation and the heading: a plane turned to 90
  // that takes off at 45 has a trim of 45, and is turned to 105 when it heads for 60. A heading of
  // practically zero leaves the rotation alone.
  const auto steer = [plane, trim = plane->Rotation().z - originalAngle](const FlightPath& path, float time) {
    const float heading = HeadingOf(path.DirectionAt(time));
    if (std::abs(heading) > sAccuracy) plane->SetRotation(Turn(heading + trim));
  };
  // The wait belongs to the level's owner, not to the plane, and runs on the puzzle clock.
  const auto land = [stay = tuning.PlaneStayDelay, callback] {
    AfterPuzzleTime(LevelOwner(), stay, callback);
  };
  Tweens::MoveBy(plane, {0, 0, Switching().ShadowManOffsetZ}, tuning.FlyDuration)
      .SetEase(Switching().CollectTargetZCurve);
  FlightPath::Warped(points, tuning.FlyDuration, tuning.FlyProgressCurve)
      .Fly(plane, FlightPath::Space::World, land, steer);
}

void MK_GameCrossItemAnimationHelp::PlayPlaneTargetHint(const MK_PuzzleBlockInstance* block) {
  SceneObject* const layer =
      block->ParentBoard->BoardView->GetGridLayer(MK_GamePuzzleBoard::BLOCK_UPPER_LAYER);
  Effects::PlayEffect(PLANE_TARGET_HINT, layer, PlaceOf(block), kHintTime);
}

std::vector<Vec3> MK_GameCrossItemAnimationHelp::CalcualteResultPoint(const SceneObject* plane,
                                                                      const SceneObject* target,
                                                                      float originalAngle) {
  // Every point is placed around the start by angle and radius; the target only decides how far
  // the points fan out.
  const PlaneFlightTuning& tuning = Eliminating();
  const Vec3 start = plane->Position();
  const Vec3 way = target->Position() - start;
  float turn = DeltaAngle(originalAngle, HeadingOf(way));
  const bool far_and_aside =
      glm::length(Vec2(way)) > tuning.FlyControDistance && std::abs(turn) > tuning.FlyControlAngle;
  // Unless the target is both far off and well to the side, the plane loops the long way round.
  // With a take-off heading of 90 and a target at 120, the turn of 30 becomes -330; a target dead
  // ahead turns 0 into -360, a full circle.
  if (!far_and_aside) turn = ChangeToBigAngle(turn);

  // A Bezier curve leaves its first point toward the second, so this pair makes the plane set out
  // along `originalAngle`.
  std::vector<Vec3> points{start, GetNormalPoint(start, glm::radians(originalAngle), tuning.OriginalRidius)};
  for (const Vec2& control : tuning.ControlPoint) {
    // `x` is a share of the turn and `y` a radius: with a turn of -330 from 90, an `x` of 0.5 puts
    // the point at -75 degrees.
    points.push_back(GetNormalPoint(start, glm::radians(originalAngle + turn * control.x), control.y));
  }
  return points;
}

float MK_GameCrossItemAnimationHelp::GetFlyProgress(const Curve& curve, int index, int total) {
  return FlightPath::Progress(curve, index, total);
}

// Takes radians, unlike the angles elsewhere in the class, and keeps the z of `position`.
Vec3 MK_GameCrossItemAnimationHelp::GetNormalPoint(Vec3 position, float radians, float radius) {
  return position + radius * Vec3(std::cos(radians), std::sin(radians), 0);
}

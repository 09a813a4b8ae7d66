// The flights of MK_GamePuzzleEffect.

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "foundation/utility/curve_utility.h"
#include "puzzle/view/effects/flight_path.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/view_support.h"
#include "ui/ui_manager.h"

using namespace puzzle_view;
using Space = FlightPath::Space;

namespace {

/// How far a flying piece rises off the board, which is what its shadow shows.
const Vec3 kLift{0, 0, 100};

// A quadratic Bezier is only pulled toward its control point and does not reach it: with both ends
// at x 0 and the control at x 100, the middle of the curve lies at x 50.
Effects::Path Arc(Vec3 from, Vec3 control, Vec3 to) {
  return CurveUtility::GetBezierPoints({from, control, to}, Switching().CurvePointCount);
}

void LiftOffBoard(SceneObject* host) {
  host->SetParent(MK_GameMain::Instance()->ShadowLayer);
  MK_PuzzleShadowHelper::SetPuzzleShadowLayer(host);
}

// Both tweens move by an amount, so the lift adds to the hops of a flight that runs on the same
// host at the same time. The space has to match that of the flight, since a local move is subject
// to the parent's scale and rotation.
void Rise(SceneObject* host, Space space, float seconds) {
  const auto move = space == Space::World ? Tweens::MoveBy : Tweens::LocalMoveBy;
  move(host, kLift, seconds).SetEase(Switching().CollectTargetZCurve);
}

// Growth, lift and travel share one length so that they end together, but only the travel carries
// `onComplete`.
void Throw(const Effects::Path& path, float seconds, SceneObject* host, Space space,
           Effects::Done onComplete) {
  Tweens::Scale(host, 1.f, seconds).SetEase(Switching().CreateWaterDropCurve);
  Rise(host, space, seconds);
  FlightPath::Warped(path, seconds, Eliminating().WaterDropCurve).Fly(host, space, std::move(onComplete));
}

}  // namespace

// Bends the flight toward the side on which the counter lies and keeps the path flat at the
// piece's own z, so that depth comes from `Rise` alone. The start is read here, so a caller that
// reparents or moves the host must do so first.
void MK_GamePuzzleEffect::FlyToCounter(Vec3 target, SceneObject* host, Done onComplete) {
  const FlightTuning& tuning = Switching();
  const Vec3 start = host->Position();
  // The vertical swing follows the target: from y 500 down to y 100 with a distance of 80, the
  // control point lies at y 420, and for a target above the start it would lie at 580. The
  // horizontal swing has the same sign on either side.
  const Vec3 swing(tuning.BezierControlDisX, (start.y > target.y ? -1 : 1) * tuning.BezierControlDisY, 0);
  Rise(host, Space::World, tuning.CollectTargetTime);
  // A piece that has reached its counter covers the counter's own icon; a shadow left under it until the
  // flight is over would lie over the next counter.
  FlightPath::Uniform(Arc(start, start + swing, {target.x, target.y, start.z}), tuning.CollectTargetTime)
      .Fly(host, Space::World, std::move(onComplete), [host](const FlightPath& path, float time) {
        // A uniform flight arrives before it completes: ten points over one second make nine hops
        // of 0.1 s, so the piece stands still from 0.9 s on and is reset then. The layer test lets
        // the reset run once and passes over a piece that is not on the shadow layer.
        if (time >= path.ArrivalTime() && host->Layer() == MK_PuzzleShadowHelper::SHADOW_LAYER_TAG)
          MK_PuzzleShadowHelper::ResetPuzzleLayer(host);
      });
}

void MK_GamePuzzleEffect::PlayNodeDropOutAnimation(Vec3 target, SceneObject* host, Done onComplete, float) {
  LiftOffBoard(host);
  // Read after the change of parent, so the doubling applies to the scale that the piece has under
  // the shadow layer.
  Tweens::Scale(host, host->LocalScale() * 2.f, Switching().CollectTargetTime)
      .SetEase(Switching().CollectTargetScaleCurve);
  FlyToCounter(target, host, std::move(onComplete));
}

// The host is used up by this flight: it is destroyed on arrival. It goes to the effects root and
// not to the shadow layer, so the layer reset in `FlyToCounter` has nothing to undo unless the
// host came with the shadow layer set.
void MK_GamePuzzleEffect::PlayLevelTargetAnimation(Vec3 target, SceneObject* host, Done onComplete) {
  host->SetParent(Quillo::UI::UIManager::Instance()->FxRoot);
  // Flattens the piece onto its new parent's plane; `FlyToCounter` then takes this depth for the
  // whole path and drops the z that `ScreenToWorld` gives.
  host->SetLocalPosition(Vec3(Vec2(host->LocalPosition()), 0));
  // The header and the forms are seen through different cameras.
  const Vec2 on_screen = Canvas::CameraOf(MK_GameMain::Instance()->TopLayer)->WorldToScreen(target);
  Tweens::Scale(host, 1.f, Switching().CollectTargetTime);
  // The camera is looked up after the host has its new parent, so that the screen point is turned
  // back into the world that the host is now seen in. The host is gone by the time `onComplete`
  // runs, which therefore must not use it.
  FlyToCounter(Canvas::CameraOf(host)->ScreenToWorld(on_screen), host, [flyer = Ref(host), onComplete] {
    Scene::Destroy(flyer.Get());
    CallIfSet(onComplete);
  });
}

// The control point is set off from the start, to its left and upward for positive tuning values.
// The target's z is replaced by the start's, and the caller gets the same sampled points that the
// drop follows.
Effects::Path MK_GamePuzzleEffect::PlayWaterDropFlyAnimation(Vec3 target, SceneObject* host,
                                                             Done onComplete) {
  const FlightTuning& tuning = Switching();
  LiftOffBoard(host);
  const Vec3 start = host->Position();
  const Vec3 swing(-tuning.BubbleBezierControlDisX, tuning.BubbleBezierControlDisY, 0);
  const Path path = Arc(start, start + swing, {target.x, target.y, start.z});
  Throw(path, tuning.BubbleFlyTime, host, Space::World, std::move(onComplete));
  return path;
}

// Start, target and path are all in the space of the host's parent, which stays as it is.
Effects::Path MK_GamePuzzleEffect::PlayPaintDropFlyAnimation(Vec3 target, SceneObject* host,
                                                             Done onComplete) {
  const FlightTuning& tuning = Switching();
  const Vec3 start = host->LocalPosition();
  // The control already has the target's z, so most of the change in depth comes early: from z 0
  // to z 40, the middle of the curve is at 30, before the lift is added.
  const Vec3 control(start.x - tuning.PaintBezierControlDisX, start.y + tuning.PaintBezierControlDisY,
                     target.z);
  const Path path = Arc(start, control, target);
  Throw(path, tuning.PaintFlyTime, host, Space::Local, std::move(onComplete));
  return path;
}

// Flies without the growth and the lift of the other drops, and keeps the target's own z.
Effects::Path MK_GamePuzzleEffect::PlayPopCornFlyAnimation(Vec3 target, SceneObject* host, Done onComplete) {
  const FlightTuning& tuning = Switching();
  const Vec3 start = host->Position();
  const Vec3 swing(-tuning.PopCornBezierControlDisX, tuning.PopCornBezierControlDisY, 0);
  // The swing starts from halfway between the ends: from x 0 to x 200 with a distance of 50, the
  // control point lies at x 50.
  const Path path = Arc(start, (start + target) / 2.f + swing, target);
  PlayCurveAnimation(Eliminating().WaterDropCurve, path, tuning.PopCornFlyTime, host, std::move(onComplete));
  return path;
}

void MK_GamePuzzleEffect::PlayCurveAnimation(const Curve& curve, const Path& path, float duration,
                                             SceneObject* host, Done onComplete) {
  FlightPath::Warped(path, duration, curve).Fly(host, Space::World, std::move(onComplete));
}

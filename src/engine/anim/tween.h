#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/base/lifetime.h"
#include "engine/base/math.h"

namespace engine {

class CanvasGroup;
class Drawable;
class SceneObject;
struct TweenState;

enum class LoopKind { Restart, Yoyo };

/// A handle to a running tween or sequence, made by `Tweens`. An empty or finished handle is harmless.
/// Set it up in the frame that makes it.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}

  /// The default is `OutQuad`, and `Linear` for a sequence.
  Tween SetEase(Ease ease) const;
  /// The curve's whole length is stretched over the tween. It need not end at 1: the final value is the
  /// curve's.
  Tween SetEase(Curve curve) const;
  Tween SetDelay(float seconds) const;
  /// -1 is for ever.
  Tween SetLoops(int count, LoopKind kind = LoopKind::Restart) const;
  /// The end value is an offset from the start value.
  Tween SetRelative() const;
  /// Runs whatever `Time::Scale` is.
  Tween SetUnscaled() const;
  Tween SetId(std::string id) const;
  Tween OnStart(Callback callback) const;
  Tween OnUpdate(Callback callback) const;
  Tween OnComplete(Callback callback) const;

  // For sequences. A member whose target has gone is skipped, but still takes its time.
  Tween Append(Tween member) const;
  /// Beside the member appended last.
  Tween Join(Tween member) const;
  Tween Insert(float at, Tween member) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback callback) const;
  Tween InsertCallback(float at, Callback callback) const;

  bool IsActive() const;
  /// With its loops, without its delay.
  float Duration() const;
  void SetPaused(bool paused) const;
  /// Stops it where it is, without callbacks.
  void Kill() const;
  /// Jumps to its end, with callbacks.
  void Complete() const;

 private:
  std::weak_ptr<TweenState> state_;
};

/// Makes and runs tweens on the frame clock. The first argument is target and owner: the tween dies,
/// silently, when that is destroyed or despawned. Start values are read at the first update; zero length
/// completes then.
class Tweens {
 public:
  static Tween Sequence(Owner owner);
  static Tween Delay(Owner owner, float seconds, Tween::Callback callback);
  static Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> apply);

  static Tween Move(SceneObject* target, Vec3 to, float seconds);
  static Tween LocalMove(SceneObject* target, Vec3 to, float seconds);
  static Tween AnchoredMove(SceneObject* target, Vec2 to, float seconds);
  /// Along one axis (0 x, 1 y, 2 z), leaving the others alone.
  static Tween MoveAxis(SceneObject* target, int axis, float to, float seconds);
  static Tween LocalMoveAxis(SceneObject* target, int axis, float to, float seconds);
  /// The shortest way round; with `SetRelative`, by exactly that angle.
  static Tween Rotate(SceneObject* target, Vec3 to, float seconds);
  static Tween LocalRotate(SceneObject* target, Vec3 to, float seconds);
  static Tween Scale(SceneObject* target, Vec3 to, float seconds);
  static Tween Scale(SceneObject* target, float to, float seconds) {
    return Scale(target, Vec3(to), seconds);
  }
  static Tween SizeDelta(SceneObject* target, Vec2 to, float seconds);
  static Tween Fade(Drawable* target, float alpha, float seconds);
  static Tween Fade(CanvasGroup* target, float alpha, float seconds);
  static Tween Tint(Drawable* target, Color to, float seconds);

  // These add to whatever else changes the target, so several sum.
  static Tween MoveBy(SceneObject* target, Vec3 by, float seconds);
  static Tween LocalMoveBy(SceneObject* target, Vec3 by, float seconds);
  static Tween RotateBy(SceneObject* target, Vec3 by, float seconds);
  static Tween ScaleBy(SceneObject* target, Vec3 by, float seconds);

  /// A Catmull-Rom path from where the target is through the points, at even speed.
  static Tween Path(SceneObject* target, std::vector<Vec3> points, float seconds);
  static Tween LocalPath(SceneObject* target, std::vector<Vec3> points, float seconds);

  // Each gives how many it killed. None reaches into sequences.
  static int KillId(std::string_view id);
  static int KillTarget(Owner target);
  static int KillAll();

 private:
  friend class Engine;
  static void Update();
};

}  // namespace engine

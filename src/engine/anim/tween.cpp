/*
 * Runs tweens and sequences on the frame clock. One global list owns the states, while `Tween`
 * handles hold only weak pointers, so editing through a handle whose state is gone does nothing.
 * `Tweens::Update` advances the top-level states and calls `Seek`, which reads the start values
 * once, plays the loops through `ShowCycle` and fires the callbacks. A sequence is a state without
 * `begin`: `ShowCycle` hands its time on to its members, which `Insert` has marked as nested so
 * that `Update` leaves them alone. Killing and finishing only set flags, and states leave the list
 * at the end of `Update`.
 */
#include "engine/anim/tween.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"

namespace engine {

struct TweenState {
  using Apply = std::function<void(float)>;
  // `at` is counted from the start of the sequence's cycle and already includes the member's own
  // delay.
  struct Member {
    float at = 0;
    std::shared_ptr<TweenState> tween;
  };

  // Zero loops count as one. A length of 2 with 3 loops gives 6.
  float Span() const { return loops < 0 ? INFINITY : length * static_cast<float>(std::max(loops, 1)); }
  // A nested tween that has finished is still live, so that its sequence can play it again.
  bool IsLive() const { return !dead && owner.IsAlive(); }

  /// Shows it `time` seconds after its delay. Its callbacks may kill anything, itself included.
  void Seek(float time);
  // `time` runs from 0 to `length` within the current `cycle`.
  void ShowCycle(float time);
  // Keeps `started` and `apply`, so a replay uses the start values read the first time and does
  // not call `on_start` again.
  void Rewind();
  void Call(const Tween::Callback& callback) const;

  Owner owner;
  std::string id;
  /// Reads the start values, and gives the function that shows a progress. A sequence has none.
  std::function<Apply(bool relative)> begin;
  // Empty until the first `Seek` has run `begin`.
  Apply apply;
  // Sorted by `at`; members with equal times stay in the order they were inserted.
  std::vector<Member> members;
  Tween::Callback on_start, on_update, on_complete;
  Ease ease = Ease::Linear;
  // Wins over `ease` when set.
  std::optional<Curve> curve;
  LoopKind loop_kind = LoopKind::Restart;
  // `length` is one cycle. `elapsed` includes the delay. `last_append` is where `Join` puts its
  // member.
  float length = 0, delay = 0, elapsed = 0, last_append = 0;
  int loops = 1, cycle = 0;
  bool relative = false, unscaled = false, paused = false;
  // `finished` can be undone by `Rewind`, `dead` is final.
  bool nested = false, started = false, finished = false, dead = false;
};

namespace {

// Lets a length of a whole number of frames end on time, whatever the rounding.
constexpr float kTolerance = 1e-4f;

struct Running : std::vector<std::shared_ptr<TweenState>> {};

// The new state is in the list at once and runs by itself unless `Insert` nests it.
std::shared_ptr<TweenState> Add(Owner owner) {
  auto state = Immortal<Running>().emplace_back(std::make_shared<TweenState>());
  state->owner = owner;
  return state;
}

// `begin` is only stored here. It runs at the first `Seek`, so changes made to the target before
// then count towards the start value.
Tween Make(Owner owner, float seconds, std::function<TweenState::Apply(bool)> begin) {
  const auto state = Add(owner);
  state->length = std::max(seconds, 0.f);
  state->ease = Ease::OutQuad;
  state->begin = std::move(begin);
  return Tween(state);
}

// At `t == 1` the end is set exactly, free of rounding. Other values are not clamped, so an ease
// may overshoot. With `SetRelative`, a start of 3 and a `to` of 2 end at 5.
template <class Target, class T, class Get, class Set>
Tween To(Target* target, T to, float seconds, Get get, Set set) {
  return Make(target, seconds, [=](bool relative) {
    const T from = std::invoke(get, target);
    const T end = relative ? from + to : to;
    return [=](float t) { std::invoke(set, target, t == 1 ? end : LerpUnclamped(from, end, t)); };
  });
}

/// One of an object's vectors.
struct Channel {
  Vec3 (SceneObject::*get)() const;
  void (SceneObject::*set)(Vec3);
};
constexpr Channel kPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Channel kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Channel kRotation{&SceneObject::Rotation, &SceneObject::SetRotation};
constexpr Channel kLocalRotation{&SceneObject::LocalRotation, &SceneObject::SetLocalRotation};
constexpr Channel kScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};

// Reads the whole vector afresh at each step and changes one component, so other tweens can move
// the other axes meanwhile.
Tween AxisTo(SceneObject* target, Channel channel, int axis, float to, float seconds) {
  const auto get = [=](SceneObject* object) { return (object->*channel.get)()[axis]; };
  return To(target, to, seconds, get, [=](SceneObject* object, float value) {
    Vec3 vector = (object->*channel.get)();
    vector[axis] = value;
    (object->*channel.set)(vector);
  });
}

// Works on each angle by itself. The result is not wrapped: going from 350 to 10 by a difference
// of 20 ends at 370.
Tween TurnTo(SceneObject* target, Channel channel, Vec3 to, float seconds) {
  return Make(target, seconds, [=](bool relative) {
    const Vec3 from = (target->*channel.get)();
    const Vec3 shortest(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z));
    return [=](float t) { (target->*channel.set)(from + (relative ? to : shortest) * t); };
  });
}

// Adds just the progress made since the last call, which `shown` remembers between calls. With
// `by` at 8, showing 0.25 and then 0.75 adds 2 and then 4. When a loop restarts, the difference is
// negative and takes the offset back.
Tween By(SceneObject* target, Channel channel, Vec3 by, float seconds) {
  return Make(target, seconds, [=](bool) {
    return [=, shown = 0.f](float t) mutable {
      (target->*channel.set)((target->*channel.get)() + by * (t - std::exchange(shown, t)));
    };
  });
}

// Needs at least one point. The curve passes through each point, and the neighbours missing at
// both ends are replaced by the end points themselves. Three points give 2 * 12 + 1 = 25 samples.
std::vector<Vec3> SampleSpline(const std::vector<Vec3>& points) {
  constexpr int kSamplesPerSegment = 12;
  const int last = static_cast<int>(points.size()) - 1;
  const auto point = [&](int i) { return points[std::clamp(i, 0, last)]; };
  std::vector<Vec3> samples;
  for (int i = 0; i < last; ++i) {
    const Vec3 a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
    for (int step = 0; step < kSamplesPerSegment; ++step) {
      const float t = static_cast<float>(step) / kSamplesPerSegment;
      samples.push_back(
          b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  samples.push_back(points.back());
  return samples;
}

// Equal steps of the spline's parameter cover unequal distances, so the progress is turned into a
// distance along the samples and looked up in their running totals.
Tween Along(SceneObject* target, Channel channel, std::vector<Vec3> points, float seconds) {
  return Make(target, seconds, [=](bool) mutable {
    const Vec3 start = (target->*channel.get)();
    // Guarantees that `SampleSpline` gets a point, and avoids doubling the start when the path
    // already begins there.
    if (points.empty() || points.front() != start) points.insert(points.begin(), start);
    const std::vector<Vec3> samples = SampleSpline(points);
    std::vector<float> distances{0};
    for (size_t i = 1; i < samples.size(); ++i) {
      distances.push_back(distances.back() + glm::distance(samples[i - 1], samples[i]));
    }
    return [=](float t) {
      const float distance = Clamp01(t) * distances.back();
      // The first total beyond `distance`, hence at least 1, as the first total is 0. The gap
      // before it is never zero, even where samples coincide: totals 0, 3, 3, 5 and a distance of
      // 3 give index 3, between 3 and 5.
      const size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
      if (next == samples.size()) return (target->*channel.set)(samples.back());
      const float share = InverseLerp(distances[next - 1], distances[next], distance);
      (target->*channel.set)(Lerp(samples[next - 1], samples[next], share));
    };
  });
}

// Only marks the states, so callbacks can get here while `Update` is walking the list. States
// already finished or killed are not counted again.
template <class Test>
int KillWhere(Test test) {
  int count = 0;
  for (const auto& state : Immortal<Running>()) {
    if (state->nested || !state->IsLive() || !test(*state)) continue;
    state->dead = true;
    ++count;
  }
  return count;
}

// The locked pointer keeps the state alive while `change` runs, whatever the callbacks inside it
// do.
template <class Change>
Tween Edit(const std::weak_ptr<TweenState>& weak, Change change) {
  const auto state = weak.lock();
  if (state) change(*state);
  return Tween(state);
}

}  // namespace

// Tests the owner and not `dead`, because `Seek` marks a top-level tween dead before it calls
// `on_complete`. It runs a copy, so a callback may replace the one stored in the state.
void TweenState::Call(const Tween::Callback& callback) const {
  if (callback && owner.IsAlive()) Guarded(Tween::Callback(callback));
}

void TweenState::Rewind() {
  finished = false;
  cycle = 0;
  for (const Member& member : members) member.tween->Rewind();
}

// On odd cycles a Yoyo runs the progress from 1 to 0: with a length of 2 and a time of 0.5, the
// share 0.25 becomes 0.75.
void TweenState::ShowCycle(float time) {
  const bool backwards = loop_kind == LoopKind::Yoyo && cycle % 2 == 1;
  // A zero length takes the second branch, so there is no division by zero.
  const float share = time < length ? time / length : 1;
  const float progress = backwards ? 1 - share : share;
  const float eased = curve ? curve->Evaluate(progress * curve->EndTime()) : Eased(ease, progress);
  if (apply) Guarded([&] { apply(eased); });
  // The ease bends a sequence's time too. At full progress the time is exactly `length`, so the
  // members reach their ends even if the curve does not end at 1.
  const float reached = progress == 1 ? length : eased * length;
  for (size_t i = 0; i < members.size() && IsLive(); ++i) {
    // A copy, and a loop by index, because callbacks inside `Seek` may insert members and move the
    // vector's contents.
    const Member member = members[i];
    // Delays, callbacks and nested sequences have no `begin` and are passed over on the way back.
    if (backwards && !member.tween->begin) continue;
    // `Seek` ignores finished tweens, but going back has to move them again.
    if (backwards) member.tween->finished = false;
    // Forwards, a member waits for its start. Backwards, one whose start has been passed gets time
    // 0 and so rests at its start value.
    if (backwards || reached + kTolerance >= member.at)
      member.tween->Seek(std::max(reached - member.at, 0.f));
  }
}

// A long frame may pass several loops. With a length of 1, 3 loops and a time of 2.5, cycles 0 and
// 1 are each shown at their end, then cycle 2 at 0.5.
void TweenState::Seek(float time) {
  if (finished || !IsLive()) return;
  if (!std::exchange(started, true)) {
    // Comes before `begin`, so what the callback does to the target is part of the start value. It
    // may also kill the tween, hence the second test.
    Call(on_start);
    if (begin && IsLive()) apply = begin(relative);
  }
  const bool ending = time + kTolerance >= Span();
  // The end belongs to the last cycle, not to one after it: a Yoyo of 2 loops ends in cycle 1,
  // back at its start value.
  const int now = ending ? std::max(loops, 1) - 1 : length > 0 ? static_cast<int>(time / length) : 0;
  for (; cycle < now && IsLive(); ++cycle) {
    ShowCycle(length);
    // Finished members would ignore the next cycle otherwise.
    for (const Member& member : members) member.tween->Rewind();
  }
  if (IsLive()) ShowCycle(ending ? length : time - static_cast<float>(now) * length);
  if (!dead) Call(on_update);
  if (!ending || dead) return;
  // Set before the callback, so that calling `Complete` from inside it does nothing. A nested
  // tween stays alive for its sequence's next loop.
  finished = true;
  dead = !nested;
  Call(on_complete);
}

Tween Tween::SetEase(Ease ease) const {
  return Edit(state_, [&](TweenState& it) {
    it.ease = ease;
    it.curve.reset();
  });
}
Tween Tween::SetEase(Curve curve) const {
  return Edit(state_, [&](TweenState& it) { it.curve = std::move(curve); });
}
Tween Tween::SetDelay(float seconds) const {
  return Edit(state_, [&](TweenState& it) { it.delay = seconds; });
}
Tween Tween::SetLoops(int count, LoopKind kind) const {
  return Edit(state_, [&](TweenState& it) {
    it.loops = count;
    it.loop_kind = kind;
  });
}
Tween Tween::SetRelative() const {
  return Edit(state_, [](TweenState& it) { it.relative = true; });
}
Tween Tween::SetUnscaled() const {
  return Edit(state_, [](TweenState& it) { it.unscaled = true; });
}
Tween Tween::SetId(std::string id) const {
  return Edit(state_, [&](TweenState& it) { it.id = std::move(id); });
}
Tween Tween::OnStart(Callback callback) const {
  return Edit(state_, [&](TweenState& it) { it.on_start = std::move(callback); });
}
Tween Tween::OnUpdate(Callback callback) const {
  return Edit(state_, [&](TweenState& it) { it.on_update = std::move(callback); });
}
Tween Tween::OnComplete(Callback callback) const {
  return Edit(state_, [&](TweenState& it) { it.on_complete = std::move(callback); });
}

// Notes the old length before `Insert` extends it. Appending 1 second and then 2 starts them at 0
// and 1; a `Join` after that also starts at 1.
Tween Tween::Append(Tween member) const {
  return Edit(state_, [&](TweenState& it) { Insert(it.last_append = it.length, member); });
}

Tween Tween::Join(Tween member) const {
  return Edit(state_, [&](TweenState& it) { Insert(it.last_append, member); });
}

// Delay, loops and length of the member are read now, so set them before inserting. At 1, a member
// with delay 0.5, length 2 and 2 loops starts at 1.5 and stretches the sequence to 5.5. An endless
// member counts for one cycle, which keeps the length finite.
Tween Tween::Insert(float at, Tween member) const {
  return Edit(state_, [&](TweenState& it) {
    const auto inner = member.state_.lock();
    if (!inner) return;
    inner->nested = true;
    const float start = at + inner->delay;
    it.members.insert(std::ranges::upper_bound(it.members, start, {}, &TweenState::Member::at),
                      {start, inner});
    it.length = std::max(it.length, start + (inner->loops < 0 ? inner->length : inner->Span()));
  });
}

// A `Join` after this starts together with the interval, not after it.
Tween Tween::AppendInterval(float seconds) const {
  return Edit(state_, [&](TweenState& it) {
    it.last_append = std::exchange(it.length, it.length + std::max(seconds, 0.f));
  });
}

// The callback is the `on_complete` of a member of zero length, which ends at its first `Seek`.
Tween Tween::AppendCallback(Callback callback) const {
  return Append(Tweens::Delay(Owner::Application(), 0, std::move(callback)));
}

Tween Tween::InsertCallback(float at, Callback callback) const {
  return Insert(at, Tweens::Delay(Owner::Application(), 0, std::move(callback)));
}

// Tests `finished` as well, since a nested tween that has ended is not dead.
bool Tween::IsActive() const {
  const auto state = state_.lock();
  return state && state->IsLive() && !state->finished;
}

float Tween::Duration() const {
  const auto state = state_.lock();
  return state ? state->Span() : 0;
}

// Only `Update` looks at the flag, so pausing a member of a sequence has no effect.
void Tween::SetPaused(bool paused) const {
  Edit(state_, [&](TweenState& it) { it.paused = paused; });
}

void Tween::Kill() const {
  Edit(state_, [](TweenState& it) { it.dead = true; });
}

// An endless tween ends with the cycle it is in: in cycle 4, `loops` becomes 5. Any delay left is
// skipped.
void Tween::Complete() const {
  Edit(state_, [](TweenState& it) {
    if (it.loops < 0) it.loops = it.cycle + 1;
    it.Seek(it.Span());
  });
}

Tween Tweens::Sequence(Owner owner) { return Tween(Add(owner)); }

// A sequence holding nothing but time, so its loops and delay work as for others.
Tween Tweens::Delay(Owner owner, float seconds, Tween::Callback callback) {
  return Sequence(owner).AppendInterval(seconds).OnComplete(std::move(callback));
}

Tween Tweens::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> apply) {
  return Make(owner, seconds,
              [=](bool) { return [=](float t) { apply(t == 1 ? to : LerpUnclamped(from, to, t)); }; });
}

Tween Tweens::Move(SceneObject* target, Vec3 to, float seconds) {
  return To(target, to, seconds, kPosition.get, kPosition.set);
}
Tween Tweens::LocalMove(SceneObject* target, Vec3 to, float seconds) {
  return To(target, to, seconds, kLocalPosition.get, kLocalPosition.set);
}
Tween Tweens::AnchoredMove(SceneObject* target, Vec2 to, float seconds) {
  return To(target, to, seconds, &SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition);
}
Tween Tweens::MoveAxis(SceneObject* target, int axis, float to, float seconds) {
  return AxisTo(target, kPosition, axis, to, seconds);
}
Tween Tweens::LocalMoveAxis(SceneObject* target, int axis, float to, float seconds) {
  return AxisTo(target, kLocalPosition, axis, to, seconds);
}
Tween Tweens::Rotate(SceneObject* target, Vec3 to, float seconds) {
  return TurnTo(target, kRotation, to, seconds);
}
Tween Tweens::LocalRotate(SceneObject* target, Vec3 to, float seconds) {
  return TurnTo(target, kLocalRotation, to, seconds);
}
Tween Tweens::Scale(SceneObject* target, Vec3 to, float seconds) {
  return To(target, to, seconds, kScale.get, kScale.set);
}
Tween Tweens::SizeDelta(SceneObject* target, Vec2 to, float seconds) {
  return To(target, to, seconds, &SceneObject::SizeDelta, &SceneObject::SetSizeDelta);
}
Tween Tweens::Fade(Drawable* target, float alpha, float seconds) {
  return To(
      target, alpha, seconds, [](Drawable* it) { return it->Tint.a; },
      [](Drawable* it, float a) { it->Tint.a = a; });
}
Tween Tweens::Fade(CanvasGroup* target, float alpha, float seconds) {
  return To(target, alpha, seconds, &CanvasGroup::Alpha, [](CanvasGroup* it, float a) { it->Alpha = a; });
}
Tween Tweens::Tint(Drawable* target, Color to, float seconds) {
  return To(target, to, seconds, &Drawable::Tint, [](Drawable* it, Color tint) { it->Tint = tint; });
}
Tween Tweens::MoveBy(SceneObject* target, Vec3 by, float seconds) {
  return By(target, kPosition, by, seconds);
}
Tween Tweens::LocalMoveBy(SceneObject* target, Vec3 by, float seconds) {
  return By(target, kLocalPosition, by, seconds);
}
// Turns in local space, unlike `Rotate`.
Tween Tweens::RotateBy(SceneObject* target, Vec3 by, float seconds) {
  return By(target, kLocalRotation, by, seconds);
}
Tween Tweens::ScaleBy(SceneObject* target, Vec3 by, float seconds) { return By(target, kScale, by, seconds); }
Tween Tweens::Path(SceneObject* target, std::vector<Vec3> points, float seconds) {
  return Along(target, kPosition, std::move(points), seconds);
}
Tween Tweens::LocalPath(SceneObject* target, std::vector<Vec3> points, float seconds) {
  return Along(target, kLocalPosition, std::move(points), seconds);
}

// Tweens without an id have an empty one, so an empty argument must match nothing.
int Tweens::KillId(std::string_view id) {
  return KillWhere([&](const TweenState& it) { return !id.empty() && it.id == id; });
}
int Tweens::KillTarget(Owner target) {
  return KillWhere([&](const TweenState& it) { return it.owner == target; });
}
int Tweens::KillAll() {
  return KillWhere([](const TweenState&) { return true; });
}

// Callbacks may add tweens. The loop goes by index because the vector may then move, and the count
// is fixed first, so new ones wait for the next update. `state` stays valid, as nothing is erased
// until the loop is over.
void Tweens::Update() {
  Running& running = Immortal<Running>();
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    TweenState& state = *running[i];
    if (state.nested || state.paused) continue;
    state.elapsed += state.unscaled ? Time::UnscaledDelta() : Time::Delta();
    if (state.elapsed + kTolerance >= state.delay) state.Seek(std::max(state.elapsed - state.delay, 0.f));
  }
  // The sequence that took in a nested state holds it from now on.
  std::erase_if(running, [](const auto& state) { return state->nested || !state->IsLive(); });
}

}  // namespace engine

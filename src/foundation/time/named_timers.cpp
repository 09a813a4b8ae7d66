/*
 * Runs timers that are looked up by name. A new timer waits in its set's `added` list; the set's
 * update drops cancelled timers, takes in the waiting ones, updates them all and drops those that
 * are done. A timer holds no countdown but compares its clock with start time plus duration, so a
 * pause works by moving the start time. Frame and logic timers have separate sets, and cancelling,
 * pausing or resuming by name reaches both.
 */
#include "foundation/time/named_timers.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/base/time.h"

namespace {

/// A random one, in its 36-character text form.
std::string NewGuid() {
  static Random random = Random::Fresh();
  const uint64_t high = random.Next();
  const uint64_t low = random.Next();
  // The fixed 4 and the top bits 10 of the fourth group mark a version 4 GUID; the other 122 bits
  // are random.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                     0x8000 | ((low >> 48) & 0x3fff), low & 0xffffffffffff);
}

}  // namespace

// GetWorldTime reads UsesRealTime, so that member must stay declared before _StartTime.
TimerInfo::TimerInfo(Owner owner, std::string name, float duration, std::function<void()> onComplete,
                     bool usesRealTime)
    : Name(std::move(name)),
      Duration(duration),
      UsesRealTime(usesRealTime),
      _AutoDestroyOwner(owner),
      _OnComplete(std::move(onComplete)),
      _StartTime(GetWorldTime()),
      _LastUpdateTime(_StartTime) {}

void TimerInfo::Update() {
  if (IsDone()) return;
  // Moves the start by the time since the last update, which holds the elapsed time still. With
  // start 10 and duration 5, a pause of one second moves the fire time from 15 to 16.
  if (IsPaused()) _StartTime += GetTimeDelta();
  // Set after the delta above is taken, and for paused timers too, so that the next delta spans
  // one update only.
  _LastUpdateTime = GetWorldTime();
  if (IsPaused()) return;
  if (_OnUpdate) _OnUpdate(GetTimeElapsed());
  if (!IsDue()) return;

  MK_TimerUtility::sCurrentTimerName = Name;
  if (_OnComplete) Guarded(_OnComplete);
  // The next round counts from now and not from the fire time: a one-second loop that fires at 1.2
  // is next due at 2.2.
  if (IsLooped) _StartTime = GetWorldTime();
  IsCompleted = !IsLooped;
  if (UseLoopCount()) ++_LoopCount;
}

// A frame delay outranks the clock and the animator: 3 makes the timer due at its third update. If
// the animator is gone or its object inactive, the timer is cancelled without its callback.
bool TimerInfo::IsDue() {
  if (frameDelay > 0) return --frameDelay == 0;
  if (!animator) return GetWorldTime() >= GetFireTime();
  if (*animator && (*animator)->Object()->IsActiveInHierarchy()) return (*animator)->NormalizedTime() >= 1;
  Cancel();
  return false;
}

void TimerInfo::Cancel() {
  if (IsDone()) return;
  // Read before the pause is cleared, because a paused timer answers with the time stored at its
  // pause.
  _TimeElapsedBeforeCancel = GetTimeElapsed();
  _TimeElapsedBeforePause.reset();
}

void TimerInfo::Pause() {
  if (!IsPaused() && !IsDone()) _TimeElapsedBeforePause = GetTimeElapsed();
}

void TimerInfo::Resume() {
  if (!IsDone()) _TimeElapsedBeforePause.reset();
}

bool TimerInfo::IsDone() const {
  return IsCompleted || IsCancelled() || !_AutoDestroyOwner.IsAlive() ||
         (UseLoopCount() && _LoopCount >= Count);
}
float TimerInfo::GetWorldTime() const { return UsesRealTime ? Time::UnscaledNow() : Time::Now(); }

float TimerInfo::GetTimeElapsed() const {
  if (IsCompleted || GetWorldTime() >= GetFireTime()) return Duration;
  return _TimeElapsedBeforeCancel.value_or(_TimeElapsedBeforePause.value_or(GetWorldTime() - _StartTime));
}

void MK_TimerUtility::AddNextFrame(Owner owner, Action callback) {
  // A fresh name for each call lets many callbacks wait together, where a shared one would be
  // turned away by Add. Duration 0 makes it due at its first update.
  Add(TimerInfo(owner, NewGuid(), 0, std::move(callback)), false);
}

void MK_TimerUtility::AddDelay(Owner owner, const std::string& name, float duration, Action callback) {
  if (duration <= 0) return callback();
  Add(TimerInfo(owner, name, duration, std::move(callback)), false);
}

void MK_TimerUtility::AddDelayLogic(Owner owner, const std::string& name, float duration, Action callback) {
  // Unlike AddDelay, a duration of 0 still waits for the next logic update.
  Add(TimerInfo(owner, name, duration, std::move(callback)), true);
}

void MK_TimerUtility::Add(TimerInfo timer, bool isLogic) {
  TimerSet& set = isLogic ? Instance()->logic_ : Instance()->frame_;
  const auto holds_name = [&](const auto& other) {
    return other->Name == timer.Name && !other->IsCancelled();
  };
  // If the name is taken in this set, the new timer is dropped silently and the old one runs on.
  // Cancelled timers don't count, so a name can be reused right after Cancel.
  if (std::ranges::any_of(set.added, holds_name) || std::ranges::any_of(set.in_order, holds_name)) return;
  set.added.push_back(std::make_shared<TimerInfo>(std::move(timer)));
}

// Running timers are only marked, since this may be called from a callback while their list is
// being walked; the set's update removes them. Waiting ones can be erased at once.
void MK_TimerUtility::Cancel(const std::string& name) {
  for (const auto& timer : Running(name)) timer->Cancel();
  for (TimerSet* set : {&Instance()->frame_, &Instance()->logic_}) {
    std::erase_if(set->added, [&](const auto& timer) { return timer->Name == name; });
  }
}

void MK_TimerUtility::Pause(const std::string& name) {
  for (const auto& timer : Running(name)) timer->Pause();
}

void MK_TimerUtility::Resume(const std::string& name) {
  for (const auto& timer : Running(name)) timer->Resume();
}

void MK_TimerUtility::CancelAllTimers() {
  Instance()->frame_.CancelAll();
  CancelAllLogicTimers();
}

// Timers still in `added` are left out, so Pause and Resume pass over them.
MK_TimerUtility::Timers MK_TimerUtility::Running(const std::string& name) {
  Timers found;
  for (const TimerSet* set : {&Instance()->frame_, &Instance()->logic_}) {
    std::ranges::copy_if(set->in_order, std::back_inserter(found),
                         [&](const auto& timer) { return timer->Name == name; });
  }
  return found;
}

void MK_TimerUtility::TimerSet::Update() {
  // Both lists hold the same timers, so they must be thinned by the same test.
  const auto remove = [this](auto leaves) {
    in_place.RemoveIf(leaves);
    std::erase_if(in_order, [&](const auto& timer) { return leaves(*timer); });
  };
  // Those cancelled since the last update leave before the newcomers join; those found done in this update,
  // their owner gone among them, leave after it.
  remove(std::mem_fn(&TimerInfo::IsCancelled));
  for (const auto& timer : std::exchange(added, {})) {
    in_place.Add(timer);
    in_order.push_back(timer);
  }
  // A timer added by a callback lands in `added`, so it leaves this list alone and first runs in
  // the next update.
  for (const auto& timer : keeps_order ? in_order : in_place.Items()) timer->Update();
  remove(std::mem_fn(&TimerInfo::IsDone));
}

void MK_TimerUtility::TimerSet::CancelAll() {
  for (const auto& timer : in_order) timer->Cancel();
  *this = {keeps_order};
}

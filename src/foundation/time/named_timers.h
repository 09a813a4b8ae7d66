#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/pools/slot_list.h"
#include "foundation/prelude.h"
#include "foundation/singleton.h"

/// One named timer. It starts as it is made, and ends silently with its owner.
class TimerInfo {
 public:
  TimerInfo(Owner owner, std::string name, float duration, std::function<void()> onComplete,
            bool usesRealTime = false);

  void Update();
  void Cancel();
  void Pause();
  void Resume();

  bool IsPaused() const { return _TimeElapsedBeforePause.has_value(); }
  bool IsCancelled() const { return _TimeElapsedBeforeCancel.has_value(); }
  bool IsDone() const;
  bool UseLoopCount() const { return Count > 0; }
  float GetWorldTime() const;
  float GetTimeDelta() const { return GetWorldTime() - _LastUpdateTime; }
  float GetFireTime() const { return _StartTime + Duration; }
  float GetTimeElapsed() const;
  float GetTimeRemaining() const { return Duration - GetTimeElapsed(); }
  float GetRatioComplete() const { return GetTimeElapsed() / Duration; }
  float GetRatioRemaining() const { return GetTimeRemaining() / Duration; }

  std::string Name;
  float Duration;
  bool UsesRealTime;
  bool IsLooped = false;
  /// Above 0, how often a looped timer completes.
  int Count = 0;
  /// Above 0, it completes after so many updates, whatever its duration.
  int frameDelay = 0;
  /// When set, it completes as the animator's state has played through.
  std::optional<Ref<Animator>> animator;
  /// Hears the elapsed time at every update.
  std::function<void(float)> _OnUpdate;

 private:
  bool IsDue();

  Owner _AutoDestroyOwner;
  std::function<void()> _OnComplete;
  float _StartTime;
  float _LastUpdateTime;
  std::optional<float> _TimeElapsedBeforeCancel;
  std::optional<float> _TimeElapsedBeforePause;
  int _LoopCount = 0;
  bool IsCompleted = false;
};

/// Timers by name. Frame timers advance by themselves; logic timers when `UpdateLogic` is called.
/// A timer runs from the update after it was added, and while it does, its name is taken.
class MK_TimerUtility final : public OrvaneFramework::Singleton<MK_TimerUtility> {
 public:
  using Action = std::function<void()>;

  static void AddNextFrame(Owner owner, Action callback);
  /// Without a duration, it calls back at once.
  static void AddDelay(Owner owner, const std::string& name, float duration, Action callback);
  static void AddDelayLogic(Owner owner, const std::string& name, float duration, Action callback);
  static void Add(TimerInfo timer, bool isLogic);

  static bool IsTimerExist(const std::string& name) { return !Running(name).empty(); }
  static void Cancel(const std::string& name);
  static void Pause(const std::string& name);
  static void Resume(const std::string& name);
  static void CancelAllTimers();
  static void CancelAllLogicTimers() { Instance()->logic_.CancelAll(); }
  static void UpdateLogic() { Instance()->logic_.Update(); }

  void OnUpdate() override { frame_.Update(); }

  /// The timer whose callback is running.
  static inline ThisRun<std::string> sCurrentTimerName;

 private:
  using Timers = std::vector<std::shared_ptr<TimerInfo>>;

  struct TimerSet {
    void Update();
    void CancelAll();

    /// Whether timers run in the order of their adding, or in that of their places.
    bool keeps_order;
    Timers added = {};
    Timers in_order = {};
    SlotList<TimerInfo> in_place = {};
  };

  static Timers Running(const std::string& name);

  TimerSet frame_{false};
  TimerSet logic_{true};
};

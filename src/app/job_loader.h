#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "foundation/singleton.h"

/// The game's one worker thread. Jobs run in the order given, and call back on the main thread in that order.
class MultiThreadAsyncLoader : public OrvaneFramework::Singleton<MultiThreadAsyncLoader> {
 public:
  /// `action` must not touch the engine. If it throws, that is logged and `callback` still runs.
  void StartWork(std::function<void()> action, std::function<void()> callback = {});
  /// Called through `Instance`, it starts the worker.
  void Touch() {}

  void OnCreate() override;
  void OnUpdate() override;
  /// Waits for the running job, and drops the others and all callbacks.
  void OnDestroy() override;

 private:
  struct Job {
    std::function<void()> action;
    std::function<void()> callback;
  };

  void Work(std::stop_token stop);

  /// Guards both queues.
  std::mutex mutex_;
  std::condition_variable_any _waitLock;
  std::deque<Job> _waitingJob;
  std::deque<Job> _finishedJob;
  /// Last, so that it ends before what it uses.
  std::jthread _workThread;
};

/*
 * Moves each job through two queues under one mutex: the worker takes it from the first, runs its
 * action and puts it on the second, which OnUpdate empties. The lock is released around actions
 * and callbacks, so both may call StartWork.
 */
#include "app/job_loader.h"

#include <utility>

void MultiThreadAsyncLoader::StartWork(std::function<void()> action, std::function<void()> callback) {
  const std::lock_guard lock(mutex_);
  _waitingJob.push_back({std::move(action), std::move(callback)});
  _waitLock.notify_one();
}

void MultiThreadAsyncLoader::OnCreate() {
  Singleton::OnCreate();
  if (IsDuplicate) return;
  _workThread = std::jthread([this](std::stop_token stop) { Work(stop); });
}

void MultiThreadAsyncLoader::OnUpdate() {
  std::unique_lock lock(mutex_);
  if (_finishedJob.empty()) return;
  const std::deque<Job> finished = std::exchange(_finishedJob, {});
  lock.unlock();
  for (const Job& job : finished) {
    if (job.callback) Guarded(job.callback);
  }
}

void MultiThreadAsyncLoader::OnDestroy() {
  Singleton::OnDestroy();
  // Assigning an empty jthread requests a stop, which also wakes the wait, and then joins.
  _workThread = {};
}

void MultiThreadAsyncLoader::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The wait still returns true after a stop if jobs are queued, hence the second test.
  while (_waitLock.wait(lock, stop, [this] { return !_waitingJob.empty(); }) && !stop.stop_requested()) {
    Job job = std::move(_waitingJob.front());
    _waitingJob.pop_front();
    lock.unlock();
    Guarded(job.action);
    lock.lock();
    _finishedJob.push_back(std::move(job));
  }
}

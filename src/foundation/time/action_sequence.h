#pragma once

#include <deque>
#include <functional>

/// Runs actions one after another: each starts when the one before has called back. It must outlive them.
class ActionSequence {
 public:
  /// It calls its argument, once, when it is done.
  using PendingActionFunc = std::function<void(std::function<void()>)>;

  ActionSequence& AddAction(PendingActionFunc action) {
    mQueue.push_back(std::move(action));
    return *this;
  }

  void Start() { ExecuteNext(); }

 private:
  void ExecuteNext() {
    if (mQueue.empty()) return;
    const PendingActionFunc action = std::move(mQueue.front());
    mQueue.pop_front();
    action([this] { ExecuteNext(); });
  }

  std::deque<PendingActionFunc> mQueue;
};

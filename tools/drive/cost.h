#pragma once

#include <functional>

namespace drive {

/// Of this thread's own time, in milliseconds, which leaves out what other programs take from it.
double CpuMilliseconds(const std::function<void()>& work);

/// The least of three runs: a cache emptied or a page fault on the way costs a run more, never less.
double LeastCpuMilliseconds(const std::function<void()>& work);

/// How many times more `work` costs on the larger size than on the smaller, each the least of three runs: how
/// the cost grows with its input, the same on a busy machine as on an idle one. For ten times the input, a
/// cost that grows with the length gives about 10, one that grows with its square about 100.
double CostRatio(const std::function<void(int size)>& work, int smaller, int larger);

}  // namespace drive

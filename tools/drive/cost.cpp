/*
 * Measures how much processor time a piece of work takes on the calling thread, and how that grows
 * from one input size to another.
 */
#include "drive/cost.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace drive {

double CpuMilliseconds(const std::function<void()>& work) {
  const auto now = [] {
    timespec time{};
    // This clock stands still while the thread sleeps, and leaves out threads that `work` starts.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
  };
  const double start = now();
  work();
  return now() - start;
}

double LeastCpuMilliseconds(const std::function<void()>& work) {
  double least = std::numeric_limits<double>::max();
  for (int run = 0; run < 3; ++run) least = std::min(least, CpuMilliseconds(work));
  return least;
}

// `work` runs six times, so it must bear repeating.
double CostRatio(const std::function<void(int size)>& work, int smaller, int larger) {
  const double small = LeastCpuMilliseconds([&] { work(smaller); });
  const double large = LeastCpuMilliseconds([&] { work(larger); });
  // No less than a microsecond, the grain of the clock.
  return large / std::max(small, 1e-3);
}

}  // namespace drive

/*
 * Draws pseudo-random numbers and turns them into ranges, lists and weighted picks. The
 * `RandomUtility` functions take their generator from the caller, so the same state and the same
 * calls in the same order give the same results. Weighted picks work on running sums, which
 * `InitProbList` builds and `FetchIndex` searches.
 */
#include "foundation/random.h"

#include <numeric>

#include "foundation/prelude.h"

void LCG::InitState(uint32_t seed, uint32_t lastValue) {
  Seed = seed;
  LastValue = lastValue;
}

uint32_t LCG::NextUInt() {
  constexpr uint32_t kMultiplier = 1103515245;
  constexpr uint32_t kIncrement = 12345;
  constexpr uint32_t kModulus = 4294967295;
  // The unsigned product wraps at 2^32, and the remainder then only turns 4294967295 into 0, which
  // keeps `NextDouble` below 1.
  LastValue = (LastValue * kMultiplier + kIncrement) % kModulus;
  TrySaveSeed(LastValue);
  return LastValue;
}

void LCG::TrySaveSeed(uint32_t seed) const {
  if (_saveSeedCallback) _saveSeedCallback(seed);
}

LCG& OrvaneFramework::TorvikRandom::Generator() { return Immortal<LCG>(); }

int OrvaneFramework::TorvikRandom::Range(int min, int max) {
  return RandomUtility::RollInt(Generator(), min, max);
}

namespace RandomUtility {

int RollInt(IRandomGenerator& generator, int start, int end) {
  // Drawn before the range is checked, so an empty range also moves the sequence on. With start 3,
  // end 8 and a roll of 12, the result is 3 + 12 % 5 = 5.
  const int64_t roll = generator.NextInt();
  if (end < start) Log::Error("Try To Get A Random When Start Is Bigger Than End");
  return end > start ? static_cast<int>(start + roll % (int64_t{end} - start)) : start;
}

std::vector<int> RollIntList(IRandomGenerator& generator, int start, int end, int count) {
  std::vector<int> all(std::max(end - start, 0));
  std::iota(all.begin(), all.end(), start);
  return RollList(generator, std::move(all), count);
}

int RollSingleIntByRatios(IRandomGenerator& generator, const std::vector<int>& list,
                          const std::vector<float>& ratioList) {
  const std::vector<float> sums = InitProbList(ratioList);
  const auto can_come_up = [&](int index) {
    if (index < 0 || index >= std::ssize(sums)) return false;
    const float from = std::accumulate(sums.begin(), sums.begin() + index, 0.f, std::ranges::max);
    return from < std::min(sums[index], 1.f);
  };
  // Without this check the loop below could redraw for ever. With ratios 0.2, 0.3 and 0.5 and only
  // index 2 listed, a draw of 0.4 is thrown away and one of 0.7 returns 2.
  if (std::ranges::none_of(list, can_come_up)) return -1;
  while (true) {
    const int index = FetchIndex(generator.NextFloat(), sums);
    if (std::ranges::count(list, index) > 0) return index;
  }
}

std::vector<float> InitProbList(std::vector<float> ratioList) {
  std::partial_sum(ratioList.begin(), ratioList.end(), ratioList.begin());
  return ratioList;
}

int FetchIndex(float num, const std::vector<float>& probsList) {
  const auto found = std::ranges::find_if(probsList, [num](float sum) { return num < sum; });
  return found != probsList.end() ? static_cast<int>(found - probsList.begin()) : -1;
}

}  // namespace RandomUtility

void RollHelper::NormalizeProbs() {
  const float total = GetTotalProb();
  if (total == 0) return;
  // Scaling the running sums scales the weights alike: sums 1 and 4 become 0.25 and 1.
  for (float& sum : probList) sum *= 1 / total;
}

#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

/// A source of chance that can be seeded, so that a level can be played again from its seed.
class IRandomGenerator {
 public:
  virtual ~IRandomGenerator() = default;

  /// With the last value that it gave, a saved sequence goes on.
  virtual void InitState(uint32_t seed, uint32_t lastValue) = 0;
  virtual uint32_t NextUInt() = 0;

  /// Below `maxValue`, unless that is 0.
  uint32_t NextUInt(uint32_t maxValue) { return maxValue == 0 ? NextUInt() : NextUInt() % maxValue; }
  /// Never negative.
  int NextInt() { return static_cast<int>(NextUInt() % 2147483647u); }
  /// From 0, and below 1.
  double NextDouble() { return NextUInt() / 4294967295.0; }
  /// From 0 to 1. Rounding can give the upper end itself.
  float NextFloat() { return static_cast<float>(NextUInt()) * 0x1p-32f; }
  float NextFloat(float min, float max) { return (max - min) * NextFloat() + min; }
};

/// A linear congruential generator.
class LCG final : public IRandomGenerator {
 public:
  using SaveSeedDelegate = std::function<void(uint32_t)>;

  /// The callback is told each new value.
  explicit LCG(SaveSeedDelegate saveSeed = nullptr) : _saveSeedCallback(std::move(saveSeed)) {}

  using IRandomGenerator::NextUInt;
  void InitState(uint32_t seed, uint32_t lastValue) override;
  uint32_t NextUInt() override;

  uint32_t Seed = 0;
  uint32_t LastValue = 0;

 private:
  void TrySaveSeed(uint32_t seed) const;

  SaveSeedDelegate _saveSeedCallback;
};

namespace OrvaneFramework {

/// The puzzle's shared generator. Each level seeds it.
class TorvikRandom {
 public:
  static void InitState(uint32_t seed, uint32_t lastValue) { Generator().InitState(seed, lastValue); }
  /// From `min`, and below `max`. An empty range gives `min`, and still draws.
  static int Range(int min, int max);
  static float Range(float min, float max) { return Generator().NextFloat(min, max); }

 private:
  static LCG& Generator();
};

}  // namespace OrvaneFramework

/// Ranges and picks from a given generator. A range includes its start and excludes its end.
namespace RandomUtility {

int RollInt(IRandomGenerator& generator, int start, int end);
inline int RollInt(IRandomGenerator& generator, int end) { return RollInt(generator, 0, end); }
inline int RollBinary(IRandomGenerator& generator) { return RollInt(generator, 2); }

template <class T>
int RollSingleElementIndex(IRandomGenerator& generator, const std::vector<T>& list) {
  return RollInt(generator, static_cast<int>(list.size()));
}

template <class T>
T RollSingleElement(IRandomGenerator& generator, const std::vector<T>& list) {
  return list.at(RollSingleElementIndex(generator, list));
}

/// Up to `maxCount` different elements, in the order drawn.
template <class T>
std::vector<T> RollList(IRandomGenerator& generator, std::vector<T> list, int maxCount) {
  std::vector<T> drawn;
  while (!list.empty() && std::ssize(drawn) < maxCount) {
    const auto element = list.begin() + RollSingleElementIndex(generator, list);
    drawn.push_back(std::move(*element));
    list.erase(element);
  }
  return drawn;
}

template <class T>
std::vector<T> ShuffleList(IRandomGenerator& generator, const std::vector<T>& list) {
  return RollList(generator, list, static_cast<int>(list.size()));
}

std::vector<int> RollIntList(IRandomGenerator& generator, int start, int end, int count);
inline std::vector<int> RollIntList(IRandomGenerator& generator, int end, int count) {
  return RollIntList(generator, 0, end, count);
}

/// One of the indexes in `list`, by ratios that add up to 1. -1 when none of them can come up.
int RollSingleIntByRatios(IRandomGenerator& generator, const std::vector<int>& list,
                          const std::vector<float>& ratioList);
/// The running sums.
std::vector<float> InitProbList(std::vector<float> ratioList);
/// The first sum above `num`, or -1.
int FetchIndex(float num, const std::vector<float>& probsList);

}  // namespace RandomUtility

/// Shuffles and picks with the puzzle's shared generator.
namespace SortAlgorithm {

template <class T>
void DoSwitch(std::vector<T>& list, int i, int j) {
  if (i != j) std::swap(list[i], list[j]);
}

template <class T>
void Shuffle(std::vector<T>& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n)
    DoSwitch(list, n - 1, OrvaneFramework::TorvikRandom::Range(0, n));
}

/// It reorders `list`. Asked for all of it, it draws nothing.
template <class T>
std::vector<T> GetRandomMembers(std::vector<T>& list, int count) {
  if (count >= std::ssize(list)) return list;
  std::vector<T> members;
  for (int n = static_cast<int>(list.size()); std::ssize(members) < count; --n) {
    DoSwitch(list, n - 1, OrvaneFramework::TorvikRandom::Range(0, n));
    members.push_back(list[n - 1]);
  }
  return members;
}

/// The index of one of the elements that `accept` takes, or -1.
template <class T, class Accept>
int RandAccept(const std::vector<T>& list, Accept accept) {
  int skip = OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(std::ranges::count_if(list, accept)));
  for (int i = 0; i < std::ssize(list); ++i) {
    if (accept(list[i]) && skip-- == 0) return i;
  }
  return -1;
}

}  // namespace SortAlgorithm

/// Weighted picks from one list of weights.
class RollHelper {
 public:
  explicit RollHelper(std::vector<float> weights)
      : probList(RandomUtility::InitProbList(std::move(weights))) {}

  /// -1 when the draw lies beyond the weights.
  int RollIndex(IRandomGenerator& generator) const { return FetchIndex(generator.NextFloat()); }
  int FetchIndex(float num) const { return RandomUtility::FetchIndex(num, probList); }
  /// Scales the weights to add up to 1.
  void NormalizeProbs();
  float GetTotalProb() const { return probList.empty() ? 0 : probList.back(); }

 private:
  std::vector<float> probList;
};

/*
 * Searches, filters, combines and folds lists through short templates. Most of the searches go
 * through `Matching`, which turns an element or a predicate into one kind of test, and the set
 * operations build on `In` and `FilterList`. Both `Matching` and `In` hold references, so what
 * they are given must outlive the test they return. Functions that return a list leave their
 * arguments unchanged, while those that take a plain `auto&` list work on the caller's own.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/base/random.h"

/// Queries on lists. An index of -1, and an element that is `T()`, mean that there is none.
/// What is `wanted` is either a predicate or an element to compare with.
namespace ListUtility {

template <class T, class Wanted>
auto Matching(const Wanted& wanted) {
  return [&wanted](const T& element) -> bool {
    // Whatever can be called with an element is called, even if it could also be compared with
    // one.
    if constexpr (std::predicate<const Wanted&, const T&>) {
      return wanted(element);
    } else {
      return element == wanted;
    }
  };
}

template <class T>
int GetElementCount(const std::vector<T>& list, const auto& wanted) {
  return static_cast<int>(std::ranges::count_if(list, Matching<T>(wanted)));
}
int CountElements(const auto& list, const auto& wanted) { return GetElementCount(list, wanted); }

template <class T>
int Find(const std::vector<T>& list, const auto& wanted) {
  const auto found = std::ranges::find_if(list, Matching<T>(wanted));
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class T>
std::vector<int> FindAllIndexes(const std::vector<T>& list, const auto& wanted) {
  std::vector<int> indexes;
  for (int i = 0; i < std::ssize(list); ++i) {
    if (Matching<T>(wanted)(list[i])) indexes.push_back(i);
  }
  return indexes;
}

template <class T>
T FindFirstOrDefault(const std::vector<T>& list, const auto& wanted) {
  const int index = Find(list, wanted);
  // A found element that equals `T()` looks the same as none; `Find` tells them apart.
  return index < 0 ? T() : list[index];
}

template <class T>
T FindLastOrDefault(const std::vector<T>& list, const auto& wanted) {
  // Searching through reverse iterators stops at the last match without walking the whole list
  // first.
  const auto found = std::find_if(list.rbegin(), list.rend(), Matching<T>(wanted));
  return found == list.rend() ? T() : *found;
}

template <class T>
T FirstOneOrDef(const std::vector<T>& list) {
  return list.empty() ? T() : list.front();
}

/// From a fresh generator, never the puzzle's. An empty list throws `std::out_of_range`.
template <class T>
T RandomOne(const std::vector<T>& list) {
  // `at` makes an empty list throw, where `[]` would read past its end.
  return list.at(engine::Random::Fresh().Range(0, static_cast<int>(list.size())));
}

bool IsContainElement(const auto& list, const auto& element) {
  return std::ranges::find(list, element) != std::ranges::end(list);
}
// An empty list satisfies this one, but not `IsAnyElementSatisfied`.
bool IsAllElementsSatisfied(const auto& list, const auto& pred) { return std::ranges::all_of(list, pred); }
bool IsAnyElementSatisfied(const auto& list, const auto& pred) { return std::ranges::any_of(list, pred); }
// Order and length count too: {1, 2} does not equal {2, 1}.
bool IsEqualLists(const auto& l1, const auto& l2) { return std::ranges::equal(l1, l2); }
/// False for an empty list.
bool IsAllElementsSame(const auto& list) {
  // The emptiness test must come first, since `front` needs an element.
  return !list.empty() && GetElementCount(list, list.front()) == std::ssize(list);
}

auto In(const auto& list) {
  return [&list](const auto& element) { return IsContainElement(list, element); };
}
// Repeats are not counted, so {1} contains all of {1, 1}. An empty `subList` is contained in any
// list.
bool IsContainAllElements(const auto& superList, const auto& subList) {
  return std::ranges::all_of(subList, In(superList));
}

template <class T>
std::vector<T> FilterList(std::vector<T> list, const auto& pred) {
  // `erase_if` removes what matches, so the predicate is negated to keep those elements. The list
  // is a copy, and the caller's stays whole.
  std::erase_if(list, std::not_fn(pred));
  return list;
}
/// Both keep the order and the repeats of `l1`.
auto IntersectList(const auto& l1, const auto& l2) { return FilterList(l1, In(l2)); }
// With {1, 2, 2, 3} and {2}, this gives {1, 3}, and `IntersectList` gives {2, 2}.
auto SubtractList(const auto& l1, const auto& l2) { return FilterList(l1, std::not_fn(In(l2))); }

void RemoveDifferenceSet(auto& superList, const auto& subList) {
  // The new list is complete before it is assigned, so `superList` is not changed while it is
  // being read.
  superList = IntersectList(superList, subList);
}
void RemoveAllNull(auto& list) { std::erase(list, nullptr); }
void FillElements(auto& list, const auto& element) { std::ranges::fill(list, element); }
template <class T>
void AddElementsToList(std::vector<T>& listDst, std::vector<T> listSrc) {
  // `listSrc` is a copy, so a list can be added to itself; inserting from its own range would
  // break when the storage moves.
  listDst.insert(listDst.end(), listSrc.begin(), listSrc.end());
}

void DoWhenFirstExist(auto& list, const auto& handler) {
  if (!list.empty()) handler(list.front());
}
/// By index, so the handler may add to the list.
void ForEach(auto& list, const auto& handler) {
  // The size is read again at each step, so added elements are visited too. Growth can move a
  // vector's storage, so a handler must not use its element after adding.
  for (size_t i = 0; i < list.size(); ++i) handler(list[i]);
}
// This walks by iterator, so unlike in `ForEach` the handler must not add to a vector.
void ForEachCustom(auto&& list, const auto& handle) { std::ranges::for_each(list, handle); }

/// The handler's results, if it has any.
template <class T, class Handler>
auto MapList(const std::vector<T>& list, const Handler& handler) {
  using Result = std::decay_t<std::invoke_result_t<const Handler&, const T&>>;
  // A handler without a result has nothing to collect, and a vector of `void` could not exist.
  if constexpr (std::is_void_v<Result>) {
    ForEach(list, handler);
  } else {
    std::vector<Result> results;
    results.reserve(list.size());
    for (const T& element : list) results.push_back(handler(element));
    return results;
  }
}

auto FoldList(const auto& list, auto acc, const auto& func) {
  // Runs from left to right and gives back `acc` for an empty list: {1, 2, 3} from 10 with
  // subtraction is 4.
  return std::accumulate(list.begin(), list.end(), acc, func);
}
/// Starts from the first element.
template <class T>
T FoldList(const std::vector<T>& list, const auto& func) {
  // {8, 3, 2} with subtraction is 3. A single element comes back without a call to `func`.
  return list.empty() ? T() : std::accumulate(list.begin() + 1, list.end(), list.front(), func);
}

/// `end - start` copies of `value`.
inline std::vector<int> CreateIntList(int value, int start, int end) {
  if (end < start) throw std::invalid_argument("end");
  // Widened before subtracting, because the distance from -2000000000 to 2000000000 does not fit
  // in an `int`. Equal bounds give an empty list.
  return std::vector<int>(static_cast<size_t>(int64_t{end} - start), value);
}
/// From `start` up to, but not including, `end`.
inline std::vector<int> CreateIntList(int start, int end) {
  // This call also rejects reversed bounds. From 2 to 5, its three zeros become 2, 3, 4.
  std::vector<int> list = CreateIntList(0, start, end);
  std::iota(list.begin(), list.end(), start);
  return list;
}

}  // namespace ListUtility

namespace ArrayExtend {

using ListUtility::Find;

bool IsNullOrEmpty(const auto& array) { return std::empty(array); }

/// The first of the largest, or -1.
int FindMaxValueIndex(const auto& array) {
  return std::empty(array) ? -1 : static_cast<int>(std::ranges::max_element(array) - std::begin(array));
}

/// Lengthens the list to `length`, but never shortens it.
void SetAll(auto& list, auto value, size_t length) { list.assign(std::max(list.size(), length), value); }

void SetLength(auto& array, size_t length) { array.resize(length); }
// `constructFunc` runs once for each added element, so each gets a value of its own; it is not
// called when the list shrinks or already fits.
void SetLength(auto& array, size_t length, const auto& constructFunc) {
  while (array.size() > length) array.pop_back();
  while (array.size() < length) array.push_back(constructFunc());
}

}  // namespace ArrayExtend

namespace ExtensionUtility {

bool Contains(const auto& array, const auto& element) {
  return ListUtility::IsContainElement(array, element);
}

}  // namespace ExtensionUtility

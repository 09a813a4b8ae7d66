#pragma once

#include <optional>
#include <utility>

/// A costly value that is fetched once, some time after each reset.
template <class T>
class TimedFetchItem {
 public:
  explicit TimedFetchItem(float interval) : _fetchInterval(interval) {}

  bool NeedFetch(float currentTime) const { return !HasFetchedNewValue && nextFetchTime < currentTime; }
  /// The search may have found nothing.
  void Fetch(std::optional<T> value) {
    item = std::move(value);
    HasFetchedNewValue = true;
  }
  void Reset(float currentTime) {
    item.reset();
    HasFetchedNewValue = false;
    nextFetchTime = currentTime + _fetchInterval;
  }

  bool HasFetched() const { return HasFetchedNewValue; }
  const std::optional<T>& Item() const { return item; }

 private:
  float _fetchInterval;
  float nextFetchTime = 0;
  std::optional<T> item;
  bool HasFetchedNewValue = false;
};

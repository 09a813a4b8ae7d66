#pragma once

#include <algorithm>
#include <memory>
#include <vector>

/// A list in which a newcomer takes the place of the item that was removed last.
template <class T>
class SlotList {
 public:
  using Item = std::shared_ptr<T>;

  void Add(Item item) {
    if (free_.empty()) return slots_.push_back(std::move(item));
    slots_[free_.back()] = std::move(item);
    free_.pop_back();
  }

  /// Nothing when it is not in the list.
  void Remove(const T* item) {
    const auto found = std::ranges::find(slots_, item, &Item::get);
    if (found == slots_.end()) return;
    found->reset();
    free_.push_back(found - slots_.begin());
  }

  /// In the order of their places.
  template <class Predicate>
  void RemoveIf(Predicate leaves) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i] || !leaves(*slots_[i])) continue;
      slots_[i].reset();
      free_.push_back(i);
    }
  }

  /// A copy, which stays good whatever happens to the list.
  std::vector<Item> Items() const {
    std::vector<Item> items = slots_;
    std::erase(items, nullptr);
    return items;
  }

 private:
  std::vector<Item> slots_;
  std::vector<size_t> free_;
};

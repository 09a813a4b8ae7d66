#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/match/poppable.h"

/// The elements of one cell or node, at most one of each kind, in the order in which a pop meets them.
class MK_IPoppableList {
 public:
  static constexpr int TOTAL_POPPABLE_TYPE_COUNT = 23;

  /// Visits the taken slots in rising order. The list may be changed meanwhile.
  class Enumerator {
   public:
    Enumerator(const MK_IPoppableList* list, int from) : parentList(list), index(list->NextTaken(from)) {}

    /// Null past the end.
    IPoppable* Current() const {
      return index < TOTAL_POPPABLE_TYPE_COUNT ? parentList->_mList[index] : nullptr;
    }
    IPoppable* operator*() const { return Current(); }
    Enumerator& operator++() {
      index = parentList->NextTaken(index + 1);
      return *this;
    }
    bool operator==(const Enumerator&) const = default;

   private:
    const MK_IPoppableList* parentList;
    int index;
  };

  /// False for null, and when the kind is already there.
  bool Add(IPoppable* item);
  /// Fills the free slots from `other`.
  void AddRange(const MK_IPoppableList& other);
  /// Empties the slot of the item's kind, whichever element holds it.
  void Remove(const IPoppable* item);
  void Clear() { *this = {}; }

  IPoppable* Find(PopableElementType kind) const;
  bool Contains(PopableElementType kind) const { return Find(kind) != nullptr; }

  /// `predicate` takes an `IPoppable*`, or is a member such as `&IPoppable::CanDrop`.
  template <class Predicate>
  bool IsAllElementsSatisfied(Predicate predicate) const {
    for (uint32_t left = taken_; left != 0; left &= left - 1) {
      if (!std::invoke(predicate, _mList[std::countr_zero(left)])) return false;
    }
    return true;
  }

  Enumerator GetEnumerator() const { return {this, 0}; }
  Enumerator begin() const { return GetEnumerator(); }
  Enumerator end() const { return {this, TOTAL_POPPABLE_TYPE_COUNT}; }

 private:
  int NextTaken(int from) const {
    const uint32_t left = taken_ >> from;
    return left == 0 ? TOTAL_POPPABLE_TYPE_COUNT : from + std::countr_zero(left);
  }

  std::array<IPoppable*, TOTAL_POPPABLE_TYPE_COUNT> _mList{};
  /// One bit a slot. Most lists hold one element, and dropping asks them many times a frame.
  uint32_t taken_ = 0;
  static_assert(TOTAL_POPPABLE_TYPE_COUNT <= 32, "one bit of taken_ a slot");
};

/// Orders elements by pop priority.
struct PoppableComparer {
  /// -1, 0 or 1.
  static int Compare(const IPoppable* x, const IPoppable* y);
  bool operator()(const IPoppable* x, const IPoppable* y) const { return Compare(x, y) < 0; }
};

/// The elements of two lists together, in pop priority.
class MK_TwoSetPoppableList {
 public:
  static constexpr PoppableComparer POPABLE_COMPARER{};

  /// Either list may be null.
  MK_TwoSetPoppableList(const MK_IPoppableList* fistList, const MK_IPoppableList* secondList);

  /// Null after the last.
  IPoppable* Next();

 private:
  std::vector<IPoppable*> _list;
  size_t index = 0;
};

class PoppableInfluenceManager {
 public:
  /// Passes an influence through the cell's and its node's elements until one swallows it.
  static void DoInfluence(MK_PuzzleBlockInstance* block, InfluenceParam influPara);
};

class PopableElementHelper {
 public:
  /// False for the two kinds that no pop takes out of a list.
  static constexpr bool CanInvolveInPop(PopableElementType kind) {
    return kind != PopableElementType::NoHidden && kind != PopableElementType::Block;
  }
};

/*
 * Stores elements in one slot per kind, in pop order, with a bit mask of the slots in use, and
 * passes influences through them. A pop needs one element per slot, while an influence visits the
 * layers of both cell and node, so the latter uses a sorted list that keeps both.
 */
#include "puzzle/match/poppable_list.h"

#include <algorithm>

#include "puzzle/core/board/block.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/pop_rules.h"

namespace {

int SlotOf(const IPoppable* element) {
  return MK_PopingHelper::GetTypePriorityListIndex(element->PopableType());
}

}  // namespace

bool MK_IPoppableList::Add(IPoppable* item) {
  if (!item) return false;
  const int slot = SlotOf(item);
  // The first element of a slot wins; a second one is refused, not swapped in.
  if (_mList[slot]) return false;
  _mList[slot] = item;
  taken_ |= 1u << slot;
  return true;
}

void MK_IPoppableList::AddRange(const MK_IPoppableList& other) {
  // With slots 0 and 2 taken here and 1 and 2 there, only slot 1 is copied. Each round clears the
  // lowest set bit.
  for (uint32_t fresh = other.taken_ & ~taken_; fresh != 0; fresh &= fresh - 1) {
    const int slot = std::countr_zero(fresh);
    _mList[slot] = other._mList[slot];
  }
  taken_ |= other.taken_;
}

void MK_IPoppableList::Remove(const IPoppable* item) {
  if (!item) return;
  const int slot = SlotOf(item);
  _mList[slot] = nullptr;
  taken_ &= ~(1u << slot);
}

IPoppable* MK_IPoppableList::Find(PopableElementType kind) const {
  return _mList[MK_PopingHelper::GetTypePriorityListIndex(kind)];
}

int PoppableComparer::Compare(const IPoppable* x, const IPoppable* y) {
  return std::clamp(SlotOf(x) - SlotOf(y), -1, 1);
}

MK_TwoSetPoppableList::MK_TwoSetPoppableList(const MK_IPoppableList* fistList,
                                             const MK_IPoppableList* secondList) {
  for (const MK_IPoppableList* list : {fistList, secondList}) {
    if (!list) continue;
    for (IPoppable* element : *list) _list.push_back(element);
  }
  // The sort is stable, so on equal slots the first list's element stays ahead.
  std::ranges::stable_sort(_list, POPABLE_COMPARER);
}

IPoppable* MK_TwoSetPoppableList::Next() { return index < _list.size() ? _list[index++] : nullptr; }

void PoppableInfluenceManager::DoInfluence(MK_PuzzleBlockInstance* block, InfluenceParam influPara) {
  const MK_PuzzleNodeInstance* node = block->StayingNode;
  MK_TwoSetPoppableList elements(&block->PuzzleStatuses, node ? &node->PuzzleStatuses : nullptr);
  // Clears any result the caller passed in, so the first element starts from None.
  influPara.LastResult = InfluenceResult::None;
  while (IPoppable* element = elements.Next()) {
    influPara = element->Influence(influPara);
    if (influPara.LastResult == InfluenceResult::Swallow) return;
  }
}

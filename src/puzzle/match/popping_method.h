#pragma once

#include <array>

#include "puzzle/match/pattern_group.h"
#include "puzzle/match/poppable_list.h"

class MK_PuzzlePopGroup;

/// How a pop group hits: how hard, in which colour and why, and what it has done to the present cell so far.
class MK_PuzzlePoppingMethod {
 public:
  MK_PuzzlePoppingMethod(int damage, NodeValue value, NodeType type, EliminateType poppingType)
      : Value(value), Type(type), PoppingType(poppingType), mDamage(damage) {}

  int Damage() const { return mDamage; }
  bool CanPopNode(const MK_PuzzleNodeInstance*) const { return true; }
  bool CanPopNeighbour() const {
    return Type == NodeType::Normal && PoppingType == EliminateType::PlayerClick;
  }
  bool IsItemPoping() const {
    return PoppingType == EliminateType::Item || PoppingType == EliminateType::Power;
  }

  /// The elements that the pop carries from its source cells. The first of each kind stays.
  const MK_IPoppableList& PuzzleStatuses() const { return _puzzleStatuses; }
  void AddStatus(IPoppable* status) { _puzzleStatuses.Add(status); }
  void AddStatuses(const MK_IPoppableList& list) { _puzzleStatuses.AddRange(list); }

  void HadPop(PopableElementType type, PopResult result) { HadPoped[static_cast<size_t>(type)] = result; }
  PopResult GetPopResult(PopableElementType type) const { return HadPoped[static_cast<size_t>(type)]; }
  void ResetPopResult() { HadPoped.fill(PopResult::NotAppear); }

  MK_PuzzlePopGroup* PoppingGroup = nullptr;
  /// In a swap, the node that came from the other cell.
  MK_PuzzleNodeInstance* switchFromNode = nullptr;
  /// Where the hit comes from. In a neighbour pop, the popped cell whose neighbours are hit.
  MK_PuzzleBlockInstance* TriggerBlock = nullptr;
  MK_PuzzlePatternGroup::Pattern Pat = MK_PuzzlePatternGroup::Pattern::None;
  NodeValue Value;
  NodeType Type;
  EliminateType PoppingType;
  bool IsPopingNeighbour = false;
  bool HasPlayedHighlightEffect = false;

 private:
  int mDamage;
  MK_IPoppableList _puzzleStatuses;
  std::array<PopResult, static_cast<size_t>(PopableElementType::Count)> HadPoped{};
};

#pragma once

#include <array>
#include <bitset>

#include "puzzle/core/types.h"

class MK_PuzzlePoppingMethod;

/// The order in which a pop meets a cell's elements, and which of them shield which.
class MK_PopingHelper {
 public:
  static constexpr size_t kKindCount = static_cast<size_t>(PopableElementType::Count);
  using KindSet = std::bitset<kKindCount>;
  /// For each kind, the kinds that the same pop may no longer hit in that cell.
  using RuleTable = std::array<KindSet, kKindCount>;

  /// Every kind that a rule can shield.
  static const KindSet TypePriorityList;
  /// The kinds whose result is the result of their cell.
  static const KindSet IsNodeSet;
  // The rules for an element that was destroyed, that was hit and stays, and that was not hit.
  static const RuleTable DestroyDic;
  static const RuleTable NotDestroyDic;
  static const RuleTable NotPopDic;

  /// Lower slots are hit first.
  static int GetTypePriorityListIndex(PopableElementType kind);
  static bool IsNodeKind(PopableElementType kind);
  static bool Contains(const RuleTable& table, PopableElementType key, PopableElementType kind);

  /// Whether the pop may still hit `kind`, after what it did to the cell's earlier elements.
  static bool PopRuleOne(const MK_PuzzlePoppingMethod* popMethod, PopableElementType kind);
  static bool CanPopWithPopMethod(const MK_PuzzlePoppingMethod* popMethod, PopableElementType kind) {
    return PopRuleOne(popMethod, kind);
  }
};

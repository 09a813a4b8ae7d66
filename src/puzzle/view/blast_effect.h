#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/anim/curve.h"
#include "puzzle/core/types.h"
#include "puzzle/match/eliminate_type.h"
#include "puzzle/match/pattern_group.h"

enum class BlastType { None, Slight, Normal };

/// Knocks back the nodes in and beside an item's pattern. An area pushes them away; a line draws them in.
class MK_BlastEffect {
 public:
  using Pattern = MK_PuzzlePatternGroup::Pattern;

  static constexpr std::array HaveBlastSet{Pattern::LineUp,    Pattern::LineDown, Pattern::LineLeft,
                                           Pattern::LineRight, Pattern::Cross,    Pattern::Area};

  /// `name` picks the row of the blast table.
  void Init(std::string_view name, Pattern pattern, EliminateType eliminateType);
  bool HaveBlast() const;
  bool IsPullBlast() const { return MK_PuzzlePatternGroup::IsLine(_pattern); }
  BlastType GetBlastType(MK_PuzzleBlockInstance* block, BlastType pullBlastType) const;

  /// A node that pops also shrinks and fades. `finish` may be empty; if not, it is always called.
  void DoBlast(MK_PuzzleBlockInstance* block, MK_PuzzleBlockInstance* triggerBlock, bool shouldPop,
               BlastType blastType, std::function<void()> finish) const;

 private:
  struct Push {
    float time = 0;
    Vec3 offset;
    Vec3 rotation;
    Curve ease;
  };

  /// For a node that lies `away` cells from the trigger.
  Push PushOf(Vec2 away, bool shouldPop, BlastType blastType) const;

  float _externalForceDis = 0;
  float _externalForceReduceRate = 1;
  EliminateType _eliminateType = EliminateType::None;
  Pattern _pattern = Pattern::None;
};

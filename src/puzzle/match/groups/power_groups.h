#pragma once

#include "puzzle/extras/power_type.h"
#include "puzzle/match/groups/pattern_groups.h"

/// The hit of a power that the player aimed at a cell.
class MK_PuzzlePopGroupPower : public MK_PuzzlePopGroupPattern {
 public:
  MK_PuzzlePopGroupPower(std::string paraName, MK_PuzzleBlockInstance* trigger,
                         PuzzlePowerType puzzleItemType, Pattern pat, Table offset, Table range)
      : MK_PuzzlePopGroupPattern(std::move(paraName), EliminateType::Power, trigger, pat, offset, range),
        puzzleItemTypeInGroup(puzzleItemType) {}

  /// The group of a hammer, which hits that cell alone.
  static MK_PuzzlePopGroupPower* CreateNormalHammer(MK_PuzzleBlockInstance* trigger);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::Power; }
  PuzzlePowerType PuzzleItemTypeInGroup() const { return puzzleItemTypeInGroup; }

 protected:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override;
  void OnPopFinish() override;

 private:
  PuzzlePowerType puzzleItemTypeInGroup;
};

/// Hits its cell, then fires a line each way.
class MK_PuzzlePopGroupSuperHammer : public MK_PuzzlePopGroupPower {
 public:
  explicit MK_PuzzlePopGroupSuperHammer(MK_PuzzleBlockInstance* trigger);

 private:
  void StartPop() override;
  void FireLine(Pattern line);
};

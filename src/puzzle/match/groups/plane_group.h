#pragma once

#include <vector>

#include "puzzle/match/pop_group.h"

class MK_GamePlane;
class MK_PuzzleItemNodeInstance;

/// One plane. It flies to its target, pops that cell, and sets off the groups that it carries.
class MK_PuzzlePopGroupPlane : public MK_PuzzlePopGroup {
 public:
  /// `originPopMethod` is the method that popped the plane item.
  MK_PuzzlePopGroupPlane(MK_PuzzleItemNodeInstance* triggerNode, MK_PuzzleBlockInstance* target,
                         const MK_PuzzlePoppingMethod* originPopMethod);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::Plane; }
  bool CanPop() override { return true; }

  /// The planes of one item start in `count` directions.
  void SetDirectionIndex(int planeIndex, int count);
  void AddCarryPopGroup(MK_PuzzlePopGroup* group) { carryingPopGroups.push_back(group); }
  const std::vector<MK_PuzzlePopGroup*>& CarryingPopGroups() const { return carryingPopGroups; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override;
  void StartPop() override;
  void PreparePop(const Done& finishCallBack);
  void PopPlane(const MK_PopBlockList& list, const Done& finishCallBack);
  void PostPop();
  void PlayCargoEffects() const;

  std::vector<MK_PuzzlePopGroup*> carryingPopGroups;
  MK_PuzzleBlockInstance* targetBlock;
  const MK_PuzzlePoppingMethod* origin_method_;
  Ref<MK_GamePlane> gamePlane;
  int index = 0;
  int directionCount = 1;
};

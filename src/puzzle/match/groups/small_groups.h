#pragma once

#include "foundation/utility/grid.h"
#include "puzzle/match/pop_group.h"

class MK_NodePuzzleState;

/// A node pops itself after a delay. A forced pop locks its cell during the delay.
class MK_PuzzlePopGroupSelf : public MK_PuzzlePopGroup {
 public:
  /// `triggerSource` is the group that sets this one off, if any. It lends its damage and what it carries.
  MK_PuzzlePopGroupSelf(MK_PuzzleNodeInstance* trigger, bool forcePop, MK_PuzzlePopGroup* triggerSource,
                        float delay);
  /// Returns the group even when it could not pop.
  static MK_PuzzlePopGroupSelf* CreateAndPop(MK_PuzzleNodeInstance* trigger, bool forcePop,
                                             MK_PuzzlePopGroup* triggerSource, float delay);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::PopSelf; }
  bool CanPop() override;
  bool IsForcePop() const override { return _forcePop; }
  void PutSourceStateInPopMethod() override;
  /// The type of the node that triggered the source group.
  NodeType GetSourceTriggerType() const;

  /// The trigger cell of the source group.
  FastVector2Int SourceCoord = FastVector2Int::Invalid;

 protected:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return CreateCustomizedPoppingMethod(); }
  virtual MK_PuzzlePoppingMethod* CreateCustomizedPoppingMethod();
  void StartPop() override;

 private:
  void WaitPopDelay(const Done& finishCallBack);
  void Lock(const Done& finishCallBack);
  void PopInternal(const MK_PopBlockList& list, const Done& finishCallBack);

  MK_PuzzlePopGroup* _triggerSouce;
  bool _forcePop;
  float _popDelay;
};

/// Ends a region: one hit of the greatest damage on every element of every current cell.
class MK_PuzzlePopGroupFinal : public MK_PuzzlePopGroup {
 public:
  explicit MK_PuzzlePopGroupFinal(MK_PuzzleBoard* board);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::FinalPop; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override;
  void StartPop() override;
};

/// Removes a layer from a node that is going. A silent removal counts for no target.
class MK_PuzzlePopGroupNodeStateKiller : public MK_PuzzlePopGroup {
 public:
  MK_PuzzlePopGroupNodeStateKiller(MK_NodePuzzleState* state, MK_PuzzleNodeInstance* node,
                                   MK_PuzzleBlockInstance* trigger, bool silencely)
      : MK_PuzzlePopGroup(trigger), _puzzleState(state), _puzzleNode(node), _isSilencely(silencely) {}

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::PopSelf; }
  bool CanPop() override { return true; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override;
  void StartPop() override;

  MK_NodePuzzleState* _puzzleState;
  MK_PuzzleNodeInstance* _puzzleNode;
  bool _isSilencely;
};

/// Creates the item that a colour clear's partner would have made by its own match. It hits nothing.
class MK_PuzzlePopGroupFakeMerge : public MK_PuzzlePopGroup {
 public:
  MK_PuzzlePopGroupFakeMerge(MK_PuzzleBlockInstance* triggerBlock, const BlockList& mergeList,
                             NodeType mergeType);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::FakePop; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override {
    return MakeTriggerMethod(EliminateType::PlayerClick);
  }
  void StartPop() override;
};

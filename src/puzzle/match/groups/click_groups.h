#pragma once

#include "puzzle/match/pop_group.h"

class PuzzlePopGroupClickTorvikExecutor;

/// The group of a node that the player moved or tapped. It looks for a shape at the node's cell, and leaves
/// the pop to an executor: the item going off, the shape merging into an item, or the shape simply popping.
class MK_PuzzlePopGroupClickTorvik : public MK_PuzzlePopGroup {
 public:
  /// `dstBlock` is the cell that the node was swapped with, or its own for a tap.
  MK_PuzzlePopGroupClickTorvik(MK_PuzzleNodeInstance* trigger, MK_PuzzleBlockInstance* dstBlock);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::ClickTorvik; }
  bool CanPop() override;
  /// There is something to pop, even if one of its nodes refuses just now.
  bool CanPopLater() const;
  bool IsMergeToItem() const override;
  void PutSourceStateInPopMethod() override;

 protected:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override {
    return MakeTriggerMethod(EliminateType::PlayerClick);
  }
  void Setup() override;
  void StartPop() override;
  /// Chooses the executor.
  virtual void Init(MK_PuzzleNodeInstance* trigger, MK_PuzzleBlockInstance* dstBlock,
                    const BlockList& blockList, NodeType mergeItemType);

 private:
  MK_PuzzleBlockInstance* partner_;
  PuzzlePopGroupClickTorvikExecutor* _popGroupInternal = nullptr;
};

/// The match of a normal node that has come to rest. Its item is born on the shape's key cell.
class MK_PuzzlePopGroupAutoCheck : public MK_PuzzlePopGroupClickTorvik {
 public:
  explicit MK_PuzzlePopGroupAutoCheck(MK_PuzzleNodeInstance* trigger);

 protected:
  void Init(MK_PuzzleNodeInstance* trigger, MK_PuzzleBlockInstance* dstBlock, const BlockList& blockList,
            NodeType mergeItemType) override;

 private:
  static MK_PuzzleBlockInstance* GetChangeBlock(const BlockList& blockList);
};

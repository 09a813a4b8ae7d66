#pragma once

#include "puzzle/match/pop_group.h"

/// Carries out a click match.
class PuzzlePopGroupClickTorvikExecutor : public MK_PuzzlePopGroup {
 public:
  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::ClickTorvik; }
  bool CanPop() override { return mInfo.CanPop(mPoppingMethod); }
  bool CanPopLater() const { return mInfo.HasElement(); }
  void PutSourceStateInPopMethod() override;

 protected:
  PuzzlePopGroupClickTorvikExecutor(MK_PuzzleBlockInstance* triggerBlock, MK_PuzzleBlockInstance* dstBlock);

  MK_PuzzlePoppingMethod* CreatePoppingMethod() override {
    return MakeTriggerMethod(EliminateType::PlayerClick);
  }
  void Setup() override;
  virtual void CollectPopBlockListInfo() = 0;

 private:
  MK_PuzzleBlockInstance* mDstBlock;
  /// What stood in the partner cell. An item carries it along.
  MK_IPoppableList dstPopingStatus;
};

/// An item goes off where it stands.
class MK_PuzzlePopGroupClickTorvikItem : public PuzzlePopGroupClickTorvikExecutor {
 public:
  MK_PuzzlePopGroupClickTorvikItem(MK_PuzzleBlockInstance* triggerBlock, MK_PuzzleBlockInstance* dstBlock)
      : PuzzlePopGroupClickTorvikExecutor(triggerBlock, dstBlock) {}

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return MakeTriggerMethod(EliminateType::Item); }
  void CollectPopBlockListInfo() override;
  void StartPop() override;
};

/// A shape pops and leaves nothing behind.
class MK_PuzzlePopGroupClickTorvikNormal : public PuzzlePopGroupClickTorvikExecutor {
 public:
  MK_PuzzlePopGroupClickTorvikNormal(MK_PuzzleBlockInstance* triggerBlock, MK_PuzzleBlockInstance* dstBlock,
                                     BlockList blockList)
      : PuzzlePopGroupClickTorvikExecutor(triggerBlock, dstBlock), _popBlockList(std::move(blockList)) {}

 private:
  void CollectPopBlockListInfo() override;
  void StartPop() override;

  BlockList _popBlockList;
};

/// A shape's nodes fly onto the trigger cell and become an item. Its cells stay locked meanwhile.
class MK_PuzzlePopGroupClickTorvikMerge : public PuzzlePopGroupClickTorvikExecutor {
 public:
  MK_PuzzlePopGroupClickTorvikMerge(MK_PuzzleBlockInstance* triggerBlock, MK_PuzzleBlockInstance* dstBlock,
                                    BlockList blockList, NodeType mergeType)
      : PuzzlePopGroupClickTorvikExecutor(triggerBlock, dstBlock),
        _popBlockList(std::move(blockList)),
        _mergeType(mergeType) {}

  bool IsMergeToItem() const override { return true; }

 private:
  void CollectPopBlockListInfo() override;
  void StartPop() override;

  void PreparePop(const Done& postFinishCB);
  void PopOnStepForMerge(const MK_PopBlockList& list, const Done& postFinishCB);
  void PlayMergeTwist(const Done& finishCallback);
  void PlayMergeAnimation(const Done& finishCallback);
  void OnMergeAnimDone(const Done& finishCallback);
  void OnPopFinish(const Done& postFinishCB);
  void CreateItem(MK_NodeKey* key);

  BlockList _popBlockList;
  NodeType _mergeType;
  /// The nodes that the merge destroyed, without the trigger.
  NodeList _popedNodeList;
};

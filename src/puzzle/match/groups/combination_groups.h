#pragma once

#include <vector>

#include "puzzle/match/pop_group.h"

class MK_PuzzleItemNodeAll;
class MK_PuzzlePopGroupFakeMerge;

class MK_NodeTypeUtils {
 public:
  /// The item that the two best of `all` merge into. None when they do not, or `baseNode` is no item.
  static NodeType TryMergeToItem(const MK_PuzzleNodeInstance* baseNode, const NodeList& all);
  /// With `randomHV`, draws a direction for `HV1`.
  static NodeType GetNodeChangeType(NodeType sourceType, bool randomHV);
};

/// Two swapped items vanish. Their merged item appears on the second's cell and goes off at once.
class MK_PuzzlePopGroupItemMerge : public MK_PuzzlePopGroup {
 public:
  MK_PuzzlePopGroupItemMerge(MK_PuzzleNodeInstance* first, MK_PuzzleNodeInstance* second);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::ItemMerge; }
  bool CanPop() override;

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return MakeTriggerMethod(EliminateType::Item); }
  void StartPop() override;
  void PopOneStep(const MK_PopBlockList& list, const Done& postFinishCB);

  MK_PuzzleNodeInstance* item1;
  MK_PuzzleNodeInstance* item2;
};

/// What all colour clears share: the item winds up, sends a ray to each node of its colour, and pops last.
class MK_PuzzlePopGroupItemAll : public MK_PuzzlePopGroup {
 public:
  void PutSourceStateInPopMethod() override;

 protected:
  /// `otherNodeBlock` is the cell of the swap's partner, or null.
  MK_PuzzlePopGroupItemAll(MK_PuzzleItemNodeAll* colorClear, MK_PuzzleBlockInstance* otherNodeBlock,
                           MK_PuzzleBlockInstance* triggerBlock);

  void StartPop() override;
  virtual bool putOtherInPopList() const = 0;
  virtual void PreparePop(const Done& prepareFinishCB);
  virtual void PopInternal(const MK_PopBlockList& list, const Done& postFinishCB) = 0;
  virtual void OnPopFinish(const Done& postFinishCB);

  /// Gives the colour clear the colour to clear; with None, the most common one. Then gathers its cells.
  void AimAt(NodeValue color);

  MK_PuzzleItemNodeAll* allNode;
  MK_PuzzleNodeInstance* otherNode;
  MK_PuzzleBlockInstance* otherBlock;

 private:
  void StartRay(const Done& startRayCallback);
  BlockList GetPotentialPopBlocks() const;
  /// Drops the cells that changed during the wind-up, and shuffles the rest.
  BlockList FilterPopList(const BlockList& oldList) const;
  void AddPartner(BlockList& blocks) const;

  MK_PuzzleBlockInstance* all_block_;
};

/// A colour clear with an item: every node of the most common colour becomes that item, and they go off in
/// turn.
class MK_PuzzlePopGroupAllChanger : public MK_PuzzlePopGroupItemAll {
 public:
  MK_PuzzlePopGroupAllChanger(MK_PuzzleItemNodeAll* colorClear, MK_PuzzleBlockInstance* itemNodeBlock,
                              MK_PuzzleBlockInstance* triggerBlock)
      : MK_PuzzlePopGroupItemAll(colorClear, itemNodeBlock, triggerBlock) {}

  static NodeType GetChangeToTypeTemplate(const MK_PuzzleNodeInstance* itemNode);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::ItemAllChanger; }
  bool CanPop() override { return true; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return MakeTriggerMethod(EliminateType::Item); }
  void Setup() override { AimAt(NodeValue::None); }
  bool putOtherInPopList() const override { return false; }
  void PreparePop(const Done& prepareFinishCB) override;
  void PopInternal(const MK_PopBlockList& list, const Done& postFinishCB) override;
  void PopChangedNode(MK_PuzzleBlockInstance* block);
};

/// A colour clear pops every node of its partner's colour or, without a partner, of the most common one.
class MK_PuzzlePopGroupAllColor : public MK_PuzzlePopGroupItemAll {
 public:
  MK_PuzzlePopGroupAllColor(MK_PuzzleItemNodeAll* colorClear, MK_PuzzleBlockInstance* normalNodeBlock);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::ItemAllColor; }
  bool CanPop() override;

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return MakeTriggerMethod(EliminateType::SelfPop); }
  void Setup() override;
  bool putOtherInPopList() const override { return true; }
  void PopInternal(const MK_PopBlockList& list, const Done& postFinishCB) override;
  void OnPopFinish(const Done& postFinishCB) override;

  MK_PuzzlePopGroupFakeMerge* finalFakeMerge = nullptr;
};

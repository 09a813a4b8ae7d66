#pragma once

#include <vector>

#include "puzzle/core/types.h"

class MK_PuzzlePoppingMethod;

/// The cells of one pop step, in hitting order.
struct MK_PopBlockList {
  int Count() const { return static_cast<int>(DirectPopList.size()); }
  void SetLock(bool isLock) const;
  /// Whether every cell's node would take the hit.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool acceptEmptyBlock) const;

  BlockList DirectPopList;
};

/// All that a pop group touches: its steps, the cells around them, and the nodes that it creates.
class MK_PopBlockListInfo {
 public:
  explicit MK_PopBlockListInfo(int popStep = 0) : _blockList(popStep) {}
  /// With these cells as its only step.
  static MK_PopBlockListInfo OneStep(BlockList blocks);

  /// Appends empty steps until step `i` exists.
  void AddMainPopListItem(int i, MK_PuzzleBlockInstance* block);
  const BlockList& GetMainPopList(int i) const { return _blockList.at(i).DirectPopList; }
  void AssignMainPopList(int i, BlockList blocks) { _blockList.at(i).DirectPopList = std::move(blocks); }
  /// The steps, in order.
  const std::vector<MK_PopBlockList>& GetPopBlockListItor() const { return _blockList; }

  bool HasElement() const { return !_blockList.empty() && _blockList.front().Count() > 0; }
  bool IsExtraBlock(const MK_PuzzleBlockInstance* block) const;
  /// Whether the nodes of all steps, and those that new nodes replace, would take the hit.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod) const;

  void SetMainPopListLock(bool isLock) const;
  void LockNodeInPopList(bool force) const;

  /// The cells next to the popped ones, which a neighbour pop may hit. No cell occurs twice.
  BlockList ExtraBlockList;
  std::vector<MK_NodeKey*> NodeChangeList;

 private:
  std::vector<MK_PopBlockList> _blockList;
};

/// Locks cells, or the nodes on them. A key stands for the cell that it is executed on.
class PopBlockListHelper {
 public:
  static void SetLock(const BlockList& cells, bool isLock);
  static void SetLock(const std::vector<MK_NodeKey*>& keys, bool isLock);
  /// Without `force`, only the nodes that answer `CanLockInPop`.
  static void LockNode(const BlockList& cells, bool force);
  static void LockNode(const std::vector<MK_NodeKey*>& keys, bool force);
};

class MK_ExtraPopListFinder {
 public:
  /// The active neighbours of the cells, without the cells themselves.
  static BlockList InitExtraPopList(const BlockList& popList);
};

class MK_PopListFinderUtils {
 public:
  /// The key of the node that the nodes of `mergeList` become, on the cell `changeNode`.
  static MK_NodeKey* GenerateNodeChangeKey(MK_PuzzleBlockInstance* changeNode, const BlockList& mergeList,
                                           NodeType changeType, NodeValue changeValue, bool force,
                                           bool randomHV);
  /// Inserts before the first cell that is lower or further right.
  static void AddNodeToList(MK_PuzzleBlockInstance* cell, BlockList& list);
};

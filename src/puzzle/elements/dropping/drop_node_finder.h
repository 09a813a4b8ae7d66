#pragma once

#include <vector>

#include "puzzle/core/level/level_data.h"
#include "puzzle/core/types.h"

/// A cell's half of dropping. Nothing plans falls for the whole board: each frame, every cell with room
/// claims a node from the first neighbour that can give one, and a node falls for as long as it keeps being
/// claimed.
class MK_PuzzleBlockDropNodeFinder {
 public:
  using Priorities = std::vector<MK_DroppingPriority>;

  // The three passes of set-up. Each is made over all cells before the next begins.
  void Init(MK_PuzzleBlockInstance* block, const MK_LevelData::BlockData& data);
  /// Mirrors each way in as a way out of that neighbour.
  void InitDropOutPriority();
  void SortPriority();

  /// Where the cell pulls from, and where its nodes leave to, strongest first.
  const Priorities& DropInPriority() const { return _dropInPriorityList; }
  const Priorities& DropOutPriority() const { return _dropOutPriorityList; }

  /// Marks, before the cells of a board search in a frame, each empty cell that a node may still reach: one
  /// that has a way in from a generator, from a node that may fall, or from such a cell. A ring of empty
  /// cells that nothing reaches would otherwise hand its waiting round for ever, never all at rest in one
  /// frame.
  static void MarkReachableCells(const std::vector<MK_PuzzleBlockInstance*>& cells);

  /// True while the cell is busy: locked, or waiting for a node.
  bool UpdateDropLogic(float deltaTime);

  /// Whether `source` has, or is waiting for, a node that a claim of that priority may take, along a teleport
  /// or not.
  bool CanDropFrom(const MK_PuzzleBlockInstance* source, DropPriorityType priority,
                   bool throughTeleport) const;
  bool CanPassBlock(const MK_PuzzleNodeInstance* node, PuzzleDir from) const;
  bool CanBeDroppedInto(const MK_PuzzleNodeInstance* node, PuzzleDir from) const;
  /// The empty cell that the last search settled on waiting for, if any.
  const MK_PuzzleBlockInstance* Awaited() const { return awaited_; }

 private:
  bool SearchingDroppingNode();
  /// Claims the source's node, or starts to wait for one. False when the source has nothing to give.
  bool TryPull(const MK_DroppingPriority& entry);
  bool IsWaitingInVain(const MK_PuzzleBlockInstance* source) const;
  /// Of a teleport's exit: whether the node, fallen into the entrance, would go round. One that fell out of
  /// this exit would fall round for ever. And of an exit on a ring that a generator that gives feeds as well,
  /// one that came out of any exit: a ring of such exits would turn as a whole at every match, lining its
  /// nodes up anew, and its matches would never end.
  bool WouldGoRound(const MK_PuzzleNodeInstance* node) const;
  /// The cell that a node falls to from `cell` along its first, straight, way out; none at a slantwise one.
  static const MK_PuzzleBlockInstance* NextOnTheWayDown(const MK_PuzzleBlockInstance* cell);
  /// Whether a node that falls from here along the first, straight, way out of each cell comes back here.
  bool LiesOnARing() const;
  /// Whether the node that a wait through a teleport on `source` comes down to lies on the way that nodes
  /// take from this cell, round a ring that a generator feeds: it would have to go round before it came here.
  bool WaitsRoundARing(const MK_PuzzleBlockInstance* source) const;
  /// Whether a generator that gives feeds this cell, straight or slantwise.
  bool IsFedByAGenerator() const;
  /// Whether the source gives new nodes, as a generator does: in the last bonus only the region in play
  /// moves, and what falls into it from out of play is new, in the colours of the last bonus. The stock of
  /// a tall board, in the level's fewer colours, would otherwise fall into it and match for minutes.
  /// So it is of a teleport's entrance in play that holds a node which has already come out of a teleport:
  /// in the last bonus, and in a long cascade, a node goes through one teleport at most. Each match would
  /// otherwise move every column of a chain or ring of teleports, whose nodes would meet anew in every row
  /// and match for half a minute.
  bool FeedsAsGenerator(const MK_PuzzleBlockInstance* source, bool throughTeleport) const;
  /// In the last bonus, cells out of play neither pull nor give.
  bool IsStill() const;
  /// Whether a node may come in along that way: from a generator, a node that may fall, or a reachable cell.
  bool IsReachedBy(const MK_DroppingPriority& entry) const;
  void AddDroppingTarget(MK_PuzzleNodeInstance* node, bool isTelePot, const MK_DroppingPriority& entry) const;
  /// Sends an entry to the back of its priority, so that equal sources take turns.
  static void DownPriority(size_t index, Priorities& list);

  MK_PuzzleBlockInstance* _ownerBlock = nullptr;
  Priorities _dropInPriorityList;
  Priorities _dropOutPriorityList;
  bool _noNodeCanDropIn = false;
  float _delayCount = 0;
  /// The empty cell that the last search settled on.
  const MK_PuzzleBlockInstance* awaited_ = nullptr;
  /// Found that a wait would go round a ring, since the cell last held a node.
  bool waitedOnARing_ = false;
  /// Of an empty cell, as `MarkReachableCells` last found it.
  bool reachable_ = true;
};

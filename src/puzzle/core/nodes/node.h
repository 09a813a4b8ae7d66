#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/utility/grid.h"
#include "puzzle/core/nodes/basic_prop.h"
#include "puzzle/core/nodes/node_fsm.h"
#include "puzzle/match/poppable.h"
#include "puzzle/match/poppable_list.h"

class MK_GamePuzzleNode;

/// The piece that stands on a cell: a coloured button, an item or an obstacle. Made by `MK_NodeFactory`.
class MK_PuzzleNodeInstance : public IPoppable, public Tracked {
 public:
  /// Where the node is to fall next.
  struct DropingTarget {
    DropingTarget() = default;
    DropingTarget(MK_PuzzleBlockInstance* block, DropPriorityType priority, bool teleport)
        : targetBlock(block), isTelePot(teleport), droppingPriority(priority) {}
    void Reset() { *this = {}; }

    MK_PuzzleBlockInstance* targetBlock = nullptr;
    bool isTelePot = false;
    DropPriorityType droppingPriority = DropPriorityType::Low;
  };

  MK_PuzzleNodeInstance(MK_NodeKey* key, MK_PuzzleBlockInstance* block);
  MK_PuzzleNodeInstance(const MK_PuzzleNodeInstance&) = delete;
  virtual ~MK_PuzzleNodeInstance() = default;

  // Its life.
  /// Gives it its view and its state machine, and has it updated from the next frame on.
  virtual void BindSceneNode(MK_GamePuzzleNode* view);
  bool Update();
  virtual void UpdateExtra() {}
  virtual void PostRefresh() {}
  virtual void OnStartGame();
  virtual void OnNewTurn() {}
  virtual void OnEndTurn() {}
  virtual void OnPuzzleEnd() {}
  virtual void Lock();
  virtual void UnLock();
  virtual void DoIdle();
  /// Counts it for its target, and removes it at once.
  virtual void Disappear();
  /// Removes it without counting it.
  virtual void Die();
  /// Makes room for a node that is put in its place: it counts toward no goal, but its layers go with their
  /// effects, as they do when it disappears.
  void GiveWay();
  /// Called by the view as it lets go.
  virtual void Destroy(bool bLeaveScene);
  virtual void QuitBlock();
  void KillNodeStatus(bool silencely);

  // Being hit.
  virtual int HitPoint() const { return _HitPoint; }
  virtual void SetHitPoint(int value) { _HitPoint = value; }
  /// Looks for a match that it is part of. Runs whenever it comes to rest.
  virtual void CheckPop() {}
  virtual void DoDamage(int d) { SetHitPoint(HitPoint() - d); }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  void PopTarget(MK_PuzzlePoppingMethod*, MK_PuzzleBlockInstance*) override {}
  InfluenceParam Influence(const InfluenceParam& param) override;
  /// Shows the hit.
  virtual void PopScene(MK_PuzzlePoppingMethod* popMethod);
  virtual void OnSceneNodePoped();
  virtual bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const;
  virtual bool CanPop(EliminateType type) const;
  virtual bool PoppableByNeighbour(MK_PuzzlePoppingMethod* popMethod) const;
  virtual bool CanPopNeighbour() const { return BasicProp->CanPopNeighBour; }
  virtual bool CanBlockProp() const { return BasicProp->CanBlockPop; }
  bool CanAllStatesPop(MK_PuzzlePoppingMethod* popMethod) const;
  bool CanAllStatesPopNeighbour(MK_PuzzlePoppingMethod* popMethod) const;

  // Leaving the board. The start announces it to the targets; the end counts it.
  virtual void DoDropOutStart(bool immediately);
  virtual void DoDropOutDone(bool immediately);
  void OnDropOutStartFinish();
  void OnDropOutDoneFinish();
  /// Counts a collectable that has reached the way out of its region, and then those that wait behind it.
  virtual void CheckDropOutFromSubLevel(MK_PuzzleBlockInstance* fromBlock);
  virtual void CheckDropCollectInfluenceDropOut();
  bool CheckAllCompleteDropCollect(const BlockList& blocks) const;
  virtual bool SkipFly() const { return false; }

  // The player's touch.
  virtual void DoSwitchStart() {}
  virtual void DoDoubleClick(std::function<void()> finishAction);
  virtual bool CanDoubleClickPop() const { return false; }

  // What it is, and what it allows.
  FastVector2Int Coord() const;
  PopableElementType PopableType() const final { return BasicProp->PopableType; }
  virtual bool IsItemNode() const { return false; }
  virtual bool IsNormalNode() const { return false; }
  virtual bool IsSubNode() const { return false; }
  /// The other parts of a node that covers several cells.
  virtual NodeList GetSiblingNodes() const { return {}; }
  virtual bool IsInState(NodeStateId id) const { return FSM && FSM->IsInState(id); }
  virtual bool IsBlockIdle() const;
  bool IsFSMLocked() const { return FSM && FSM->IsInState(NodeStateId::Locked); }
  bool HasLayer(PopableElementType type) const;
  bool CanLock() const;
  virtual bool CanLockInPop() const;
  virtual bool CanMove() const;
  virtual bool CanExpand() const { return false; }
  virtual MK_NodeKey* GetExpandKey() const { return nullptr; }
  virtual bool CanPassBy(const MK_PuzzleNodeInstance* node) const { return node == this; }
  bool CanDrop() const override;
  bool CanSwitch() const override { return true; }
  bool CanChangeKey() const override { return true; }
  bool CanMatch() const override { return true; }
  bool CanSpreadGrass() const final { return true; }
  bool CanSwitchInDirection(PuzzleDir) const final { return true; }
  bool CanBeShuffled() const;
  bool CanAllPopableSwitch() const;
  bool CanAllStatusChangeKey() const;
  bool CanAllStatusSpreadGrass() const;

  NodeType Type;
  NodeValue Value;
  MK_NodeKey* const GeneratedKey;
  /// The key's own list.
  NodeList& SourceNodes;
  const MK_NodeBasicProp* const BasicProp;
  MK_PuzzleBoard* const ParentBoard;

  /// Null before it is placed, and once it is on its way out.
  MK_PuzzleBlockInstance* StayingBlock = nullptr;
  Ref<MK_GamePuzzleNode> SceneNode;
  /// Null until it has a view.
  MK_PuzzleNodeFSM* FSM = nullptr;
  /// The node and its layers, in the order in which they pop.
  MK_IPoppableList PuzzleStatuses;
  /// The last hit that it took.
  MK_PuzzlePoppingMethod* PopMethod = nullptr;
  DropingTarget DropTarget;
  /// Whether it fell out of that teleport exit into where it stands, without having been moved otherwise.
  bool HasComeOutOf(const MK_PuzzleBlockInstance* exit) const {
    return StayingBlock == FellTo && std::ranges::count(ExitsCameOutOf, exit) > 0;
  }
  /// Whether it fell out of any teleport's exit into where it stands, without having been moved otherwise.
  bool HasComeOutOfATeleport() const { return StayingBlock == FellTo && !ExitsCameOutOf.empty(); }
  /// Whether its last fall brought it from that cell to where it stands, without its having been moved since.
  bool HasJustFallenFrom(const MK_PuzzleBlockInstance* cell) const {
    return StayingBlock == FellTo && FellFrom == cell;
  }
  /// Where its last fall ended, and the teleport exits it came out of on the way there since it last stood
  /// elsewhere than where a fall had brought it (swapped or new). A reshuffle hands each node the fall of the
  /// one that stood where it is set down.
  const MK_PuzzleBlockInstance* FellTo = nullptr;
  std::vector<const MK_PuzzleBlockInstance*> ExitsCameOutOf;
  /// The cell that the last step of that fall came from.
  const MK_PuzzleBlockInstance* FellFrom = nullptr;
  bool IsTeleporting = false;
  bool IsPendingPop = false;
  /// While set, only the final pop may hit it.
  bool forceWait = false;

 protected:
  int _HitPoint;

 private:
  bool HasReachedExit(const MK_PuzzleBlockInstance* block) const;
  void CountSubLevelExit();

  bool died_ = false;
  bool checking_exit_ = false;
};

/// A coloured node that matches.
class MK_PuzzleNodeNormal : public MK_PuzzleNodeInstance {
 public:
  using MK_PuzzleNodeInstance::MK_PuzzleNodeInstance;

  bool IsNormalNode() const override { return true; }
  void CheckPop() override;

 private:
  void CheckPopInternal();

  /// A check already waiting looks at the node as it is when it runs, so another adds nothing. Without this,
  /// a match that cannot pop yet (chains hit too soon again) set each of its nodes idle, each of whom checked
  /// the whole match again: checks that multiplied each frame until memory ran out.
  bool _checkPending = false;
};

/// An obstacle without colour, whose rules are all in its basic properties.
class MK_PuzzleNodeBasic : public MK_PuzzleNodeInstance {
 public:
  MK_PuzzleNodeBasic(MK_NodeKey* key, MK_PuzzleBlockInstance* block) : MK_PuzzleNodeInstance(key, block) {
    Value = NodeValue::None;
  }

  bool CanMatch() const override { return false; }
  bool CanChangeKey() const override { return false; }
};

/// A node that only fills its cell.
class MK_PuzzleNodeEmpty : public MK_PuzzleNodeBasic {
 public:
  using MK_PuzzleNodeBasic::MK_PuzzleNodeBasic;
};

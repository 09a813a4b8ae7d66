#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/core/arena.h"
#include "puzzle/match/pop_block_list.h"
#include "puzzle/match/popping_method.h"

enum class MK_PuzzlePopGroupType {
  ClickTorvik,
  PopSelf,
  Item,
  ItemMerge,
  ItemAllColor,
  ItemAllChanger,
  Power,
  FinalPop,
  FakePop,
  Plane,
  WallPaper,
};

/// The unit of every removal: a match, an item going off, a power, a node popping itself.
///
/// A group runs a pipeline of prepare functions, one pop function for each step of its cells, and post
/// functions. Each waits until the one before has called back, so a group may take many frames.
class MK_PuzzlePopGroup {
 public:
  static constexpr int MAX_DAMAGE = 99;
  static constexpr int NORMAL_DAMAGE = 1;
  static constexpr int NO_DAMAGE = 0;

  using Done = std::function<void()>;
  using PreparePopFunc = std::function<void(Done)>;
  using PopOnStepFunc = std::function<void(const MK_PopBlockList&, Done)>;
  using PostPopFunc = std::function<void(Done)>;

  /// How a cell is popped.
  struct Hit {
    /// Releases the node from a lock first.
    bool unlockNode = false;
    /// Plays the node's pop, or its hurt animation. This is also what sets an item off.
    bool popNodeScene = false;
    /// Hits the neighbours even if the node survives or does not usually hit them.
    bool forcePopNeighbour = false;
    /// Comes to every element, whatever covers it.
    bool forceIter = false;
  };

  /// The one way to make a group, since setting it up takes virtual calls. It lives as long as the level.
  template <std::derived_from<MK_PuzzlePopGroup> Group, class... Args>
  static Group* Create(Args&&... args) {
    Group* group = LevelArena::New<Group>(std::forward<Args>(args)...);
    group->Build();
    return group;
  }

  MK_PuzzlePopGroup(const MK_PuzzlePopGroup&) = delete;
  MK_PuzzlePopGroup& operator=(const MK_PuzzlePopGroup&) = delete;
  virtual ~MK_PuzzlePopGroup() = default;

  void Pop();

  virtual MK_PuzzlePopGroupType GroupType() const = 0;
  virtual bool CanPop() { return false; }
  virtual bool IsForcePop() const { return false; }
  /// Its nodes merge into a new item, and play no pop of their own.
  virtual bool IsMergeToItem() const { return false; }
  virtual bool NeedPlayPopAnim() const { return true; }
  /// Gathers the elements that the pop carries to the cells it hits.
  virtual void PutSourceStateInPopMethod();

  /// Groups that act as one effect share an id, so that together they hit each element once.
  int ID() const { return id_; }
  void SetID(int id) { id_ = id; }
  /// Takes a fresh id, and so may hit again what it has hit.
  void UpdateID() { id_ = _groupIDCounter++; }

  /// The node that stood on the trigger cell when the group was made, if any.
  MK_PuzzleNodeInstance* Trigger() const { return mTrigger; }
  MK_PuzzleBlockInstance* TriggerBlock() const { return mTriggerBlock; }
  const MK_PopBlockListInfo& BlockInfo() const { return mInfo; }
  MK_PuzzlePoppingMethod* PopMethod() const { return mPoppingMethod; }
  EliminateType PopType() const { return mPoppingMethod->PoppingType; }

  /// The method of the group that carried this one and set it off.
  void SetTriggerPopingMethod(MK_PuzzlePoppingMethod* method) { mTriggerPopingMethod = method; }
  void CopyPopMethodStatuses(const MK_PuzzlePoppingMethod* popMethod);

  void PopOne(MK_PuzzleBlockInstance* block) { PopOneBlock(block, {.popNodeScene = true}); }
  void PopOneWithNewID(MK_PuzzleBlockInstance* block);

  /// The name under which its timings are looked up. Empty for a group without a pattern.
  std::string CreatePara;

 protected:
  explicit MK_PuzzlePopGroup(MK_PuzzleBlockInstance* triggerBlock);

  virtual MK_PuzzlePoppingMethod* CreatePoppingMethod() = 0;
  /// The second half of construction, once the popping method exists.
  virtual void Setup() {}
  virtual void StartPop() = 0;

  /// A method of this group without colour or type.
  MK_PuzzlePoppingMethod* MakeMethod(EliminateType reason, int damage = NORMAL_DAMAGE);
  /// A method of this group with the colour and type of the trigger node.
  MK_PuzzlePoppingMethod* MakeTriggerMethod(EliminateType reason, int damage = NORMAL_DAMAGE);

  void RegisterPreparePopFunc(PreparePopFunc func) { _prepareFuncList.push_back(std::move(func)); }
  void RegisterPopFunc(PopOnStepFunc func) { _popFunc = std::move(func); }
  void RegisterPostPopFunc(PostPopFunc func) { _postPopFuncList.push_back(std::move(func)); }
  void StartPopProcess();

  /// Pops every cell of one step. Returns those whose node was destroyed.
  BlockList PopBlockList(const MK_PopBlockList& list, Hit hit);
  /// Pops one cell, and its neighbours when its node's pop reaches them.
  PopedResult PopOneBlock(MK_PuzzleBlockInstance* block, Hit hit);
  /// Walks the cell's, the node's and the carried elements in pop priority, under the pop rules.
  PopedResult TorvikPop(MK_PuzzleBlockInstance* block, MK_PuzzleNodeInstance* node, bool popNodeScene,
                        bool forceIter);

  MK_PuzzleNodeInstance* mTrigger;
  MK_PuzzleBlockInstance* mTriggerBlock;
  MK_PopBlockListInfo mInfo;
  MK_PuzzlePoppingMethod* mPoppingMethod = nullptr;
  MK_PuzzlePoppingMethod* mTriggerPopingMethod = nullptr;

 private:
  void Build();
  static void InitTargetState(MK_IPoppableList& targetSet, const MK_PuzzleBlockInstance* block,
                              const MK_PuzzleNodeInstance* node);
  PopedResult HitElement(IPoppable* element, MK_PuzzleBlockInstance* block, MK_PuzzleNodeInstance* node);
  void AddTrimmedPuzzleStatus(const MK_PuzzleBlockInstance* b);
  void PopExtraNode(MK_PuzzleBlockInstance* block);

  static inline ThisRun<int> _groupIDCounter{0};

  int id_ = _groupIDCounter++;
  std::vector<PreparePopFunc> _prepareFuncList;
  PopOnStepFunc _popFunc;
  std::vector<PostPopFunc> _postPopFuncList;
};

/*
 * Takes a node from its binding to a view, through the hits it receives, to its leaving the cell.
 * A hit enters by PopSelf, which lowers the hit points and, once none are left, hands over to the
 * state machine; callbacks from the view then lead through the start and end of the drop-out to
 * Die. The node shares the PuzzleStatuses list with its layers, so many questions about what is
 * allowed are put to both. BindSceneNode must come before Lock, DoIdle and the other calls that
 * use FSM without checking it.
 */
#include "puzzle/core/nodes/node.h"

#include "foundation/events.h"
#include "foundation/time/timers.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/layer.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/match/groups/click_groups.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/match/last_pop_info.h"
#include "puzzle/view/nodes/node_view.h"

namespace {

MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }
MK_PuzzleGameStatistics* Statistics() { return MK_PuzzleGameMain::GameStatistics(); }

bool IsFinalPop(const MK_PuzzlePoppingMethod* method) {
  return method->PoppingGroup && method->PoppingGroup->GroupType() == MK_PuzzlePopGroupType::FinalPop;
}

/// Whether every layer in the list answers true.
bool AllLayers(const MK_IPoppableList& elements,
               bool (MK_PuzzleState::*question)(MK_PuzzlePoppingMethod*) const,
               MK_PuzzlePoppingMethod* method) {
  // The list also holds the node itself, which is not an MK_PuzzleState. The failed cast counts as
  // true, so the answer rests on the layers alone.
  return elements.IsAllElementsSatisfied([&](const IPoppable* element) {
    const auto* layer = dynamic_cast<const MK_PuzzleState*>(element);
    return !layer || (layer->*question)(method);
  });
}

/// The cells that a node would fall to: the straight ways out, else the slanted ones.
BlockList CellsBelow(const MK_PuzzleBlockInstance* block) {
  BlockList high, low;
  for (const MK_DroppingPriority& way : block->DropOutPriority()) {
    MK_PuzzleBlockInstance* below = block->GetCoordNeighbour(way._dir);
    if (below) (way._priority == DropPriorityType::Low ? low : high).push_back(below);
  }
  // With one straight and two Low ways, only the straight neighbour is returned if it exists; the
  // slanted ones count only when there is no straight neighbour at all.
  return high.empty() ? low : high;
}

}  // namespace

// BasicProp is looked up by the member Type, so Type must stay declared before it. SourceNodes
// refers to the key's list, so the key has to outlive the node.
MK_PuzzleNodeInstance::MK_PuzzleNodeInstance(MK_NodeKey* key, MK_PuzzleBlockInstance* block)
    : Type(key->Prop.Type),
      Value(key->Prop.Value),
      GeneratedKey(key),
      SourceNodes(key->SourceNodes),
      BasicProp(MK_NodeFactory::GetNodeBasicProp(Type)),
      ParentBoard(block->ParentBoard),
      _HitPoint(key->Prop.HitPoint) {
  // Joining its own list lets the node veto as well: MK_PuzzleNodeBasic answers false to
  // CanChangeKey, which makes CanAllStatusChangeKey false even without layers.
  PuzzleStatuses.Add(this);
}

void MK_PuzzleNodeInstance::BindSceneNode(MK_GamePuzzleNode* view) {
  SceneNode = view;
  FSM = LevelArena::New<MK_PuzzleNodeFSM>(this);
  ParentBoard->NodeHolder->RegisterNode(this);
}

bool MK_PuzzleNodeInstance::Update() {
  if (FSM) FSM->Update();
  // The flag is only cleared here, never set, so a single busy node is enough to mark the board as
  // not idle.
  if (!IsBlockIdle() || IsTeleporting) Statistics()->AllBlocksIdle = false;
  UpdateExtra();
  return true;
}

void MK_PuzzleNodeInstance::OnStartGame() { FSM->PendingTransitionTo(NodeStateId::PreSetInScene); }
void MK_PuzzleNodeInstance::Lock() { FSM->DoLock(); }
void MK_PuzzleNodeInstance::UnLock() { FSM->DoUnLock(); }
void MK_PuzzleNodeInstance::DoIdle() { FSM->DoIdle(); }

void MK_PuzzleNodeInstance::Disappear() {
  SceneModel()->PreNodeDropOut(this);
  SceneModel()->OnNodeDropOut(this);
  KillNodeStatus(false);
  Die();
}

void MK_PuzzleNodeInstance::GiveWay() {
  KillNodeStatus(false);
  Die();
}

// The type leaves the board's count on the first call only, matching the one AddNodeType in
// CreateNodeInstance. The other steps run again on a second call.
void MK_PuzzleNodeInstance::Die() {
  // A node that is replaced on its way out dies a second time when it gets there.
  if (!std::exchange(died_, true)) ParentBoard->RemoveCurrentNodeType(Type);
  KillNodeStatus(true);
  if (FSM) {
    // Locked leads only to Unlocked: a node kept locked would hold every later turn open.
    FSM->DoUnLock();
    FSM->DoDie();
  }
  QuitBlock();
}

void MK_PuzzleNodeInstance::Destroy(bool) {
  SceneNode = nullptr;
  ParentBoard->NodeHolder->UnRegisterNode(this);
  QuitBlock();
}

void MK_PuzzleNodeInstance::QuitBlock() {
  // The cell may already hold a successor, which must not be turned out by the node it replaced.
  if (StayingBlock && StayingBlock->StayingNode == this) StayingBlock->Leave(this);
}

void MK_PuzzleNodeInstance::KillNodeStatus(bool silencely) {
  for (IPoppable* element : PuzzleStatuses) {
    auto* layer = dynamic_cast<MK_NodePuzzleState*>(element);
    if (!layer || layer->Life <= 0) continue;
    auto* killer =
        MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupNodeStateKiller>(layer, this, StayingBlock, silencely);
    if (killer->CanPop()) killer->Pop();
  }
}

// With 2 hit points, a damage of 1 leaves 1 and returns NotDestroy, while a damage of 2 leaves 0
// and starts the pop. A forced pop skips every check in CanPop, including the one for a cell.
PopedResult MK_PuzzleNodeInstance::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*,
                                           bool forcePop) {
  if (!forcePop && !CanPop(popMethod, false)) return {PopResult::NotPop};
  PopMethod = popMethod;
  if (StayingBlock) StayingBlock->LastPopInfo->RecordPopInfo(popMethod, this);
  DoDamage(popMethod->Damage());
  if (HitPoint() > 0) {
    // A node that survives has to return to Idle, or CanMove would go on refusing it.
    if (!IsInState(NodeStateId::Idle)) FSM->DoIdle();
    return {PopResult::NotDestroy};
  }

  Statistics()->OnNodePoped(this, popMethod);
  FSM->DoPop();
  if (IsItemNode() && MK_PuzzleGameMain::Instance()->State() == GameState::LastBonus) {
    Raise(LastBonusItemPopEvent(Type));
  }
  return {PopResult::Destroy};
}

InfluenceParam MK_PuzzleNodeInstance::Influence(const InfluenceParam& param) {
  if (SceneNode) SceneNode->DoInfluenceAni(param);
  return {.LastResult = InfluenceResult::Swallow};
}

// Relies on the hit points that PopSelf has already lowered: what is left decides between the hurt
// and the pop animation. Only the latter calls back to start the drop-out.
void MK_PuzzleNodeInstance::PopScene(MK_PuzzlePoppingMethod* popMethod) {
  if (!SceneNode) return;
  if (HitPoint() > 0) return SceneNode->DoHurt(popMethod);
  SceneNode->DoPop(popMethod, [this] { OnSceneNodePoped(); });
}

void MK_PuzzleNodeInstance::OnSceneNodePoped() { FSM->DoDropOut(); }

// The final pop passes over the record of the last hit and over forceWait, but the node's pop
// types, its state and its layers can still refuse it.
bool MK_PuzzleNodeInstance::CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const {
  if (!StayingBlock) return false;
  const bool is_final = IsFinalPop(popMethod);
  if (!bSkipInfoCheck && !is_final && !StayingBlock->LastPopInfo->CanPop(popMethod, this)) return false;
  if (popMethod->IsPopingNeighbour && !PoppableByNeighbour(popMethod)) return false;
  return CanPop(popMethod->PoppingType) && CanAllStatesPop(popMethod) && (!forceWait || is_final);
}

// Of the node's states only Unlocked and Idle take a hit, so a node that is locked or still
// falling refuses.
bool MK_PuzzleNodeInstance::CanPop(EliminateType type) const {
  if (!StayingBlock || !Accepts(BasicProp->PopMethod, type)) return false;
  return IsInState(NodeStateId::Unlocked) || IsInState(NodeStateId::Idle);
}

// Colour matters only when both sides have one: a colourless node or a colourless hit matches
// anything, while two different colours do not.
bool MK_PuzzleNodeInstance::PoppableByNeighbour(MK_PuzzlePoppingMethod* popMethod) const {
  if (!Accepts(BasicProp->PopMethodTypeByNeighBour, popMethod->PoppingType)) return false;
  return Value == NodeValue::None || popMethod->Value == NodeValue::None || Value == popMethod->Value;
}

bool MK_PuzzleNodeInstance::CanAllStatesPop(MK_PuzzlePoppingMethod* popMethod) const {
  return AllLayers(PuzzleStatuses, &MK_PuzzleState::CanPop, popMethod);
}

bool MK_PuzzleNodeInstance::CanAllStatesPopNeighbour(MK_PuzzlePoppingMethod* popMethod) const {
  return AllLayers(PuzzleStatuses, &MK_PuzzleState::CanPopNeighbour, popMethod);
}

void MK_PuzzleNodeInstance::DoDropOutStart(bool immediately) {
  SceneModel()->PreNodeDropOut(this);
  Statistics()->OnNodeStartDropOut(this);
  if (immediately || !SceneNode) return OnDropOutStartFinish();
  SceneNode->OnDropOutStart([this] { OnDropOutStartFinish(); });
}

void MK_PuzzleNodeInstance::OnDropOutStartFinish() {
  // QuitBlock reads StayingBlock, so the pointer is cleared after it. From here on CanPop refuses
  // and Coord gives the default value.
  QuitBlock();
  StayingBlock = nullptr;
}

void MK_PuzzleNodeInstance::DoDropOutDone(bool immediately) {
  if (immediately || !SceneNode) return OnDropOutDoneFinish();
  SceneNode->OnDropOutDone([this] { OnDropOutDoneFinish(); });
}

void MK_PuzzleNodeInstance::OnDropOutDoneFinish() {
  // The goal and the statistics are told before Die, which takes the type off the board's count.
  SceneModel()->OnNodeDropOut(this);
  Statistics()->OnNodeDropOutDone(this);
  Die();
}

// Counts this node first and then asks the collectables above it, because they look at whether the
// one below has been counted. In a column of two over an inactive cell, the lower one counts by
// its exit and the upper one by the lower, so the target changes by -1 twice.
void MK_PuzzleNodeInstance::CheckDropOutFromSubLevel(MK_PuzzleBlockInstance* fromBlock) {
  // Two cells may pull from each other, which would bring the check back here.
  if (!fromBlock || checking_exit_) return;

  if (Type == NodeType::DropCollect && ParentBoard->CanSubLevelAddDropOut(this)) {
    const auto& ways = fromBlock->DropOutPriority();
    // A way of Highest priority is taken as the only exit that matters here: the node counts if it
    // leads to an inactive cell, and either way the cells above are not asked.
    const auto teleport = std::ranges::find(ways, DropPriorityType::Highest, &MK_DroppingPriority::_priority);
    if (fromBlock->IsActiveSceneBlock() && teleport != ways.end()) {
      const MK_PuzzleBlockInstance* beyond = fromBlock->GetDropLogicNeighbour(teleport->_dir);
      if (beyond && !beyond->IsActiveSceneBlock()) CountSubLevelExit();
      return;
    }
    if (HasReachedExit(fromBlock)) CountSubLevelExit();
  }

  checking_exit_ = true;
  for (const MK_DroppingPriority& way : fromBlock->DropInPriority()) {
    // Only cells joined directly are asked; a node waiting behind a teleport is passed over.
    if (MK_PuzzleDirUtility::IsTeleport(way._dir)) continue;
    MK_PuzzleBlockInstance* above = fromBlock->GetCoordNeighbour(way._dir);
    MK_PuzzleNodeInstance* waiting = above ? above->StayingNode : nullptr;
    if (waiting && waiting->Type == NodeType::DropCollect) waiting->CheckDropOutFromSubLevel(above);
  }
  checking_exit_ = false;
}

// A cell with no neighbour to fall to is no exit. Otherwise the first cell below must be inactive,
// or all cells below must be empty or hold collectables that are already counted.
bool MK_PuzzleNodeInstance::HasReachedExit(const MK_PuzzleBlockInstance* block) const {
  if (!block->IsActiveSceneBlock()) return true;
  const BlockList below = CellsBelow(block);
  return !below.empty() && (!below.front()->IsActiveSceneBlock() || CheckAllCompleteDropCollect(below));
}

bool MK_PuzzleNodeInstance::CheckAllCompleteDropCollect(const BlockList& blocks) const {
  return std::ranges::all_of(blocks, [this](const MK_PuzzleBlockInstance* block) {
    const MK_PuzzleNodeInstance* node = block->StayingNode;
    return !node || (node->Type == NodeType::DropCollect && !ParentBoard->CanSubLevelAddDropOut(node));
  });
}

void MK_PuzzleNodeInstance::CheckDropCollectInfluenceDropOut() {
  if (Type == NodeType::DropCollect && ParentBoard->CanSubLevelAddDropOut(this)) CountSubLevelExit();
}

void MK_PuzzleNodeInstance::CountSubLevelExit() {
  ParentBoard->SublevelAddDropOut(this);
  SceneModel()->NotifyTargetAdded(MK_GameTargetType::DropOut, -1);
}

void MK_PuzzleNodeInstance::DoDoubleClick(std::function<void()> finishAction) {
  if (finishAction) finishAction();
}

FastVector2Int MK_PuzzleNodeInstance::Coord() const {
  return StayingBlock ? StayingBlock->Coord : FastVector2Int();
}
bool MK_PuzzleNodeInstance::HasLayer(PopableElementType type) const { return PuzzleStatuses.Contains(type); }

bool MK_PuzzleNodeInstance::IsBlockIdle() const {
  // A node dropping out counts as idle, so its exit does not hold up the board, but one with a
  // fall target does not, even while its state is still Idle.
  return (IsInState(NodeStateId::Idle) || IsInState(NodeStateId::DroppingOut)) && !DropTarget.targetBlock;
}

bool MK_PuzzleNodeInstance::CanLock() const {
  return IsInState(NodeStateId::Idle) || IsInState(NodeStateId::Dropping) || IsInState(NodeStateId::Unlocked);
}

bool MK_PuzzleNodeInstance::CanLockInPop() const {
  // Unlike CanLock this leaves out Unlocked, so a node just released for a pop is not locked again
  // by another.
  return IsInState(NodeStateId::Idle) || IsInState(NodeStateId::Dropping);
}
bool MK_PuzzleNodeInstance::CanMove() const {
  return BasicProp->CanMove && IsInState(NodeStateId::Idle) && CanAllPopableSwitch();
}

bool MK_PuzzleNodeInstance::CanDrop() const {
  // Either of these two layers pins the node, whatever its basic properties say.
  if (!BasicProp->CanDrop || HasLayer(PopableElementType::PaintDrop) ||
      HasLayer(PopableElementType::RazidazeBoxDrop))
    return false;
  return IsInState(NodeStateId::Idle) || IsInState(NodeStateId::Dropping) || IsInState(NodeStateId::Init);
}

bool MK_PuzzleNodeInstance::CanBeShuffled() const {
  return BasicProp->CanShuffle && StayingBlock && StayingBlock->CanAllStatuesSwitch() &&
         StayingBlock->CanShuffleBlock && CanAllPopableSwitch();
}

bool MK_PuzzleNodeInstance::CanAllPopableSwitch() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanSwitch);
}
bool MK_PuzzleNodeInstance::CanAllStatusChangeKey() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanChangeKey);
}
bool MK_PuzzleNodeInstance::CanAllStatusSpreadGrass() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanSpreadGrass);
}

// After the frame's other nodes have come to rest too, so that the match is found whole.
void MK_PuzzleNodeNormal::CheckPop() {
  if (std::exchange(_checkPending, true)) return;
  StageLogicTimer::Instance()->StartTimer(this, 0, [this] {
    // Cleared before the check, because the check may call CheckPop to try again. Were the flag
    // still set, that retry would be dropped.
    _checkPending = false;
    CheckPopInternal();
  });
}

void MK_PuzzleNodeNormal::CheckPopInternal() {
  // The node may have been moved, hit or taken off its cell while the timer waited, so everything
  // is asked anew.
  if (!IsInState(NodeStateId::Idle) || !IsNormalNode() || !StayingBlock ||
      !StayingBlock->IsActiveSceneBlock())
    return;
  auto* group = MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupAutoCheck>(this);
  if (!group->CanPop()) {
    // The qualified name keeps the retry in this class even if a derived kind overrides CheckPop.
    if (group->CanPopLater()) MK_PuzzleNodeNormal::CheckPop();
    return;
  }
  group->Pop();
  using Click = MK_PuzzleSceneInstance::PlayerClickType;
  // A click type already set is kept; only a match that no click led to is marked AutoFall.
  if (SceneModel()->PlayerClicked == Click::None) SceneModel()->PlayerClicked = Click::AutoFall;
  SceneModel()->ResetIndicates();
}

/*
 * Runs a pop from its queue of prepare, step and post functions down to the single element that is
 * hit. A cell goes through PopOneBlock, which may pass the hit on to neighbours, and TorvikPop,
 * which merges the cell's elements with the carried ones and asks the pop rules which are reached.
 * One popping method serves all cells of a group, so its results are reset for each cell and its
 * neighbour fields are put back after use. Build has to run before any pop, because it creates
 * that method.
 */
#include "puzzle/match/pop_group.h"

#include "foundation/events.h"
#include "foundation/time/action_sequence.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/layer.h"
#include "puzzle/match/pop_rules.h"
#include "tutorial/tutorial_events.h"

MK_PuzzlePopGroup::MK_PuzzlePopGroup(MK_PuzzleBlockInstance* triggerBlock)
    : mTrigger(triggerBlock ? triggerBlock->StayingNode : nullptr), mTriggerBlock(triggerBlock) {}

void MK_PuzzlePopGroup::Build() {
  mPoppingMethod = CreatePoppingMethod();
  Setup();
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroup::MakeMethod(EliminateType reason, int damage) {
  auto* method = LevelArena::New<MK_PuzzlePoppingMethod>(damage, NodeValue::None, NodeType::None, reason);
  method->PoppingGroup = this;
  return method;
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroup::MakeTriggerMethod(EliminateType reason, int damage) {
  MK_PuzzlePoppingMethod* method = MakeMethod(reason, damage);
  // Without a trigger node, the method keeps the None colour and type that MakeMethod gave it.
  if (mTrigger) {
    method->Value = mTrigger->Value;
    method->Type = mTrigger->Type;
  }
  return method;
}

void MK_PuzzlePopGroup::Pop() {
  StartPop();
  // The sequence may still be waiting for callbacks when StartPop returns, so the event does not
  // mean that the pop has finished.
  Raise(GameTutorialPopEvent());
}

void MK_PuzzlePopGroup::StartPopProcess() {
  auto* sequence = LevelArena::New<ActionSequence>();
  for (const PreparePopFunc& prepare : _prepareFuncList) sequence->AddAction(prepare);
  // By index, since a prepare function may still change a step's cells.
  for (size_t step = 0; step < mInfo.GetPopBlockListItor().size(); ++step) {
    // The number of steps is read while the sequence is built, so a step appended by a later
    // action gets no pop call. Where there are steps, a pop function must be registered, as
    // calling an empty one throws.
    sequence->AddAction(
        [this, step](Done done) { _popFunc(mInfo.GetPopBlockListItor()[step], std::move(done)); });
  }
  for (const PostPopFunc& post : _postPopFuncList) sequence->AddAction(post);
  sequence->Start();
}

void MK_PuzzlePopGroup::CopyPopMethodStatuses(const MK_PuzzlePoppingMethod* popMethod) {
  mPoppingMethod->AddStatuses(popMethod->PuzzleStatuses());
}

// TorvikPop calls this for every cell it hits, so the carried elements are gathered from what the
// cells hold at that moment.
void MK_PuzzlePopGroup::PutSourceStateInPopMethod() {
  if (mTrigger) mPoppingMethod->AddStatuses(mTrigger->PuzzleStatuses);
  if (mTriggerBlock) AddTrimmedPuzzleStatus(mTriggerBlock);
  for (const MK_PopBlockList& step : mInfo.GetPopBlockListItor()) {
    for (const MK_PuzzleBlockInstance* cell : step.DirectPopList) AddTrimmedPuzzleStatus(cell);
  }
}

/// Grass spreads only from a cell whose node and layers all allow it.
void MK_PuzzlePopGroup::AddTrimmedPuzzleStatus(const MK_PuzzleBlockInstance* b) {
  const IPoppable* grass = b->PuzzleStatuses.Find(PopableElementType::Grass);
  const MK_PuzzleNodeInstance* node = b->StayingNode;
  // A cell without a node hands over its whole list, grass included.
  if (!grass || !node || (b->CanAllStatusSpreadGrass() && node->CanAllStatusSpreadGrass())) {
    mPoppingMethod->AddStatuses(b->PuzzleStatuses);
    return;
  }
  // Works on a copy, so the grass is left out of the pop but stays on the cell.
  MK_IPoppableList trimmed = b->PuzzleStatuses;
  trimmed.Remove(grass);
  mPoppingMethod->AddStatuses(trimmed);
}

void MK_PuzzlePopGroup::PopOneWithNewID(MK_PuzzleBlockInstance* block) {
  UpdateID();
  PopOne(block);
}

BlockList MK_PuzzlePopGroup::PopBlockList(const MK_PopBlockList& list, Hit hit) {
  if (hit.unlockNode) {
    // Until its turn comes, nothing that an earlier cell sets off may move or take a node.
    for (const MK_PuzzleBlockInstance* cell : list.DirectPopList) {
      if (cell->StayingNode && cell->StayingNode->IsInState(NodeStateId::Idle)) cell->StayingNode->Lock();
    }
  }
  BlockList destroyed;
  for (MK_PuzzleBlockInstance* cell : list.DirectPopList) {
    if (PopOneBlock(cell, hit).popResult == PopResult::Destroy) destroyed.push_back(cell);
  }
  return destroyed;
}

PopedResult MK_PuzzlePopGroup::PopOneBlock(MK_PuzzleBlockInstance* block, Hit hit) {
  MK_PuzzleNodeInstance* node = block->StayingNode;
  // Decided before the hit, which may change the cell or its node.
  const bool reaches_neighbours = node && block->IsActiveSceneBlock() && node->CanPopNeighbour();
  if (hit.unlockNode && node && node->IsFSMLocked()) node->UnLock();

  const PopedResult result = TorvikPop(block, node, hit.popNodeScene, hit.forceIter);
  if (hit.forcePopNeighbour || (reaches_neighbours && result.popResult == PopResult::Destroy)) {
    PopExtraNode(block);
  } else if (result.popResult == PopResult::NotAppear && node && node->IsInState(NodeStateId::Unlocked)) {
    node->DoIdle();
  }
  return result;
}

void MK_PuzzlePopGroup::PopExtraNode(MK_PuzzleBlockInstance* block) {
  mPoppingMethod->TriggerBlock = block;
  mPoppingMethod->IsPopingNeighbour = true;
  for (MK_PuzzleBlockInstance* neighbour : block->GetActiveNeighbours(true)) {
    // Calls TorvikPop and not PopOneBlock, so a neighbour that is destroyed does not hit its own
    // neighbours in turn.
    if (mInfo.IsExtraBlock(neighbour)) TorvikPop(neighbour, neighbour->StayingNode, true, false);
  }
  mPoppingMethod->TriggerBlock = mTriggerBlock;
  mPoppingMethod->IsPopingNeighbour = false;
}

void MK_PuzzlePopGroup::InitTargetState(MK_IPoppableList& targetSet, const MK_PuzzleBlockInstance* block,
                                        const MK_PuzzleNodeInstance* node) {
  // AddRange keeps what is already there, so where node and cell both have an element for one
  // slot, the node's is the one that gets hit.
  if (node) targetSet.AddRange(node->PuzzleStatuses);
  if (block) targetSet.AddRange(block->PuzzleStatuses);
}

PopedResult MK_PuzzlePopGroup::TorvikPop(MK_PuzzleBlockInstance* block, MK_PuzzleNodeInstance* node,
                                         bool popNodeScene, bool forceIter) {
  MK_IPoppableList targets;
  InitTargetState(targets, block, node);
  PutSourceStateInPopMethod();
  mPoppingMethod->ResetPopResult();
  const auto reaches = [&](const IPoppable* element) {
    return forceIter || MK_PopingHelper::CanPopWithPopMethod(mPoppingMethod, element->PopableType());
  };

  PopedResult cell_result;
  auto carried = mPoppingMethod->PuzzleStatuses().begin();
  auto target = targets.begin();
  // Merges two lists sorted by slot until both iterators yield null. With grass carried to a cell
  // that has a jelly and a node, the order is jelly, node, grass. On equal slots the cell's own
  // element goes first.
  while (*carried || *target) {
    if (!*target || (*carried && PoppableComparer::Compare(*carried, *target) < 0)) {
      // Carried elements obey the same rules: a jelly that survives the hit shields grass, so
      // grass does not spread into that cell.
      if (reaches(*carried)) (*carried)->PopTarget(mPoppingMethod, block);
      ++carried;
      continue;
    }
    const PopableElementType kind = (*target)->PopableType();
    const PopedResult result =
        reaches(*target) ? HitElement(*target, block, node) : PopedResult{PopResult::NotPop};
    if (MK_PopingHelper::IsNodeKind(kind)) cell_result.popResult = result.popResult;
    cell_result.Obstruct |= result.Obstruct;
    // The result must be recorded before the next element is looked at, because the rules for
    // later kinds depend on it.
    mPoppingMethod->HadPop(kind, result.popResult);
    ++target;
  }

  if (!node || cell_result.popResult == PopResult::NotAppear) return cell_result;
  if (cell_result.popResult != PopResult::NotPop) {
    if (popNodeScene) node->PopScene(mPoppingMethod);
  } else if (node->IsInState(NodeStateId::Unlocked) || node->IsInState(NodeStateId::PreSetInScene)) {
    node->DoIdle();
  }
  return cell_result;
}

PopedResult MK_PuzzlePopGroup::HitElement(IPoppable* element, MK_PuzzleBlockInstance* block,
                                          MK_PuzzleNodeInstance* node) {
  const PopedResult result = element->PopSelf(mPoppingMethod, mTrigger, false);
  const PopableElementType kind = element->PopableType();
  // Destroyed node kinds stay in their lists here; only other kinds that can take part in a pop
  // are taken out. The walk in TorvikPop has its own list of targets, so removing an element does
  // not disturb it.
  const bool leaves = result.popResult == PopResult::Destroy && !MK_PopingHelper::IsNodeKind(kind) &&
                      PopableElementHelper::CanInvolveInPop(kind);
  if (!leaves) return result;

  if (node) node->PuzzleStatuses.Remove(element);
  if (!block) return result;
  block->PuzzleStatuses.Remove(element);
  if (auto* layer = dynamic_cast<MK_PuzzleState*>(element)) layer->OnKill();
  return result;
}

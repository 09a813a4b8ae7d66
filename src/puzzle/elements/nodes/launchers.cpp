/*
 * Nodes that wear down under hits and then throw drops onto other pieces. PopSelf first turns away
 * hits that do not count, then takes damage and looks for targets. The launcher, the mystery box
 * and the jupiter throw all their drops or none: short of targets, they keep their state and start
 * an IdleRetry wait, which later hits them again through the same PopSelf. Jupiters also share a
 * count of throws in the move's statistics, which holds them back until the next move.
 */
#include "puzzle/elements/nodes/launchers.h"

#include "engine/base/random.h"
#include "foundation/game_debug.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/match/last_pop_info.h"
#include "puzzle/match/popping_method.h"
#include "puzzle/view/nodes/node_view.h"
#include "puzzle/view/switch_configuration.h"

namespace {

using Layer = PopableElementType;

// Hit points restored after a throw. At a damage of 1 a launcher throws again on the third hit,
// and the second kind on every hit.
constexpr int kLauncherReload = 3;
constexpr int kLauncher2Reload = 1;
/// Seconds that a mystery box takes to open.
constexpr float kBoxDropDelay = 0.2f;

/// Throws of the board's jupiters in one move, past which they wait for the next. A jupiter among its own
/// colour turns the few nodes of another into its own, they match beside it and beside the others, which
/// throw in their turn: one move went on for half a minute and more, with the board never at rest for the
/// player.
constexpr int kMostJupiterThrowsAMove = 3;

MK_PuzzleGameStatistics::PuzzleInfo& ThisMove() {
  return MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo;
}

/// Moves that have played out so far.
int MovesPlayedOut() { return ThisMove().CheckTurnCount; }

}  // namespace

void ReloadingNode::PopScene(MK_PuzzlePoppingMethod* popMethod) {
  if (SceneNode) SceneNode->DoHurt(popMethod);
}

bool ReloadingNode::WearDown(MK_PuzzlePoppingMethod* popMethod) {
  // A node at 0 was worn down earlier but has not thrown yet. The hit costs nothing and goes
  // straight on to the throw.
  if (HitPoint() <= 0) return true;
  StayingBlock->LastPopInfo->RecordPopInfo(popMethod, this);
  DoDamage(popMethod->Damage());
  // The hit that takes the last point shows nothing here; the caller plays it once the throw
  // succeeds.
  if (HitPoint() > 0) PopScene(popMethod);
  return HitPoint() <= 0;
}

MK_PuzzleNodeLauncher::MK_PuzzleNodeLauncher(MK_NodeKey* key, MK_PuzzleBlockInstance* block)
    : ReloadingNode(key, block),
      _launchCount(MK_PuzzleGameMain::Instance()->Level->Data->LaunchWaterDropCount) {}

PopedResult MK_PuzzleNodeLauncher::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*,
                                           bool forcePop) {
  if (!forcePop && !CanPop(popMethod, false)) {
    // A retry has already cleared its own wait, so when it is refused a new one must start or the
    // node would never try again. Other refused hits leave a running wait alone.
    if (IsRetry(popMethod, this)) StartWaitingCoroutine(this);
    return {PopResult::NotPop};
  }
  StopWaitingCoroutine();
  if (!WearDown(popMethod)) return {PopResult::NotDestroy};

  const NodeList targets = FindTargets();
  // All or nothing: with 3 drops to throw and 2 targets found, the hit points stay at 0 and the
  // node waits.
  if (std::ssize(targets) == _launchCount) {
    SetHitPoint(kLauncherReload);
    // Hands over the very targets that were just counted, so the drops need no second search.
    ParentBoard->GenerateNodePuzzleState(Layer::WaterDrop, _launchCount, SceneNode, {}, &targets);
    PopScene(popMethod);
  } else {
    StartWaitingCoroutine(this);
  }
  return {PopResult::NotDestroy};
}

NodeList MK_PuzzleNodeLauncher::FindTargets() const {
  return ParentBoard->FindNewNodePuzzleStateTargets(Layer::WaterDrop, _launchCount, SceneNode,
                                                    {Layer::FoodBag});
}

PopedResult MK_PuzzleNodeLauncher2::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*,
                                            bool forcePop) {
  if (!forcePop && !CanPop(popMethod, false)) return {PopResult::NotPop};
  if (!WearDown(popMethod)) return {PopResult::NotDestroy};
  // Reloads before looking for targets, so this launcher never sits at 0 waiting for room as the
  // other one does.
  SetHitPoint(kLauncher2Reload);
  const BlockList targets = GetTargets();
  if (targets.empty()) {
    // The region wants no more: it only shakes, and keeps its drop.
    if (SceneNode) SceneNode->DoInfluenceAni({.InfluType = InfluenceType::Click});
    return {PopResult::NotDestroy};
  }
  ParentBoard->GenerateBlockPuzzleState(_waterDropConfig, SceneNode, targets);
  PopScene(popMethod);
  return {PopResult::NotDestroy};
}

BlockList MK_PuzzleNodeLauncher2::GetTargets() const {
  using namespace MK_BlockListHelper;
  // The list is empty both when the region wants no more and when no cell is open, and the caller
  // treats the two alike.
  if (!ParentBoard->CanGenerateTarget(MK_GameTargetType::WaterDrop2)) return {};
  const BlockList open =
      GetBlocks(ParentBoard->Blocks(), {FilterActiveSceneBlock, FilterIdleNodeBlock, FilterBareBlock,
                                        FilterMovableNodeBlock, FilterNoWaterDropBlock});
  if (open.empty()) return {};
  return {open[Random::Shared().Range(0, static_cast<int>(open.size()))]};
}

PopedResult MK_PuzzleNodePaint::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                                        bool forcePop) {
  // The hit that gives a colour costs no hit points, and is reported as NotPop even when forced.
  if (Value == NodeValue::None) {
    if (forcePop || CanPop(popMethod, false)) TakeColour(popMethod);
    return {PopResult::NotPop};
  }
  const PopedResult result = MK_PuzzleNodeInstance::PopSelf(popMethod, source, forcePop);
  if (result.popResult == PopResult::Destroy) {
    ParentBoard->GenerateNodePuzzleState(Layer::PaintDrop, _launchCount, SceneNode,
                                         {Layer::FoodBag, Layer::RazidazeBoxDrop});
  }
  return result;
}

void MK_PuzzleNodePaint::TakeColour(MK_PuzzlePoppingMethod* popMethod) {
  PopMethod = popMethod;
  StayingBlock->LastPopInfo->RecordPopInfo(popMethod, this);
  Value = popMethod->Value;
  // The colour comes from the hit, else from a draw on the board's list, else it is Red. It must
  // not stay None, or the next hit would colour the paint again instead of damaging it.
  if (Value == NodeValue::None) {
    if (const auto* drawn = MK_NodeFactory::GetRandomProp(ParentBoard->InitProp.List))
      Value = drawn->Prop.Value;
  }
  if (Value == NodeValue::None) {
    GameDebug::Log("Something is wrong, fail to find the corrent color");
    Value = NodeValue::Red;
  }
  // The hurt shows the colour, whatever the hit points: the pop that a paint of 0 hit points played here sent
  // it on its way out of the board, though it was not popping.
  if (SceneNode)
    SceneNode->DoHurt(LevelArena::New<MK_PuzzlePoppingMethod>(0, Value, NodeType::None, EliminateType::None));
}

PopedResult MK_PuzzleNodeRazidazeBox::PopSelf(MK_PuzzlePoppingMethod* popMethod,
                                              MK_PuzzleNodeInstance* source, bool forcePop) {
  const bool is_final = popMethod->PoppingType == EliminateType::FinalPop;
  // Comes before the forcePop check, so even a forced hit leaves a jupiter alone during the final
  // pop.
  if (IsHard() && (is_final || ParentBoard->IsInFinalPop())) return {PopResult::NotPop};
  if (!forcePop && !CanPop(popMethod, false)) {
    if (IsRetry(popMethod, this)) StartWaitingCoroutine(this);
    return {PopResult::NotPop};
  }
  // Hits above the last point need no targets. The final pop also takes this way, so a box goes
  // then without throwing.
  if (HitPoint() > 1 || is_final) return MK_PuzzleNodeInstance::PopSelf(popMethod, source, forcePop);
  return TryToOpen(popMethod, forcePop);
}

int MK_PuzzleNodeRazidazeBox::DropCount() const {
  return static_cast<int>(StayingBlock->NodeGenerator->DropConfig()->DropList.size());
}

bool MK_PuzzleNodeRazidazeBox::MayThrow() const {
  // A jupiter may throw while the count is 0, 1 or 2; at 3 it waits. A plain box has no such
  // limit.
  return !IsHard() || ThisMove().JupiterThrowsThisTurn < kMostJupiterThrowsAMove;
}

bool MK_PuzzleNodeRazidazeBox::HasRoom() {
  // Governs only the wait. A jupiter that threw on a retry after 7 moves keeps waiting until the
  // count is 8, yet a hit from elsewhere can still make it throw, as TryToOpen asks only MayThrow.
  if (_thrownOnceIdle == MovesPlayedOut() || !MayThrow()) return false;
  return std::ssize(FindTargets()) == DropCount();
}

NodeList MK_PuzzleNodeRazidazeBox::FindTargets() const {
  return ParentBoard->FindNewNodePuzzleStateTargets(Layer::RazidazeBoxDrop, DropCount(), SceneNode,
                                                    {Layer::FoodBag, Layer::PaintDrop});
}

PopedResult MK_PuzzleNodeRazidazeBox::TryToOpen(MK_PuzzlePoppingMethod* popMethod, bool forcePop) {
  StopWaitingCoroutine();
  const int count = DropCount();
  const NodeList targets = FindTargets();
  // Checked before the base pop, so a box that cannot throw keeps its last hit point and tries
  // again from the wait.
  if (std::ssize(targets) != count || !MayThrow()) {
    StartWaitingCoroutine(this);
    return {PopResult::NotPop};
  }

  // Only a throw from its own retry is noted; one set off by another hit leaves the next retry
  // free.
  if (IsHard() && IsRetry(popMethod, this)) _thrownOnceIdle = MovesPlayedOut();
  if (IsHard()) ++ThisMove().JupiterThrowsThisTurn;
  // Takes the last hit point. For a box this result is the answer, while a jupiter drops it and
  // refills below.
  const PopedResult result = MK_PuzzleNodeInstance::PopSelf(popMethod, nullptr, forcePop);
  const MK_SwitchConfiguration& tuning = *MK_SwitchConfiguration::Instance();
  // The targets found above are passed on, so the number of drops matches the number of places.
  // Only a jupiter leaves a gap between drops.
  ParentBoard->GenerateNodePuzzleState(Layer::RazidazeBoxDrop, count, SceneNode, {}, &targets,
                                       IsHard() ? tuning.JupiterPopDelay : kBoxDropDelay,
                                       IsHard() ? tuning.JupiterPopGap : 0);
  if (!IsHard()) return result;
  // The jupiter stays in its cell: its points return to _baseHp, it goes back to idle, and NotPop
  // replaces what the base pop reported.
  SetHitPoint(_baseHp);
  PopScene(popMethod);
  DoIdle();
  return {PopResult::NotPop};
}

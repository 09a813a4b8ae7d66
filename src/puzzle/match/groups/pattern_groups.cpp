/*
 * Pops the cells of a pattern over time. The constructor works out the steps and the cells to
 * lock; StartPop locks those cells and runs ExecutePop, which waits, pops a step, waits again, and
 * at the end unlocks what it did not reach. A hit cell leaves lockedBlocks and gets its own unlock
 * timer, so the list holds what the end of the run must still release. A line overrides the hooks
 * of that routine to move a missile along with the pops and to shorten the wait after each step.
 */
#include "puzzle/match/groups/pattern_groups.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/strings.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/directions.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/match/pop_rules.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/effects/line_missile.h"
#include "puzzle/view/tiles/pan_block.h"

namespace {

bool FliesToTarget(const MK_PuzzleNodeInstance* node) {
  Vec3 target;
  return MK_GameMain::Instance()->GetTargetPosition(node, target);
}

const MK_PuzzlePopGroup* LastHitBy(const MK_PuzzleNodeInstance* node) {
  return node->PopMethod ? node->PopMethod->PoppingGroup : nullptr;
}

}  // namespace

MK_PuzzlePopGroupPattern::MK_PuzzlePopGroupPattern(std::string paraName, EliminateType eliType,
                                                   MK_PuzzleBlockInstance* triggerBlock, Pattern pat,
                                                   Table offset, Table range)
    : MK_PuzzlePopGroup(triggerBlock), pattern(pat), patOffset(offset), patRange(range) {
  CreatePara = std::move(paraName);
  BlastEffect.Init(CreatePara, pattern, eliType);
  // GetPopListInfo also fills lockedBlocks, so the cells to lock are fixed here, before the pop
  // starts.
  mInfo = GetPopListInfo();

  const auto timings = MK_EliminateConfiguration::Instance()->GetEliminateProperty(CreatePara);
  mStepDelay = timings.delayByBlock;
  delayBeforePop = timings.delayBeforeEli;
  delayBeforeUnlock = timings.unlockDelay;
}

MK_PopBlockListInfo MK_PuzzlePopGroupPattern::GetPopListInfo() {
  MK_PuzzlePatternGroup cells(mTriggerBlock, pattern, patOffset, patRange, NodeValue::None, true);
  lockedBlocks = std::move(cells.BlockList);
  return std::move(cells.BlockInfo);
}

// The pattern is read back from the method later: a plane chooses the sound and glow of its cargo
// by this Pat.
void MK_PuzzlePopGroupPattern::Setup() {
  mPoppingMethod->TriggerBlock = mTriggerBlock;
  mPoppingMethod->Pat = pattern;
}

void MK_PuzzlePopGroupPattern::PutSourceStateInPopMethod() {
  if (mTrigger) mPoppingMethod->AddStatuses(mTrigger->PuzzleStatuses);
  for (IPoppable* element : mTriggerBlock->PuzzleStatuses) {
    // A status on the trigger cell joins this pop only if the method that set the group off may
    // pop its type. Without such a method, all of them join.
    if (mTriggerPopingMethod && !MK_PopingHelper::PopRuleOne(mTriggerPopingMethod, element->PopableType()))
      continue;
    mPoppingMethod->AddStatus(element);
  }
}

// Counts in rings, so a diagonal step costs one; a pull blast counts dx + dy. With a first wait of
// 0.2, a step of 0.1 and a cell 2 across and 1 down, the result is 0.4, or 0.5 for a pull blast. A
// line shortens mStepDelay as it runs, so the answer for a cell changes once it has started.
float MK_PuzzlePopGroupPattern::GetDelayTime(const MK_PuzzleBlockInstance* block) const {
  const int dx = std::abs(block->Coord.x - mTriggerBlock->Coord.x);
  const int dy = std::abs(block->Coord.y - mTriggerBlock->Coord.y);
  return delayBeforePop +
         mStepDelay * static_cast<float>(BlastEffect.IsPullBlast() ? dx + dy : std::max(dx, dy));
}

void MK_PuzzlePopGroupPattern::StartPop() {
  PreparePop();
  StartPuzzleRoutine(ExecutePop());
}

void MK_PuzzlePopGroupPattern::PreparePop() { PopBlockListHelper::SetLock(lockedBlocks, true); }

Routine MK_PuzzlePopGroupPattern::ExecutePop() {
  co_await Seconds(delayBeforePop);
  for (const MK_PopBlockList& step : mInfo.GetPopBlockListItor()) {
    if (!PopOneStep(step).goesOn) break;
    co_await Seconds(mStepDelay);
  }
  // Runs after an obstruction too, so the cells beyond it are unlocked.
  OnPopFinish();
}

void MK_PuzzlePopGroupPattern::OnPopFinish() { PopBlockListHelper::SetLock(lockedBlocks, false); }

MK_PuzzlePopGroupPattern::StepResult MK_PuzzlePopGroupPattern::PopOneStep(const MK_PopBlockList& list) {
  StepResult result;
  for (MK_PuzzleBlockInstance* cell : list.DirectPopList) {
    result.lastBlock = cell;
    // A cell that is no longer current is skipped but stays in lockedBlocks, so OnPopFinish still
    // unlocks it.
    if (!cell->IsCurrentBlock()) continue;
    // SinglePop unlocks this cell on its own timer. Left in the list, it would also be unlocked
    // when the run ends.
    std::erase(lockedBlocks, cell);
    if (PopFirstNode(cell) && CanBeObstruct(pattern)) return {.goesOn = false, .lastBlock = cell};
  }
  return result;
}

bool MK_PuzzlePopGroupPattern::PopFirstNode(MK_PuzzleBlockInstance* block) {
  for (MK_PuzzleBlockInstance* neighbour : block->GetActiveNeighbours(false)) {
    if (mInfo.IsExtraBlock(neighbour))
      SinglePopExtra(neighbour, BlastEffect.GetBlastType(block, BlastType::Slight));
  }
  return SinglePop(block, BlastEffect.GetBlastType(block, BlastType::Normal));
}

void MK_PuzzlePopGroupPattern::SinglePopExtra(MK_PuzzleBlockInstance* block, BlastType blastType) {
  if (!ShouldPlayBlastAnimation(block->StayingNode, false)) return;
  // The lower of two ratings wins: the slight push passed on by the hit cell, or the one for this
  // cell's own position.
  const BlastType push = std::min(blastType, BlastEffect.GetBlastType(block, BlastType::Normal));
  if (push != BlastType::None) BlastEffect.DoBlast(block, mTriggerBlock, false, push, nullptr);
}

bool MK_PuzzlePopGroupPattern::SinglePop(MK_PuzzleBlockInstance* block, BlastType blastType) {
  // The wait before the first step has already passed, so it is taken off. With an unlock delay of
  // 0.5 and a first wait of 0.2, the cell opens 0.3 seconds after its own hit, whichever step that
  // was.
  AfterPuzzleTime(delayBeforeUnlock - delayBeforePop, [block] { block->Lock(false); });
  if (block->IsActiveSceneBlock()) block->SceneBlock->PanBlock->DoHighlight();

  // Kept from before the hit, because the effect below still asks about this node when the cell
  // may have lost it.
  MK_PuzzleNodeInstance* node = block->StayingNode;
  const PopedResult result = ShouldPlayBlastAnimation(node, true)
                                 ? PopWithBlast(block, blastType)
                                 : PopOneBlock(block, {.popNodeScene = true});
  if (result.popResult == PopResult::Destroy && node->IsNormalNode() && !FliesToTarget(node)) {
    MK_GamePuzzleEffect::PlayEffect("Fendl_FX_nodeblast_" + ToLower(EnumName(node->Value)),
                                    block->SceneBlock->Object()->Position(), 1, 1);
  }
  return result.Obstruct;
}

/// The node is hit at once, but plays its own pop only when the blast has blown it away.
PopedResult MK_PuzzlePopGroupPattern::PopWithBlast(MK_PuzzleBlockInstance* block, BlastType blastType) {
  MK_PuzzleNodeInstance* node = block->StayingNode;
  const bool shrinks = node->CanLockInPop();
  const BlastType push = std::min(blastType, BlastEffect.GetBlastType(block, BlastType::Normal));
  const PopedResult result = PopOneBlock(block, {});
  if (result.popResult != PopResult::Destroy) return result;

  BlastEffect.DoBlast(block, mTriggerBlock, shrinks, push, [this, node] {
    mPoppingMethod->HasPlayedHighlightEffect = true;
    node->PopScene(mPoppingMethod);
  });
  return result;
}

bool MK_PuzzlePopGroupPattern::ShouldPlayBlastAnimation(MK_PuzzleNodeInstance* node, bool shouldPop) const {
  if (!node || node == mTrigger || !node->IsNormalNode() || !BlastEffect.HaveBlast()) return false;
  // A node that is only pushed aside may have a target and still be moved; one that is popped must
  // not be blown away from its flight.
  if (shouldPop && FliesToTarget(node)) return false;
  if (LastHitBy(node) && LastHitBy(node)->IsMergeToItem()) return false;
  return !IsInFivePop(node) && !node->IsInState(NodeStateId::Dropping);
}

bool MK_PuzzlePopGroupPattern::IsInFivePop(const MK_PuzzleNodeInstance* node) {
  return LastHitBy(node) && LastHitBy(node)->GroupType() == MK_PuzzlePopGroupType::ItemAllColor;
}

std::array<MK_PuzzlePopGroupLine*, 2> MK_PuzzlePopGroupLine::CreatPopGroupLine(bool isVertical,
                                                                               MK_PuzzleBlockInstance* block,
                                                                               float audioDelay) {
  const auto create = [block](Pattern line) {
    return Create<MK_PuzzlePopGroupLine>("ItemLine", block, line, MK_PuzzlePatternGroup::Offset1,
                                         MK_PuzzlePatternGroup::RangeUnimitedLine1);
  };
  MK_PuzzlePopGroupLine* first = create(isVertical ? Pattern::LineDown : Pattern::LineRight);
  MK_PuzzlePopGroupLine* second = create(isVertical ? Pattern::LineUp : Pattern::LineLeft);
  // The shared ID ties the two halves together. Both are returned without being popped, so the
  // caller has to start them.
  second->SetID(first->ID());
  for (MK_PuzzlePopGroupLine* line : {second, first}) {
    line->SetGameScene(MK_GamePuzzleEffect::PlayLineEffect(block->SceneBlock->Object(),
                                                           FlyDirection(line->pattern), FastVector2Int::Zero,
                                                           true, audioDelay, false));
  }
  return {first, second};
}

FastVector2Int MK_PuzzlePopGroupLine::FlyDirection(Pattern line) {
  return MK_PuzzleDirUtility::ToOffset(MK_PuzzleDirUtility::PatternToOrientation(line));
}

void MK_PuzzlePopGroupLine::SetGameScene(MK_GamePuzzleLineFX* lineFX) {
  gamePuzzleLineFX = lineFX;
  missile_term_ = lineFX;
  if (!lineFX) return;
  lineFX->Reset();
  // The missile can arrive at any point of the run, so it is told the line's current state and not
  // assumed to be in flight.
  lineFX->SetupPopingStatus(finished_);
}

void MK_PuzzlePopGroupLine::SetGameSceneVisible(bool visible) {
  if (Missile()) Missile()->Object()->SetActive(visible);
}

void MK_PuzzlePopGroupLine::SetFinished(bool finished) {
  finished_ = finished;
  if (Missile()) Missile()->SetupPopingStatus(finished);
}

void MK_PuzzlePopGroupLine::StartPop() {
  SetGameSceneVisible(true);
  MK_PuzzlePopGroupItem::StartPop();
}

void MK_PuzzlePopGroupLine::PreparePop() {
  MK_PuzzlePopGroupItem::PreparePop();
  SetFinished(false);
}

void MK_PuzzlePopGroupLine::OnPopFinish() {
  MK_PuzzlePopGroupItem::OnPopFinish();
  SetFinished(true);
}

MK_PuzzlePopGroupLine::StepResult MK_PuzzlePopGroupLine::PopOneStep(const MK_PopBlockList& list) {
  StepResult result = MK_PuzzlePopGroupItem::PopOneStep(list);
  // Its own cell never stops a line.
  if (result.lastBlock == mTriggerBlock) result.goesOn = true;
  if (result.goesOn) {
    PopNextGroupIn(result.lastBlock, mStepDelay);
  } else {
    // PopOneStep gives up only with a cell in lastBlock, so ObstructIn needs no null check for it.
    ObstructIn(result.lastBlock);
  }
  // ExecutePop waits with the new value. With a factor of 1.25 and a step of 0.1, the missile gets
  // 0.1 for this move, but the next step follows after 0.08 and its move takes 0.08.
  mStepDelay /= MK_EliminateConfiguration::Instance()->LineSpeedAccelerate;
  return result;
}

void MK_PuzzlePopGroupLine::PopNextGroupIn(const MK_PuzzleBlockInstance* blockInstance, float time) {
  // An empty step has no cell, and the missile may be back in its pool. The pops go on without a
  // move in both cases.
  if (!blockInstance || !Missile() || (StrangeSpawnPoint && blockInstance == mTriggerBlock)) return;
  const FastVector2Int direction = FlyDirection(pattern);
  Missile()->MoveTo(blockInstance->SceneBlock->Object(), Vec3(direction.x, direction.y, 0), time);
}

void MK_PuzzlePopGroupLine::ObstructIn(const MK_PuzzleBlockInstance* blockInstance) {
  if (!Missile()) return;
  // A super hammer's missile deals with the obstruction itself and is not hidden here.
  if (Missile()->IsSuperHammer) {
    Missile()->GetObstruct();
  } else {
    SetGameSceneVisible(false);
  }
  MK_GamePuzzleEffect::PlayLineHitEffect(blockInstance->SceneBlock);
}

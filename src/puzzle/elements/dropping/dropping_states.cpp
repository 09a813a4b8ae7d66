/*
 * Carries a node's fall from cell to cell and its exit from the board. On each Act the motion
 * object says how far the node gets and whether that reaches the middle of its cell. There the
 * node hops to its DropTarget or goes idle; otherwise Move passes the distance on to the motion
 * object. Hop changes the cell and the target, and leaves the place on screen to Move. The
 * drop-out state either finishes as it is entered or starts a flight.
 */
#include "puzzle/elements/dropping/dropping_states.h"

#include "fx/audio.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/elements/dropping/node_view_states.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/board/block_decorations.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/nodes/node_view.h"

MK_PuzzleNodeStateDropping::MK_PuzzleNodeStateDropping(MK_PuzzleNodeInstance* owner)
    : PuzzleNodeState(owner, NodeStateId::Dropping, LevelArena::New<MK_GamePuzzleNodeFSMDropping>()) {}

MK_GamePuzzleNodeFSMDropping* MK_PuzzleNodeStateDropping::Motion() const {
  return static_cast<MK_GamePuzzleNodeFSMDropping*>(mGameNodeState);
}

void MK_PuzzleNodeStateDropping::Act() {
  PuzzleNodeState::Act();
  // UpdateVelocity does not move the node, so after a hop the way to the new cell is measured from
  // the same spot. With 5 left to the middle and a distance of 8, the node hops and then heads
  // straight for the next cell.
  while (true) {
    const auto travel = Motion()->UpdateVelocity(mOwner->SceneNode, mOwner->StayingBlock->SceneBlock);
    if (!travel.arrived) return Move(travel.distance);
    if (!CanHop()) break;
    Hop();
  }
  DoIdle();
  mOwner->CheckDropOutFromSubLevel(mOwner->StayingBlock);
}

void MK_PuzzleNodeStateDropping::DoBeforeLeaving() {
  PuzzleNodeState::DoBeforeLeaving();
  // Landing skips Move, which sets this flag anew on each call, so a true value could outlast the
  // fall.
  mOwner->IsTeleporting = false;
}

bool MK_PuzzleNodeStateDropping::CanHop() const {
  const MK_PuzzleBlockInstance* target = mOwner->DropTarget.targetBlock;
  return target && target->CanPassBlock(mOwner, PuzzleDir::None) && !mOwner->StayingBlock->IsLocked();
}

void MK_PuzzleNodeStateDropping::Hop() {
  MK_PuzzleBlockInstance* from = mOwner->StayingBlock;
  MK_PuzzleBlockInstance* to = mOwner->DropTarget.targetBlock;
  if (mOwner->DropTarget.isTelePot) {
    _teleFromBlock = from;
    _teleToBlock = to;
    Motion()->SetTeleport(from->GetTeleportInDir(), to->GetTeleportOutDir());
  }
  // A generator cell's new node is only pending: PushPendingNode sets its StayingBlock without
  // calling Stay. It is therefore popped, which frees the generator to offer another, and does not
  // leave the cell.
  if (from->NodeGenerator->GetPendingNode() == mOwner) {
    from->NodeGenerator->PopPendingNode();
    mOwner->SceneNode->DoFadeIn(MK_DroppingConfiguration::Instance()->AlphaFadeInDuration);
  } else {
    from->Leave(mOwner);
  }
  // A fall goes on from where the last one ended, unless something else has moved the node since.
  if (from != mOwner->FellTo) mOwner->ExitsCameOutOf.clear();
  to->Stay(mOwner);
  mOwner->FellFrom = from;
  mOwner->FellTo = to;
  if (mOwner->DropTarget.isTelePot) mOwner->ExitsCameOutOf.push_back(to);
  mOwner->DropTarget.Reset();
}

void MK_PuzzleNodeStateDropping::Move(float distance) {
  const auto moments =
      Motion()->UpdateNodePosition(mOwner->SceneNode, mOwner->StayingBlock->SceneBlock, distance);
  mOwner->IsTeleporting = moments.entering || moments.leaving;
  if (moments.entering && _teleFromBlock->TeleportBlock)
    _teleFromBlock->TeleportBlock->PlayTeleportingFX(true);
  if (moments.leaving && _teleToBlock->TeleportBlock) _teleToBlock->TeleportBlock->PlayTeleportingFX(false);
}

void MK_PuzzleNodeStateDropping::DoIdle() {
  // The heading is taken first because the motion's DoBeforeLeaving puts the node right on its
  // cell, where no direction is left to read.
  const PuzzleDir heading = MK_PuzzleDirUtility::GetDir(
      mOwner->SceneNode->Object()->Position(), mOwner->StayingBlock->SceneBlock->Object()->Position());
  mFSM()->DoIdle();
  mOwner->SceneNode->DoDither(heading, nullptr);
  MK_AudioManager::PostEvent(FWEvent::NodeDropDone_Play);
}

void MK_PuzzleNodeStateDroppingOut::DoBeforeEntering() {
  PuzzleNodeState::DoBeforeEntering();
  Vec3 target;
  const bool wanted = MK_GameMain::Instance()->GetTargetPosition(mOwner, target);
  if (!wanted || SkipsFlight()) {
    mOwner->DoDropOutStart(wanted);
    mOwner->DoDropOutDone(wanted);
    return;
  }
  mOwner->SceneNode->UnloadEffs();
  mOwner->DoDropOutStart(false);
  mOwner->CheckDropCollectInfluenceDropOut();
  mOwner->SceneNode->PlayNodeDropOutAnimation(target);
}

// Without a popping group nothing is skipped, not even for an item. With one, items skip the
// flight, and so do normal nodes that merge into an item, except a DiscolorBall.
bool MK_PuzzleNodeStateDroppingOut::SkipsFlight() const {
  const MK_PuzzlePopGroup* group = mOwner->PopMethod ? mOwner->PopMethod->PoppingGroup : nullptr;
  if (!group) return false;
  const bool merged =
      group->IsMergeToItem() && mOwner->IsNormalNode() && mOwner->Type != NodeType::DiscolorBall;
  return merged || mOwner->IsItemNode() || mOwner->SkipFly();
}

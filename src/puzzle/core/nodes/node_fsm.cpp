/*
 * Gives a node its behaviour as a state machine: which states it has, what each does, and which
 * may follow which. An update first takes a requested transition, then lets the current state
 * decide (Reason) and work (Act). States with logic of their own override these hooks; the others
 * pass them to a twin that works on the node's view. Resting states watch the node's cell and drop
 * target, and clear the scene's shared idle flag when the node starts to move.
 */
#include "puzzle/core/nodes/node_fsm.h"

#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/dropping_states.h"
#include "puzzle/elements/dropping/node_view_states.h"
#include "puzzle/view/nodes/node_view.h"

namespace {

using enum NodeStateId;

// One shared object stands in for a missing twin, so the forwarding hooks need no null check.
// Because nodes share it, it must hold nothing that belongs to one node.
MK_GamePuzzleNodeFSMState* PlainViewState() { return &Immortal<MK_GamePuzzleNodeFSMState>(); }

/// Waits until the view is ready.
class MK_PuzzleNodeStateInit final : public PuzzleNodeState {
 public:
  explicit MK_PuzzleNodeStateInit(MK_PuzzleNodeInstance* owner) : PuzzleNodeState(owner, Init) {}

  // DoInit is called on the first pass and later passes just poll the flag. The flag is tested
  // right after the call, so a view that reports back at once lets the node go idle in the same
  // update.
  void Reason() override {
    if (std::exchange(mfirstPass, false)) mOwner->SceneNode->DoInit([this] { mInited = true; });
    if (mInited) mFSM()->DoIdle();
  }
  void Reset() override {
    mInited = false;
    mfirstPass = true;
  }

 private:
  bool mInited = false;
  bool mfirstPass = true;
};

/// Standing where the level put it, until it is collected or a cell pulls it.
class MK_PuzzleNodeStatePresetInScene : public PuzzleNodeState {
 public:
  // The default id is 6 and contains the bit of Idle (2). IsInState(Idle) therefore holds here, as
  // 2 & ~6 is 0, while a node in plain Idle is not in PreSetInScene, as 6 & ~2 is 4.
  explicit MK_PuzzleNodeStatePresetInScene(MK_PuzzleNodeInstance* owner, NodeStateId id = PreSetInScene)
      : PuzzleNodeState(owner, id) {}

  void Reason() override {
    const MK_PuzzleBlockInstance* block = mOwner->StayingBlock;
    if (block && block->CanColloctNow()) mFSM()->DoDropOut();
    // A target is followed if it lets the node in and the node's own cell is not locked. Otherwise
    // it is forgotten, and a cell has to offer itself again before the node can fall.
    const MK_PuzzleBlockInstance* target = mOwner->DropTarget.targetBlock;
    if (target && target->CanPassBlock(mOwner, PuzzleDir::None) && !(block && block->IsLocked())) {
      mFSM()->DoDropping();
    } else {
      mOwner->DropTarget.Reset();
    }
  }
};

/// The same, after it has come to rest and looked for a match.
class MK_PuzzleNodeStateIdle final : public MK_PuzzleNodeStatePresetInScene {
 public:
  explicit MK_PuzzleNodeStateIdle(MK_PuzzleNodeInstance* owner)
      : MK_PuzzleNodeStatePresetInScene(owner, Idle) {}

  void DoBeforeEntering() override {
    mOwner->SceneNode->SetRow();
    mOwner->CheckPop();
    // Clears any target left from before, so that the next Reason does not start a drop towards
    // it.
    mOwner->DropTarget.Reset();
  }
  void DoBeforeLeaving() override {
    if (mOwner->SceneNode) mOwner->SceneNode->OnLeavingIdle();
    // The scene works this flag out at the start of its update. Lowering it here makes the scene
    // count as busy for the rest of that update, before the turn machine reads it.
    MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle = false;
  }
};

class MK_PuzzleNodeStateDead final : public PuzzleNodeState {
 public:
  explicit MK_PuzzleNodeStateDead(MK_PuzzleNodeInstance* owner) : PuzzleNodeState(owner, Dead) {}

  void DoBeforeEntering() override {
    if (mOwner->SceneNode) mOwner->SceneNode->Kill();
  }
};

/// `None` pads the rows.
constexpr std::pair<NodeStateId, std::array<NodeStateId, 6>> kTransitions[] = {
    {Init, {Idle, PreSetInScene, Dead, Dropping, Popping}},
    {Idle, {Popping, Dropping, DroppingOut, Dead, Locked}},
    {PreSetInScene, {Popping, Dropping, DroppingOut, Dead, Locked, Idle}},
    {Dropping, {Idle, Popping, Dead, Locked}},
    {DroppingOut, {Dead}},
    {Popping, {DroppingOut, Idle}},
    {Locked, {Unlocked}},
    {Unlocked, {Dead, Popping, Idle, Locked}},
};

}  // namespace

MK_PuzzleNodeFSM::MK_PuzzleNodeFSM(MK_PuzzleNodeInstance* owner) {
  AddState(std::make_unique<MK_PuzzleNodeStateInit>(owner));
  AddState(std::make_unique<MK_PuzzleNodeStateIdle>(owner));
  AddState(std::make_unique<MK_PuzzleNodeStatePresetInScene>(owner));
  AddState(std::make_unique<MK_PuzzleNodeStateDropping>(owner));
  // Popping gets a twin of its own for each node, unlike Locked and Unlocked below, which use the
  // shared plain one.
  AddState(std::make_unique<PuzzleNodeState>(owner, Popping, LevelArena::New<MK_GamePuzzleNodeFSMPopping>()));
  AddState(std::make_unique<MK_PuzzleNodeStateDroppingOut>(owner));
  AddState(std::make_unique<MK_PuzzleNodeStateDead>(owner));
  AddState(std::make_unique<PuzzleNodeState>(owner, Locked));
  AddState(std::make_unique<PuzzleNodeState>(owner, Unlocked));
  for (const auto& [from, targets] : kTransitions) {
    for (const NodeStateId to : targets) {
      // Array elements without a value are zero, which is None. The row of DroppingOut names one
      // target and leaves five such gaps, and without this test each would become a transition to
      // a state that does not exist.
      if (to != None) AddTransition(static_cast<int>(from), static_cast<int>(to));
    }
  }
}

// While the scene may not update, nothing runs and a pending request stays stored. There is one
// slot, so a later request replaces an earlier one. The request is cleared even when the node is
// dead and does not follow it.
void MK_PuzzleNodeFSM::Update() {
  if (!MK_PuzzleGameMain::Instance()->CanUpdateScene()) return;
  // A node that was replaced before its first update has nowhere to go.
  if (const NodeStateId pending = std::exchange(_pendingTrans, None); pending != None && !IsInState(Dead))
    TransitionTo(pending);
  // The current state is looked up again for Act, because Reason may have changed it.
  CurrentState()->Reason();
  CurrentState()->Act();
}

bool MK_PuzzleNodeFSM::TransitionTo(StateUniqueId state) {
  return PerformTransition(FSMTransition(static_cast<int>(state)));
}
// Neither Popping nor Dead has a row that leads to Dead. Testing them first returns false without
// the error that a refused transition logs, so a second call does no harm.
bool MK_PuzzleNodeFSM::DoDie() { return !IsInState(Popping) && !IsInState(Dead) && TransitionTo(Dead); }

PuzzleNodeState::PuzzleNodeState(MK_PuzzleNodeInstance* owner, NodeStateId id,
                                 MK_GamePuzzleNodeFSMState* gameState)
    : mOwner(owner), mGameNodeState(gameState ? gameState : PlainViewState()), id_(id) {}

std::string PuzzleNodeState::ToString() const {
  return fmt::format("{} of {} at {}", EnumName(id_), EnumName(mOwner->Type), mOwner->Coord().ToString());
}

// A state that overrides one of these hooks without calling the base keeps its twin out of that
// hook. Dead, for example, replaces the entering hook but still forwards Reason and Act.
void PuzzleNodeState::DoBeforeEntering() { mGameNodeState->DoBeforeEntering(mOwner->SceneNode); }
void PuzzleNodeState::DoBeforeLeaving() { mGameNodeState->DoBeforeLeaving(mOwner->SceneNode); }
void PuzzleNodeState::Reason() { mGameNodeState->Reason(mOwner->SceneNode); }
void PuzzleNodeState::Act() { mGameNodeState->Act(mOwner->SceneNode); }
void PuzzleNodeState::Reset() { mGameNodeState->Reset(); }
MK_PuzzleNodeFSM* PuzzleNodeState::mFSM() const { return mOwner->FSM; }

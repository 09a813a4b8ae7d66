/*
 * Runs a level that consists of one or more boards played one after another. Each update refreshes
 * the idle flag, updates the current board and then the turn machine. Changes to the goals lead to
 * a check that may start a routine, which locks play, waits for rest, clears what is left and
 * moves on to the next region, the next board or the end of the level. The Locked state keeps two
 * such routines from running together, and the current board changes only once the view has
 * reached the new one.
 */
#include "puzzle/core/scene/scene_model.h"

#include "foundation/time/step_routines.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/input/switch_manager.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/elements/nodes/foam.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/match/groups/wallpaper_group.h"
#include "puzzle/match/plane_targeting.h"
#include "puzzle/view/idle_hint.h"
#include "puzzle/view/scene_view.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

namespace {

MK_PuzzleGameStatistics* Statistics() { return MK_PuzzleGameMain::GameStatistics(); }
MK_PuzzleGameLevel* Level() { return MK_PuzzleGameMain::Instance()->Level; }
void Start(Routine routine) { TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(), std::move(routine)); }

void ResetTurnStatistics() {
  Statistics()->OnNewTurn();
  Statistics()->ResetGeneralCollectPopGroup();
}

}  // namespace

MK_PuzzleSceneInstance::MK_PuzzleSceneInstance()
    : PuzzleItemMag(LevelArena::New<MK_PuzzlePowerManager>()),
      PuzzleBoostMag(LevelArena::New<MK_PuzzleBoostManager>()),
      Indicate(LevelArena::New<MK_PuzzleSceneIndicate>()),
      TargetHandler(LevelArena::New<MK_PuzzleTargetHandler>()) {}

// The boards come first, because the targets are linked to the handlers of the boards.
const std::vector<MK_PuzzleBoard*>& MK_PuzzleSceneInstance::InitLevel(MK_GamePuzzleScene* scene,
                                                                      MK_GameData* data) {
  CreateBoards(scene, data);
  InitScene();
  InitTargets();
  return Boards;
}

void MK_PuzzleSceneInstance::CreateBoards(MK_GamePuzzleScene* scene, MK_GameData* data) {
  Data = data;
  SceneView = scene;
  for (MK_GameLevelData& board_data : data->Boards) {
    // Must be read before the push, after which the list is no longer empty and no board would
    // count as the first.
    const bool is_first = Boards.empty();
    Boards.push_back(LevelArena::New<MK_PuzzleBoard>());
    Boards.back()->Init(this, &board_data, data->UseCommonControl, data->BoostLimit, is_first);
  }
}

void MK_PuzzleSceneInstance::InitScene() {
  Statistics()->OnInit();
  // The machine is null until here, which is why the goal check, IsBusy and OnPuzzleEnd test it.
  // It is stored before Init, since its states reach it through this member.
  FSM = LevelArena::New<MK_PuzzleSceneFSM>(this);
  FSM->Init();
}

void MK_PuzzleSceneInstance::InitTargets() {
  TargetHandler = LevelArena::New<MK_PuzzleTargetHandler>();
  TargetHandler->Init(Data->Targets, this);
  // The order of the sub-handlers must follow the order of the boards, because ActiveSubHandler is
  // later set to a board's index.
  for (const MK_PuzzleBoard* board : Boards) TargetHandler->AddSubTargetHandler(board->TargetHandler);
}

void MK_PuzzleSceneInstance::InitLevelInspector() {
  TargetList targets = GetTargets();
  SceneView->InitLevelData(Data, targets);
}

void MK_PuzzleSceneInstance::OnStartGame() { CurrentBoard()->OnStartGame(); }

void MK_PuzzleSceneInstance::OnPuzzleEnd() {
  if (!FSM) return;
  CurrentBoard()->OnPuzzleEnd();
  // The current board alone is told of the end, but the node holders of all boards stop listening.
  for (const MK_PuzzleBoard* board : Boards) board->NodeHolder->Destroy();
  FSM->Stop();
}

void MK_PuzzleSceneInstance::ResetBoards() {
  // The list is emptied before the first reset, so code that runs during a reset finds no
  // half-cleared boards in it.
  for (MK_PuzzleBoard* board : std::exchange(Boards, {})) board->ResetBoard();
  _CurrentBoardIndex = 0;
}

void MK_PuzzleSceneInstance::Update(float deltaTime) {
  // The flag starts from the effects in flight, may then be lowered by nodes that leave idle
  // during UpdateBlocks, and is read last by the turn machine. Setting it after UpdateBlocks would
  // wipe out what the nodes reported.
  Statistics()->AllBlocksIdle = !IsAnythingInFlight();
  CurrentBoard()->UpdateBlocks(deltaTime);
  FSM->Update();
}

// Covers motion that is not a node leaving its idle state, such as planes and flying drops. A
// single one of these is enough to keep the scene busy.
bool MK_PuzzleSceneInstance::IsAnythingInFlight() const {
  return MK_PlaneUtility::IsPlaneFlying() || MK_PopsicleGenerator::HasPopingPopSicle() ||
         MK_PopsicleGenerator::HasPopingIce() || MK_PuzzlePopGroupWallPaper::IsPoping() ||
         CurrentBoard()->JigsawManager->HavePendingPop() || CurrentBoard()->PaintManager->HaveFlyingDrop() ||
         Statistics()->GetDroppingOutNodeCount() != 0;
}

bool MK_PuzzleSceneInstance::IsSceneIdle() const { return Statistics()->AllBlocksIdle; }
bool MK_PuzzleSceneInstance::IsBusy() const {
  return FSM && (SceneView->IsMoving() || FSM->IsInState(SceneStateId::Locked));
}

void MK_PuzzleSceneInstance::UnLockScene() {
  FSM->TransitionTo(SceneStateId::Idle);
  // Comes after the transition, because the check does nothing while the scene is locked. It
  // catches goals that were reached during the lock.
  CheckTargetState();
}

int MK_PuzzleSceneInstance::GetLeftTargetsCount() const {
  int left = 0;
  for (const auto& target : GetTargets()) left += target.Count;
  return left;
}

// The first of two steps. A leaving node is booked as pending here, and OnNodeDropOut later turns
// that into a real change of the count and tells the view. Both steps must use the same type and
// node. The goals are checked at each step, so play can be locked before the count on screen has
// changed.
void MK_PuzzleSceneInstance::PreNodeDropOut(MK_PuzzleNodeInstance* node) {
  const MK_GameTargetType type = MK_TargetToNodeTypeConfiguration::GetTargetType(node);
  CurrentBoard()->DropOut(type);
  PreStateTargetPop(type, node);
}

void MK_PuzzleSceneInstance::OnNodeDropOut(MK_PuzzleNodeInstance* node) {
  OnStateTargetPop(MK_TargetToNodeTypeConfiguration::GetTargetType(node), node);
}

void MK_PuzzleSceneInstance::PreStateTargetPop(MK_GameTargetType type,
                                               MK_PuzzleTargetHandler::Trigger state) {
  TargetHandler->AddPendingTargetCount(type, state);
  CheckTargetState();
}

void MK_PuzzleSceneInstance::OnStateTargetPop(MK_GameTargetType type, MK_PuzzleTargetHandler::Trigger state) {
  // Read before the handler changes it, so that the view can be told whether the number really
  // moved.
  const int old_count = GetTargetCount(type);
  TargetHandler->PushPendingTargetCount(type, state);
  NotifyTargetCountChange(type, old_count);
  CheckTargetState();
}

void MK_PuzzleSceneInstance::NotifyTargetAdded(MK_GameTargetType type, int count) {
  const int old_count = GetTargetCount(type);
  // The sign is turned round: two added goals reach the handler as -2.
  TargetHandler->AddTargetCount(type, -count);
  NotifyTargetCountChange(type, old_count);
  CheckTargetState();
}

void MK_PuzzleSceneInstance::ChangeBlockStatusForTarget(MK_GameTargetType type, MK_PuzzleBlockInstance* block,
                                                        int changeScore) {
  const int old_count = GetTargetCount(type);
  TargetHandler->ChangeBlockStatusForTarget(type, block, changeScore);
  NotifyTargetCountChange(type, old_count);
  CheckTargetState();
}

void MK_PuzzleSceneInstance::NotifyTargetCountChange(MK_GameTargetType type, int oldCount) {
  const int index = GetTargetIndex(type);
  const int count = GetTargetCount(type);
  // A type that is not a goal of this level has a negative index and is not reported. A known goal
  // is reported even when unchanged: from 4 to 4 the last argument is false, from 5 to 4 it is
  // true.
  if (index >= 0) SceneView->NotifyTargetCountChange(index, count, count != oldCount);
}

// Runs after each change to a goal, so it has to be cheap to repeat. The cases go from the largest
// step to the smallest: the whole level, then the board unless it is the last, then the region.
// With three regions, region 1 can still move on, as 1 + 1 < 3, but region 2 cannot. The routine
// started here locks the scene, and later calls then return at the top.
void MK_PuzzleSceneInstance::CheckTargetState() {
  if (!FSM || FSM->IsInState(SceneStateId::Locked) || MK_PuzzleGameMain::Instance()->IsGameEnd() ||
      Level()->TrueForWin())
    return;
  const MK_PuzzleBoard* board = CurrentBoard();
  if (TargetHandler->IsTargetsWillComplete()) {
    Start(FinishGame());
  } else if (board != Boards.back() && board->IsBoardTargetWillComplete()) {
    Start(ChangeActiveBoard());
  } else if (board->CurrentSubRegion() + 1 < board->GetSubRegionCount() && board->IsBoardActiveRectChange()) {
    Start(ChangeBoardActiveRect());
  }
}

void MK_PuzzleSceneInstance::TryEndGame() {
  if (!FSM->IsInState(SceneStateId::Locked) && Level()->ReachLimit()) Start(FailGame());
}

Routine MK_PuzzleSceneInstance::FinishGame() {
  co_await HoldPlay();
  co_await ClearRegion();
  Level()->EndGame(true);
  // An old click would otherwise be taken for a new move as soon as Idle sees the board in motion.
  PlayerClicked = PlayerClickType::None;
  // Uses the plain transition and not UnLockScene, which would check the goals again.
  FSM->TransitionTo(SceneStateId::Idle);
}

// Unlike a win, this clears no region and leaves the scene locked.
Routine MK_PuzzleSceneInstance::FailGame() {
  co_await HoldPlay();
  Level()->EndGame(false);
}

Routine MK_PuzzleSceneInstance::ChangeActiveBoard() {
  co_await HoldPlay();
  co_await ClearRegion();
  Statistics()->StepsPerSubBoard.push_back(Level()->LeftStep);
  CurrentBoard()->ResetFinalPop();
  // The next index is valid, because CheckTargetState does not start this routine on the last
  // board. CurrentBoard() is still the old board during the slide, so that is the one being
  // updated until the index is raised below.
  co_await SlideTo(Boards[_CurrentBoardIndex + 1]);
  TargetHandler->ActiveSubHandler = ++_CurrentBoardIndex;
  co_await NextFrame();

  PlayerClicked = PlayerClickType::None;
  UnLockScene();
  Raise(GameTutorialSwitchBoardEvent(Data->LevelId, _CurrentBoardIndex));
}

Routine MK_PuzzleSceneInstance::ChangeBoardActiveRect() {
  MK_PuzzleBoard* const board = CurrentBoard();
  co_await HoldPlay();
  co_await ClearRegion();
  Statistics()->StepsPerSubBoard.push_back(Level()->LeftStep);
  board->ResetFinalPop();
  // The new area must be set before the slide, since the view moves to the same board again. The
  // cells are popped after the view has arrived, and the foam is looked up anew once that has
  // settled.
  board->ChangeActiveRect();
  co_await NextFrame();
  co_await SlideTo(board);
  board->PopBoardNormal();
  co_await UntilIdle();

  PlayerClicked = PlayerClickType::None;
  UnLockScene();
  board->NodeHolder->FoamManager->ResetCurrentFoam(board->GetAllBlockEnumerator());
}

// The lock comes at once, so that no second routine can start.
Routine MK_PuzzleSceneInstance::HoldPlay() {
  LockScene();
  co_await NextFrame();
  MK_GameMain::Instance()->SwitchNodeManager->ForceStopPowerUse();
}

Routine MK_PuzzleSceneInstance::ClearRegion() {
  co_await UntilIdle();
  CurrentBoard()->FinalPop();
  // The idle flag can still be true from before the pop. Without this frame the next wait could
  // end before the pop has begun.
  co_await NextFrame();
  co_await UntilIdle();
}

// Returns without waiting a frame if the scene is already idle.
Routine MK_PuzzleSceneInstance::UntilIdle() const {
  while (!IsSceneIdle()) co_await NextFrame();
}

Routine MK_PuzzleSceneInstance::SlideTo(MK_PuzzleBoard* board) {
  // A board may be passed while the start still shows the boards one by one (as a first board without goals
  // of its own that fills with matches): that pan would end on the board it shows last, and not on this one.
  while (SceneView->IsNavigating()) co_await NextFrame();
  SceneView->StartMoveTo(board);
  while (SceneView->IsMoving()) co_await NextFrame();
}

void MK_PuzzleSceneInstance::OnEndTurn() {
  // The board goes first, while the statistics of the turn are still there to be read.
  CurrentBoard()->OnEndTurn();
  ResetTurnStatistics();
}

void MK_PuzzleSceneInstance::UpdateNewTurn() {
  CurrentBoard()->UpdateNewTurn();
  ResetTurnStatistics();
}

bool MK_PuzzleSceneInstance::CheckExpanding() { return CurrentBoard()->CheckExpanding(); }
void MK_PuzzleSceneInstance::UpdateExpanding() { CurrentBoard()->UpdateExpanding(); }
void MK_PuzzleSceneInstance::UpdateIndicates() { Indicate->UpdateIndicates(this, CurrentBoard()); }
void MK_PuzzleSceneInstance::ResetIndicates() { Indicate->ResetIndicates(CurrentBoard()); }

void MK_PuzzleSceneInstance::CheckReplace() {
  // Idle calls UpdateIndicates just before this, so the answer about possible moves is fresh. The
  // board is left as it is during a tutorial or while anything moves.
  if (!Indicate->HasPotentialSwitch() && !TutorialManager::IsTutorialRunning() && IsSceneIdle())
    CurrentBoard()->MakeLegalBoard();
}

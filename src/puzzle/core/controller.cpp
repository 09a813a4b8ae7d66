/*
 * Drives one level through its states on a puzzle clock. Init seeds the generators and marks the
 * level as playing, InitLevel loads it, and StartGame enters Starting. Update then ticks the
 * clock, scene, timers and coroutines, while TransitionTo does the work of a new state. The usual
 * path is Starting, Prepare, Running and Ending, then LastBonus after a win or GameOver after a
 * loss, with view events and callbacks triggering several of the steps.
 */
#include "puzzle/core/controller.h"

#include "data/profile/user_info_manager.h"
#include "foundation/pools/pools.h"
#include "foundation/random.h"
#include "foundation/time/puzzle_clock.h"
#include "foundation/time/step_routines.h"
#include "foundation/time/timers.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/view/scene_view.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/tutorial_events.h"

namespace {

void SeedGenerators(int seed) {
  OrvaneFramework::TorvikRandom::InitState(seed, seed);
  MK_NodeFactory::InitState(seed, seed);
}

/// The next use starts a new clock at 0, with nothing scheduled.
void DropPuzzleClock() {
  MK_PuzzleTimer::Instance()->Destroy();
  StageLogicTimer::Instance()->Destroy();
  TorvikCoroutine::Instance()->Destroy();
}

}  // namespace

bool MK_PuzzleGameMain::CanPlayerClick() {
  // Instance would create a controller outside a level, so the flag is tested first.
  if (!_isGamePlaying) return false;
  const MK_PuzzleGameMain* game = Instance();
  return game->_state == GameState::Running && !game->Level->ReachLimit() && !game->_SceneInstance->IsBusy();
}

MK_PuzzleGameStatistics* MK_PuzzleGameMain::GameStatistics() {
  if (_isGamePlaying) return Instance()->_gameStatistics;
  static MK_PuzzleGameStatistics blank;
  // Wiped on each call, so a pointer kept from an earlier call sees blank values too.
  blank = {};
  return &blank;
}

void MK_PuzzleGameMain::DropLeftovers() {
  // The base call skips the events and scene teardown of this class's own Destroy. Instance may
  // itself run Init and set the flag, so the flag is cleared afterwards.
  Instance()->SimpleSingleton::Destroy();
  _isGamePlaying = false;
  DropPuzzleClock();
}

MK_PuzzleGameMain::MK_PuzzleGameMain()
    : _gameStatistics(LevelArena::New<MK_PuzzleGameStatistics>()),
      _SceneInstance(LevelArena::New<MK_PuzzleSceneInstance>()) {}

void MK_PuzzleGameMain::Init() {
  _view = MK_GameMain::Instance();
  // A question asked outside a level also makes a controller. That one plays nothing.
  if (!_view || !_view->IsRunning) return;
  _isGamePlaying = true;
  SeedGenerators(static_cast<int>(TimeUtility::GetMillisecondsFromEpoch(TimeUtility::DeviceUtcNow()) %
                                  TimeUtility::MillisPerSecond));
  Listen<MK_PuzzleGameMainEvent>(this, [this](const auto& e) { OnGameEvent(e); });
}

void MK_PuzzleGameMain::Destroy() {
  // Cleared first, so that code run by the teardown below gets blank statistics and no clicks.
  _isGamePlaying = false;
  if (!_view || !_view->IsRunning) return;
  DisownCallbacks();
  _SceneInstance->OnPuzzleEnd();
  Raise(GameStopEvent());
  DropPuzzleClock();
  LevelArena::Current().DisownCallbacks();
  MK_PopsicleGenerator::Clear();
  _view->IsRunning = false;
  // Comes last, because the controller may not outlive it.
  SimpleSingleton::Destroy();
}

bool MK_PuzzleGameMain::InitLevel() {
  _isFirstStep = true;
  Level = LevelArena::New<MK_PuzzleGameLevel>();
  Level->InitCurrentLevel();
  // Replaces the clock seed from Init, so that a level with its own seed repeats its draws. Zero
  // or less keeps the clock seed.
  if (Level->LevelRawData->Seed > 0) SeedGenerators(Level->LevelRawData->Seed);
  return Level->Data != nullptr;
}

void MK_PuzzleGameMain::StartGame(MK_GamePuzzleScene* sceneView) {
  _SceneInstance->ResetBoards();
  sceneView->InitScene(_SceneInstance->InitLevel(sceneView, Level->Data));
  _SceneInstance->OnStartGame();
  Raise(GameStartEvent());
  TransitionTo(GameState::Starting);
}

void MK_PuzzleGameMain::Update(float deltaTime) {
  // Any callback below may leave the level, and this controller with it.
  const Owner alive = this;
  // Advances before the rest, since the timers and coroutines below are handed its time.
  MK_PuzzleTimer::Instance()->Update(deltaTime);
  if (CanUpdateScene()) _SceneInstance->Update(deltaTime);
  if (alive.IsAlive()) StageLogicTimer::Instance()->Update(deltaTime, MK_PuzzleTimer::time());
  if (alive.IsAlive()) TorvikCoroutine::Instance()->Update(MK_PuzzleTimer::time());
  if (!alive.IsAlive()) return;

  if (_state == GameState::Starting) {
    // Both the opening and the view's navigation must be over, in whichever order they finish.
    if (_isGameStartOver && !_SceneInstance->SceneView->IsNavigating()) TransitionTo(GameState::Prepare);
  } else if (_gameStatistics->AllBlocksIdle) {
    PoolManager::Instance()->PrepareWantedInstanceOneStep();
    _gameStatistics->GamePuzzleInfo.ResetCascade();
  }
}

void MK_PuzzleGameMain::TransitionTo(GameState state) {
  // Set before the work, because a handler may transition again at once: Running becomes Ending
  // when the opening has already won.
  _state = state;
  switch (state) {
    case GameState::Starting:
      return _view->OnGameStart();
    case GameState::Prepare:
      return _SceneInstance->PuzzleBoostMag->PrepareBoost([this] { TransitionTo(GameState::Running); });
    case GameState::Running:
      return OnRunning();
    case GameState::Ending:
      return _view->OnGameEnd();
    case GameState::LastBonus:
      TorvikCoroutine::Instance()->StartCoroutine(
          this, MK_LastBonusHelper::DoLastBonus(_SceneInstance->CurrentBoard(),
                                                MK_NodeFactory::CreateItemFromNormal));
      return;
    case GameState::GameOver:
      return OnGameOver();
    case GameState::ReStarting:
    case GameState::None:
      return;
  }
}

void MK_PuzzleGameMain::OnRunning() {
  _view->FetchTargetPosition();
  Raise(GameTutorialEvent(TutorialEventEnum::EnterPuzzleGame));
  // The opening can win a level by itself.
  if (Level->TrueForWin()) TransitionTo(GameState::Ending);
}

void MK_PuzzleGameMain::OnGameOver() {
  Log::Warning("Test Game End : GameState.GameOver");
  // Tested before the win flag, so giving up leads to the retry panel whatever that flag says.
  if (_isForceEndGame) return _view->OpenRetryPanel();
  if (Level->TrueForWin()) return _view->OpenSuccessPanel();
  // The last move can leave a board that no swap or shuffle brings to a match, before it was found stuck.
  MK_PuzzleBoard* board = _SceneInstance->CurrentBoard();
  // Without a current board the search for a move is skipped, and the try does not become stuck
  // here.
  if (!_isBoardStuck && board && !board->CanTakeAMove()) _isBoardStuck = true;
  _isBoardStuck ? _view->OpenRetryPanel() : _view->OpenMoreMovePanel();
}

void MK_PuzzleGameMain::OnGameEvent(const MK_PuzzleGameMainEvent& e) {
  switch (e.EventType) {
    case GameEventType::GAME_START_OVER:
      _isGameStartOver = true;
      return;
    case GameEventType::GAME_END_OVER:
      Log::Warning("Test Game End : GameEventType.GAME_END_OVER");
      // A win goes through the complete view, whose closing event starts LastBonus; a loss goes
      // straight to GameOver.
      return Level->TrueForWin() ? _view->OpenLevelCompleteView() : TransitionTo(GameState::GameOver);
    case GameEventType::GAME_COMPLETE_VIEW_SHOW_OVER:
      return TransitionTo(GameState::LastBonus);
    case GameEventType::GAME_DESTORY:
      return Destroy();
  }
}

bool MK_PuzzleGameMain::IsGameEnd() const {
  return _state == GameState::Ending || _state == GameState::LastBonus || _state == GameState::GameOver;
}

void MK_PuzzleGameMain::EndGame() {
  // Only Running moves on to Ending, so a repeated call does not replay the ending, though it
  // raises the event again.
  if (_state == GameState::Running) TransitionTo(GameState::Ending);
  Raise(GameEndEvent(Level->TrueForWin()));
}

void MK_PuzzleGameMain::ForceEndGame(bool quickQuit, bool isRetry) {
  Fendl::Analytics::MK_AnalyticsUtility::LevelQuit(!quickQuit);
  if (quickQuit) return MK_GameMain::DoWhileLevelFailed(isRetry);
  // Must precede the transition, which reads it at once in OnGameOver.
  _isForceEndGame = true;
  TransitionTo(GameState::GameOver);
}

void MK_PuzzleGameMain::EndOnStuckBoard() {
  _isBoardStuck = true;
  TransitionTo(GameState::GameOver);
}

void MK_PuzzleGameMain::AddMoveStep(int step) {
  // The step is compared first, so a call with 5 or -1 leaves the flag set and the next single
  // move still pays. That move clears it, and later ones cost no life.
  if (step == 1 && std::exchange(_isFirstStep, false)) {
    auto* const profile = Torvik::Construct::MK_UserInfoManager::Instance();
    _gameStatistics->TrueUseCostBoost();
    profile->CostLife(1);
    ++profile->Info.TotalChallengeTime;
    profile->SaveData();
  }
  Level->AddLimitCounter(LimitType::Move, step, false);
  _gameStatistics->RecordLatestStepTime();
}

void MK_PuzzleGameMain::SetMoveStep(int step) { Level->SetLimitCounter(step); }

std::string MK_PuzzleGameMain::GetTargetLeft() const {
  std::string text;
  for (const auto& [type, count] : _SceneInstance->GetTargets())
    text += fmt::format("{0},{1};", EnumName(type), count);
  return text;
}

#pragma once

#include <string>

#include "foundation/singleton.h"
#include "puzzle/core/types.h"

class MK_GameMain;
class MK_GamePuzzleScene;
class MK_PuzzleGameLevel;
class MK_PuzzleGameStatistics;
struct MK_PuzzleGameMainEvent;

enum class GameState { None = -1, Starting, Prepare, Running, Ending, LastBonus, GameOver, ReStarting };
REFLECT_ENUM(GameState, None, Starting, Prepare, Running, Ending, LastBonus, GameOver, ReStarting)

/// Runs one level from its opening to its result: the puzzle clock, the game state and the spending of moves.
class MK_PuzzleGameMain final : public SimpleSingleton<MK_PuzzleGameMain>, public Tracked {
 public:
  /// Whether a level is under way. Ask this before `Instance`, outside the puzzle.
  static bool IsGamePlaying() { return _isGamePlaying; }
  static bool CanPlayerClick();
  static MK_PuzzleSceneInstance* MK_PuzzleScene() { return Instance()->_SceneInstance; }
  /// Outside a level these are blank, and what is written to them is lost.
  static MK_PuzzleGameStatistics* GameStatistics();
  /// Forgets a controller, and a clock, that a late callback of the last level brought back.
  static void DropLeftovers();

  MK_PuzzleGameMain();
  void Init() override;
  void Destroy() override;

  /// False when the level cannot be loaded.
  bool InitLevel();
  void StartGame(MK_GamePuzzleScene* sceneView);
  void Update(float deltaTime);

  GameState State() const { return _state; }
  void TransitionTo(GameState state);
  bool CanUpdateScene() const { return _state != GameState::None && _state != GameState::GameOver; }
  bool IsGameEnd() const;
  /// Follows the level's win flag.
  void EndGame();
  /// The player gives up. A quick quit shows no panel.
  void ForceEndGame(bool quickQuit, bool isRetry);
  /// The board has no move, and no shuffle gives it one: the try is lost without the extra-moves offer, as
  /// moves would change nothing.
  void EndOnStuckBoard();

  /// Spends moves, or gives them back. The first move costs a life and the chosen boosts.
  void AddMoveStep(int step);
  void SetMoveStep(int step);
  /// For analytics: "Red,12;Blue,0;".
  std::string GetTargetLeft() const;
  bool HasUsedBoost() const { return UsedBoost != 0; }

  /// Null until `InitLevel`.
  MK_PuzzleGameLevel* Level = nullptr;
  int UsedBoost = 0;
  /// Whether the level was really played, and so has cost a life.
  bool HasCostMove = false;

 private:
  void OnGameEvent(const MK_PuzzleGameMainEvent& e);
  void OnRunning();
  void OnGameOver();

  static inline ThisRun<bool> _isGamePlaying{false};

  MK_PuzzleGameStatistics* const _gameStatistics;
  MK_PuzzleSceneInstance* const _SceneInstance;
  Ref<MK_GameMain> _view;
  GameState _state = GameState::None;
  bool _isFirstStep = false;
  bool _isGameStartOver = false;
  bool _isForceEndGame = false;
  bool _isBoardStuck = false;
};

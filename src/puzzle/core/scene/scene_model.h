#pragma once

#include "engine/scene/routine.h"
#include "puzzle/core/scene/scene_fsm.h"
#include "puzzle/core/scene/targets.h"

class MK_GamePuzzleScene;
class MK_PuzzleBoostManager;
class MK_PuzzlePowerManager;
class MK_PuzzleSceneIndicate;
class MK_PuzzleState;

/// The whole puzzle of one level: its boards, its turn and its targets. All progress is reported here, and
/// from here play moves on to the next region, the next board or the level's end.
class MK_PuzzleSceneInstance final : public MK_PuzzleScene, public IPuzzleTargetHandlerOwner, public Tracked {
 public:
  /// What set the board in motion: a move, or a match that fell into place.
  enum class PlayerClickType { None, Puzzle, AutoFall, count };

  static constexpr const char* CheatWindowName = "Puzzle";
  static inline ThisRun<bool> sIsAutoShowCheatWindow{false};

  MK_PuzzleSceneInstance();

  const std::vector<MK_PuzzleBoard*>& InitLevel(MK_GamePuzzleScene* scene, MK_GameData* data);
  void InitLevelInspector();
  void OnStartGame();
  void Update(float deltaTime);
  void OnPuzzleEnd();
  void ResetBoards();

  /// Null before the level is built.
  MK_PuzzleBoard* CurrentBoard() const { return Boards.empty() ? nullptr : Boards[_CurrentBoardIndex]; }
  int CurrentBoardIndex() const { return _CurrentBoardIndex; }
  /// Whether nothing moved in this frame.
  bool IsSceneIdle() const;
  /// Whether input has to wait.
  bool IsBusy() const;
  bool IsInIdle() const { return FSM && FSM->IsInState(SceneStateId::Idle); }
  void LockScene() { FSM->TransitionTo(SceneStateId::Locked); }
  /// Also looks at the targets, which are not watched while the scene is locked.
  void UnLockScene();

  // Targets.
  TargetList GetTargets() const { return TargetHandler->GetTargets(); }
  int GetLeftTargetsCount() const;
  int GetTargetCount(MK_GameTargetType type) const { return TargetHandler->GetTargetCounter(type); }
  int GetTargetIndex(MK_GameTargetType type) const { return TargetHandler->GetTargetIndex(type); }
  bool ResponseFor(const MK_PuzzleBlockInstance*) const override { return false; }
  /// A node or layer sets out for its counter, and arrives there.
  void PreNodeDropOut(MK_PuzzleNodeInstance* node);
  void OnNodeDropOut(MK_PuzzleNodeInstance* node);
  void PreStateTargetPop(MK_GameTargetType type, MK_PuzzleTargetHandler::Trigger state);
  void OnStateTargetPop(MK_GameTargetType type, MK_PuzzleTargetHandler::Trigger state);
  /// Asks for `count` more; a negative count is progress.
  void NotifyTargetAdded(MK_GameTargetType type, int count);
  void ChangeBlockStatusForTarget(MK_GameTargetType type, MK_PuzzleBlockInstance* block, int changeScore);
  void CheckTargetState();

  // The turn.
  void OnEndTurn();
  void UpdateNewTurn();
  void ResetTriggers() { StartTurnTrigger = true; }
  bool CheckExpanding();
  void UpdateExpanding();
  void UpdateIndicates();
  void ResetIndicates();
  /// Reshuffles when the search for a hint has found no move.
  void CheckReplace();
  /// Loses the level when no move is left.
  void TryEndGame();
  /// Planes, popsicles, wallpaper, jigsaws, paint drops or nodes leaving the board.
  bool IsAnythingInFlight() const;

  MK_PuzzlePowerManager* const PuzzleItemMag;
  MK_PuzzleBoostManager* const PuzzleBoostMag;
  MK_PuzzleSceneIndicate* const Indicate;
  MK_PuzzleTargetHandler* TargetHandler;
  MK_PuzzleSceneFSM* FSM = nullptr;
  Ref<MK_GamePuzzleScene> SceneView;
  MK_GameData* Data = nullptr;
  std::vector<MK_PuzzleBoard*> Boards;
  PlayerClickType PlayerClicked = PlayerClickType::None;
  bool StartTurnTrigger = false;

 private:
  void CreateBoards(MK_GamePuzzleScene* scene, MK_GameData* data);
  void InitScene();
  void InitTargets();
  void NotifyTargetCountChange(MK_GameTargetType type, int oldCount);

  Routine FinishGame();
  Routine FailGame();
  Routine ChangeActiveBoard();
  Routine ChangeBoardActiveRect();
  Routine HoldPlay();
  Routine ClearRegion();
  Routine UntilIdle() const;
  Routine SlideTo(MK_PuzzleBoard* board);

  int _CurrentBoardIndex = 0;
};
